/*
 * Checks before the show starts whether it has anywhere to draw, and builds the message for when
 * it has not. endOnLoss stores a message and installs an X I/O error handler that, when the
 * connection breaks, removes the temporary files, writes that message and ends the process with
 * _exit(1).
 */
#include "tools/capture/DisplayCheck.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "tools/capture/TemporaryFiles.h"

namespace {

// Set by endOnLoss before the handler is installed; while it is null the handler prints nothing
// but still removes the files and exits.
const char* lossMessage = nullptr;

int onConnectionLost(Display*)
{
    temporaryFiles::removeAll();
    if (lossMessage != nullptr) [[maybe_unused]]
        const ssize_t ignored = write(STDERR_FILENO, lossMessage, std::strlen(lossMessage));
    _exit(1);
}

} // namespace

namespace display {

bool canBeOpened()
{
    Display* opened = XOpenDisplay(nullptr);
    if (opened == nullptr)
        return false;
    XCloseDisplay(opened);
    return true;
}

bool missing()
{
    // Opening an X display is tried only when neither variable is set, because && stops at the
    // first false.
    return std::getenv("WAYLAND_DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr && !canBeOpened();
}

std::string notOpenedMessage()
{
    const char* name = std::getenv("DISPLAY");
    const std::string which =
        name == nullptr || *name == '\0' ? "DISPLAY is not set" : std::string("DISPLAY is '") + name + "'";
    return "no display could be opened (" + which + "): run it in a desktop session or under xvfb-run -a";
}

void endOnLoss(const char* message)
{
    lossMessage = message;
    XSetIOErrorHandler(onConnectionLost);
}

} // namespace display
