#pragma once
#include <chrono>
#include <cstddef>
#include <string>

#include "tests/audio/Signal.h"
#include "tests/audio/TestFiles.h"

// Points SDL's audio at its "disk" driver, which writes every buffer the device plays to a
// file: raw 32-bit float stereo here, since the player asks for that format. The driver
// waits delayMs after each 1024-frame buffer; 0 keeps its real-time pace.
class DiskAudio {
public:
    explicit DiskAudio(int delayMs = 0);
    ~DiskAudio();

    std::size_t framesWritten() const;
    // Waits until the file holds at least `frames` frames; false on timeout.
    bool waitForFrames(std::size_t frames, std::chrono::seconds timeout) const;
    Signal written() const { return readRawFloatFile(output.c_str()); }

    TempFolder folder;
    std::string output;
};

constexpr std::size_t deviceBufferFrames = 1024;

void pause(std::chrono::milliseconds duration);
