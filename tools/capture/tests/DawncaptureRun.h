#pragma once
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/capture/tests/CaptureTestDir.h"

// The dawncapture program run by a test as a user runs it, its output and errors going to
// files of the test's folder.
struct Outcome {
    int exitCode = -1; // 128 + the signal when a signal ended it
    std::string out;
    std::string err;
};

// Starts dawncapture; setUp runs in the child before the program starts (environment,
// limits). Returns its process id.
pid_t startCapture(const std::vector<std::string>& args, const CaptureTestDir& dir,
                   const std::function<void()>& setUp = {});
// Waits for it to end and takes its output.
Outcome finishCapture(pid_t pid, const CaptureTestDir& dir);
Outcome runCapture(const std::vector<std::string>& args, const CaptureTestDir& dir,
                   const std::function<void()>& setUp = {});
// What it has written to its error stream so far.
std::string errorsSoFar(const CaptureTestDir& dir);
// Waits up to the given seconds until its error stream holds the text; false when not.
bool waitForErrors(const CaptureTestDir& dir, const std::string& text, int seconds);

// The names in a folder, sorted, without the program's output files.
std::vector<std::string> namesIn(const std::string& folder);
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
