#pragma once
#include <chrono>
#include <string>

// Top-level windows of the test display (DISPLAY), found by title as a viewer sees them, and
// keys typed into them: for windows this process does not own, such as a message box that
// the graphics library shows from a process of its own.

// The id of the first mapped top-level window with exactly this title, or 0.
unsigned long findShownWindow(const std::string& title);
// Waits, at most wait, for such a window to be mapped; its id, or 0.
unsigned long waitForShownWindow(const std::string& title, std::chrono::milliseconds wait);
// The window's size in pixels; false when there is no such window.
bool windowSize(unsigned long window, int& width, int& height);
// Presses and releases a key (an X keysym name: "Return", "Escape") in that window.
bool typeKey(unsigned long window, const char* keyName);

// Holds a connection to the test display for its lifetime. An X server resets when its last
// client leaves and drops connections that arrive meanwhile; a test whose windows come and
// go one after another keeps one so that the next window is not refused. Waits, briefly, for
// a server that is resetting right now.
class HeldDisplay {
public:
    HeldDisplay();
    ~HeldDisplay();
    HeldDisplay(const HeldDisplay&) = delete;
    HeldDisplay& operator=(const HeldDisplay&) = delete;

private:
    void* display = nullptr;
};
