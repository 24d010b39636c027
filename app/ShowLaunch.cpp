/*
 * Maps parsed options onto the show's default launch. Sound and the sample count always carry
 * over, and the display choice decides whether --size sets the window, the display mode or only
 * the drawn picture. A size counts only when both sides are positive; otherwise the defaults stay.
 */
#include "app/ShowLaunch.h"

ShowLaunch showLaunch(const ProgramOptions& options)
{
    ShowLaunch launch = defaultShowLaunch();
    const bool sized = options.width > 0 && options.height > 0;
    launch.settings.sound = options.sound;
    launch.settings.frame.samples = options.samples;
    switch (options.display) {
    case ProgramOptions::Display::Fullscreen:
    case ProgramOptions::Display::Windowed:
        launch.fullscreen = options.display == ProgramOptions::Display::Fullscreen;
        if (sized) {
            launch.width = options.width;
            launch.height = options.height;
        }
        break;
    case ProgramOptions::Display::Desktop:
        // The window F11 leads to keeps the show's own size; the size given is the picture's.
        launch.fullscreen = true;
        launch.settings.desktopFullscreen = true;
        // A given size replaces fitting to 4:3; without one the frame keeps its own width and
        // height.
        launch.settings.frame.fitFourByThree = !sized;
        if (sized) {
            launch.settings.frame.width = options.width;
            launch.settings.frame.height = options.height;
        }
        break;
    }
    return launch;
}
