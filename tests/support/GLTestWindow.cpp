#include "tests/support/GLTestWindow.h"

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
