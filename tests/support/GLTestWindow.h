#pragma once
#include "platform/GLWindow.h"

// A real, shown 640x480 window with its GL context current, for tests that draw or count
// GL calls. Runs on the test's display (Xvfb with Mesa's software renderer when headless).
class GLTestWindow {
public:
    GLTestWindow(int width = 640, int height = 480);
    ~GLTestWindow();
    GLTestWindow(const GLTestWindow&) = delete;
    GLTestWindow& operator=(const GLTestWindow&) = delete;

    bool ok() const { return window != nullptr; }

    GLWindow* window = nullptr;
};

// True when the desktop is 640x480, as on the test command's virtual display: fullscreen
// at the show's resolution needs no mode change there.
bool desktopIs640x480();
