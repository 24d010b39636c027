/*
 * Runs the dawncapture program in a forked child whose stdout and stderr go to stdout.txt and
 * stderr.txt in the test folder, then reaps it and reads those files back. startCapture and
 * finishCapture are split so a test can send signals or poll stderr through errorsSoFar and
 * waitForErrors in between; runCapture does both at once. finishCapture deletes both files after
 * reading them, and namesIn leaves them out while a run is still going.
 */
#include "tools/capture/tests/DawncaptureRun.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

pid_t startCapture(const std::vector<std::string>& args, const CaptureTestDir& dir, const std::function<void()>& setUp)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // When redirection fails, the child exits with 126 before exec, so a test sees that code
        // instead of one from the program.
        if (!freopen((dir / "stdout.txt").c_str(), "w", stdout) || !freopen((dir / "stderr.txt").c_str(), "w", stderr))
            _exit(126);
        // Setting this only in the child gives SDL its dummy audio driver, so the run needs no
        // sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (setUp)
            setUp();
        // The pointers borrow the strings in args, which stay alive until execv replaces the
        // child's image.
        std::vector<char*> argv{const_cast<char*>(DAWNCAPTURE)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(DAWNCAPTURE, argv.data());
        // Reached only when execv fails, for example when the binary is missing.
        _exit(127);
    }
    return pid;
}

Outcome finishCapture(pid_t pid, const CaptureTestDir& dir)
{
    Outcome outcome;
    int status = 0;
    waitpid(pid, &status, 0);
    // A signal death maps to 128 plus the signal number: SIGINT (2) gives 130, the shell
    // convention.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.out = readBytes(dir / "stdout.txt");
    outcome.err = readBytes(dir / "stderr.txt");
    // Deleting the files lets the next run in the same folder start with empty ones and keeps them
    // out of folder listings.
    std::filesystem::remove(dir / "stdout.txt");
    std::filesystem::remove(dir / "stderr.txt");
    return outcome;
}

Outcome runCapture(const std::vector<std::string>& args, const CaptureTestDir& dir, const std::function<void()>& setUp)
{
    return finishCapture(startCapture(args, dir, setUp), dir);
}

std::string errorsSoFar(const CaptureTestDir& dir)
{
    return readBytes(dir / "stderr.txt");
}

bool waitForErrors(const CaptureTestDir& dir, const std::string& text, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (errorsSoFar(dir).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "stdout.txt" && name != "stderr.txt")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}
