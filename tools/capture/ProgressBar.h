#pragma once
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

// A progress line on stderr: a bar, frames done, frames per second and the time left. On a
// terminal it is redrawn in place a few times a second; elsewhere (a log) it prints a line
// at every tenth of the way.
class ProgressBar {
public:
    ProgressBar(std::string label, std::int64_t total, std::FILE* out = stderr);

    void update(std::int64_t done);
    // Ends the line; the last figures stay on screen.
    void finish(std::int64_t done);

    // The text of the line, for given figures.
    static std::string line(const std::string& label, std::int64_t done, std::int64_t total, double seconds);

private:
    using Clock = std::chrono::steady_clock;
    void draw(std::int64_t done);

    std::string label;
    std::int64_t total;
    std::FILE* out;
    bool terminal;
    Clock::time_point started = Clock::now();
    Clock::time_point lastDrawn{};
    int lastTenth = -1;
};
