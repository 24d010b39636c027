#pragma once
#include "app/ProgramOptions.h"
#include "engine/Demo.h"

// The engine's window and presentation for a command line: the constructor's size and
// fullscreen choice and the settings beside them. No options give the show's own window.
struct ShowLaunch {
    int width;
    int height;
    bool fullscreen;
    DemoSettings settings;
};

ShowLaunch showLaunch(const ProgramOptions& options);
