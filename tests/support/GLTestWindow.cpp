/*
 * Opens a real GL window for a test and closes it again. The window is kept only when creating and
 * showing it both succeed, and the GL state cache is reset for its new context before it is kept.
 */
#include "tests/support/GLTestWindow.h"

#include <SDL.h>

#include "platform/GLStateCache.h"

GLTestWindow::GLTestWindow(int width, int height)
{
    auto* candidate = new GLWindow;
    if (!candidate->create("dawnSequence test", width, height, 32, false) || !candidate->show()) {
        delete candidate;
        return;
    }
    stateReset();
    window = candidate;
}

GLTestWindow::~GLTestWindow()
{
    if (window != nullptr) {
        window->kill();
        delete window;
    }
}

bool desktopIs640x480()
{
    // The video subsystem is started only for this query; if the query fails, desktop stays zeroed
    // and the result is false.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_DisplayMode desktop{};
    SDL_GetDesktopDisplayMode(0, &desktop);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return desktop.w == 640 && desktop.h == 480;
}
