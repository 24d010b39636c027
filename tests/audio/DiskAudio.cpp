/*
 * Routes SDL audio to its disk driver for a test, and reads back how much the device has written.
 * The constructor sets the driver's environment variables and the destructor removes them, so an
 * object must exist before the code under test opens audio. The file holds interleaved stereo
 * 32-bit floats, eight bytes per frame.
 */
#include "tests/audio/DiskAudio.h"

#include <cstdlib>
#include <filesystem>
#include <thread>

DiskAudio::DiskAudio(int delayMs)
    : output(folder.file("device.raw"))
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    // A zero or negative delay removes any earlier setting, leaving the driver's own pacing.
    if (delayMs > 0)
        setenv("SDL_DISKAUDIODELAY", std::to_string(delayMs).c_str(), 1);
    else
        unsetenv("SDL_DISKAUDIODELAY");
}

DiskAudio::~DiskAudio()
{
    // Unsets rather than restores, so any values set before construction are lost.
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
}

std::size_t DiskAudio::framesWritten() const
{
    std::error_code error;
    const auto bytes = std::filesystem::file_size(output, error);
    // A missing file counts as no frames; for example 8192 bytes give 8192 / 8 = 1024 frames.
    return error ? 0 : static_cast<std::size_t>(bytes / (2 * sizeof(float)));
}

bool DiskAudio::waitForFrames(std::size_t frames, std::chrono::seconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (framesWritten() < frames) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Polls every 5 ms; a deadline is only noticed between polls, so the wait can overrun by
        // one poll.
        pause(std::chrono::milliseconds(5));
    }
    return true;
}

void pause(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}
