#pragma once
#include <cstdint>
#include <functional>

#include "engine/Demo.h"

// How the show is started: the window's client size, fullscreen or not, and how frames are
// presented. The defaults are the show's own window.
struct ShowLaunch {
    int width;
    int height;
    bool fullscreen;
    DemoSettings settings;
};

// The launch with no options: the show's own window, fullscreen, frames the window's size.
ShowLaunch defaultShowLaunch();

// Callbacks into one play, for those who step or watch it (ShowHarness); empty ones are skipped.
struct ShowPlayHooks {
    // The engine is built, the soundtrack loaded and the scenes scheduled; run() comes next.
    std::function<void(Demo&)> beforeRun;
    // run() has returned; the engine is shut down next.
    std::function<void(Demo&)> afterRun;
};

// The program's start sequence, whole: builds the scenes and the engine with its window,
// loads the soundtrack, schedules the scenes, plays from offsetMs of show time, shuts the
// engine down and frees the scenes. Returns the engine's exit code (Demo::run).
int playShow(const ShowLaunch& launch, std::int32_t offsetMs = 0, const ShowPlayHooks& hooks = {});
