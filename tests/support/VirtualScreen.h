#pragma once
#include <sys/types.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A private X server in memory with one screen of the given size and no window manager, for
// tests that need a screen other than the one the tests run on. While it lives, DISPLAY
// names it, so windows created meanwhile open there.
class VirtualScreen {
public:
    VirtualScreen(int width, int height);
    // Ends the server and gives DISPLAY back its earlier value.
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    bool ok() const { return server > 0; }

    // What the screen shows: red, green, blue per pixel, top row first. Empty on failure.
    std::vector<std::array<std::uint8_t, 3>> grab() const;

    const int width;
    const int height;

private:
    pid_t server = -1;
    std::string name;
    std::string previousDisplay;
    bool hadDisplay = false;
};
