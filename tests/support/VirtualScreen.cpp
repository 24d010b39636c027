/*
 * Starts a private Xvfb server as a child process and points DISPLAY at it until the object is
 * destroyed. The constructor hands the server the write end of a pipe and reads the display number
 * from it, up to a newline. Only after that succeeds is server set, and server is what ok()
 * reports. grab opens a fresh connection each time it is called and converts the root window into
 * RGB triples.
 */
#include "tests/support/VirtualScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// The server writes its display number to this pipe once it accepts connections.
constexpr int readyWaitMs = 10000;

// Extracts one colour field and scales it to 0..255; for mask 0xF800 the shift is 11 and the field
// spans 0..31, so 31 gives 255 and 16 gives 131.
int channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while ((mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return static_cast<int>(((pixel >> shift) & mask) * 255 / mask);
}

} // namespace

VirtualScreen::VirtualScreen(int width, int height)
    : width(width)
    , height(height)
{
    int ready[2];
    if (pipe(ready) != 0)
        return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The descriptor number is passed as text; a pipe's descriptors survive exec, so the server
    // can write to it.
    const std::string readyFd = std::to_string(ready[1]);
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        // The server's standard output and error go to /dev/null.
        dup2(quiet, 1);
        dup2(quiet, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", readyFd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-br",
               static_cast<char*>(nullptr));
        // This is reached only when exec fails; _exit keeps the copy from running the parent's
        // exit handlers.
        _exit(127);
    }
    // With its own write end closed, the parent's read sees end of file if the server exits
    // without writing.
    close(ready[1]);
    if (child < 0) {
        close(ready[0]);
        return;
    }

    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    // The timeout applies to each byte, not to the whole number.
    while (poll(&wait, 1, readyWaitMs) == 1 && read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ready[0]);
    // An empty number, or reading that stopped before the newline (timeout or end of file), means
    // failure; the child is killed and reaped so no server is left running.
    if (number.empty() || c != '\n') {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return;
    }

    server = child;
    name = ":" + number;
    // The earlier DISPLAY is saved so the destructor can restore it, or unset it if it had none.
    if (const char* display = std::getenv("DISPLAY")) {
        hadDisplay = true;
        previousDisplay = display;
    }
    setenv("DISPLAY", name.c_str(), 1);
}

VirtualScreen::~VirtualScreen()
{
    if (server <= 0)
        return;
    if (hadDisplay)
        setenv("DISPLAY", previousDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
    // DISPLAY is restored before the server is stopped, so nothing created afterwards tries to
    // reach the dying server.
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}

std::vector<std::array<std::uint8_t, 3>> VirtualScreen::grab() const
{
    std::vector<std::array<std::uint8_t, 3>> pixels;
    Display* display = ok() ? XOpenDisplay(name.c_str()) : nullptr;
    if (display == nullptr)
        return pixels;
    XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image != nullptr) {
        pixels.reserve(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                pixels.push_back({static_cast<std::uint8_t>(channel(pixel, image->red_mask)),
                                  static_cast<std::uint8_t>(channel(pixel, image->green_mask)),
                                  static_cast<std::uint8_t>(channel(pixel, image->blue_mask))});
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixels;
}
