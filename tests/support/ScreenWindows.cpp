/*
 * Finds top-level X windows of other processes and sends keys to them, each call over a
 * short-lived Xlib connection. Every such connection is a QuietConnection, which swaps in an error
 * handler that ignores errors, so a window that vanishes between two requests does not end the
 * test process through Xlib's default handler. The previous handler comes back when the connection
 * closes. findShownWindow scans the root's children once, waitForShownWindow repeats that scan
 * until a deadline, and windowSize and typeKey act on an id found that way. HeldDisplay does
 * nothing but keep one connection open for as long as it lives.
 */
#include "tests/support/ScreenWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <thread>

namespace {

// The window's title: the UTF-8 one window managers show, else the classic one, whatever
// encoding it claims.
std::string titleOf(Display* display, Window window)
{
    // The UTF-8 property is tried first, so a window that sets both is matched by that title.
    const Atom names[] = {XInternAtom(display, "_NET_WM_NAME", False), XA_WM_NAME};
    for (const Atom name : names) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // The length is counted in 32-bit units, so at most 4096 bytes of the title are fetched.
        if (XGetWindowProperty(display, window, name, 0, 1024, False, AnyPropertyType, &type, &format, &count, &after,
                               &data) == Success &&
            data != nullptr) {
            // Only 8-bit data is taken as text; for other formats count holds 16- or 32-bit items,
            // so the title stays empty and the next property is tried.
            const std::string title(reinterpret_cast<const char*>(data), format == 8 ? count : 0);
            XFree(data);
            if (!title.empty())
                return title;
        }
    }
    return "";
}

// Other processes' windows may go at any moment between two requests about them; such a
// window is simply not the one looked for.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

// A connection to the test display whose errors are ignored, for its lifetime.
class QuietConnection {
public:
    QuietConnection()
        : display(XOpenDisplay(nullptr))
        , previousHandler(XSetErrorHandler(ignoreError))
    {
    }
    ~QuietConnection()
    {
        if (display != nullptr) {
            // Syncing first makes errors from requests still in flight arrive while ignoreError is
            // still the handler.
            XSync(display, False);
            XCloseDisplay(display);
        }
        // The handler is process-wide, so nested connections must be destroyed in reverse order to
        // restore the right one.
        XSetErrorHandler(previousHandler);
    }
    QuietConnection(const QuietConnection&) = delete;
    QuietConnection& operator=(const QuietConnection&) = delete;

    Display* const display;

private:
    int (*const previousHandler)(Display*, XErrorEvent*);
};

} // namespace

unsigned long findShownWindow(const std::string& title)
{
    const QuietConnection connection;
    Display* display = connection.display;
    if (display == nullptr)
        return 0;
    Window found = 0;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // XQueryTree lists children in stacking order from the bottom, so the lowest viewable match
    // wins.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable &&
                titleOf(display, children[i]) == title)
                found = children[i];
        }
        XFree(children);
    }
    return found;
}

unsigned long waitForShownWindow(const std::string& title, std::chrono::milliseconds wait)
{
    const auto end = std::chrono::steady_clock::now() + wait;
    unsigned long window = findShownWindow(title);
    // The first search runs even with a zero wait, and later ones run every 20 ms.
    while (window == 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        window = findShownWindow(title);
    }
    return window;
}

bool windowSize(unsigned long window, int& width, int& height)
{
    const QuietConnection connection;
    XWindowAttributes attributes{};
    if (connection.display == nullptr || XGetWindowAttributes(connection.display, window, &attributes) == 0)
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool typeKey(unsigned long window, const char* keyName)
{
    const QuietConnection connection;
    Display* display = connection.display;
    if (display == nullptr)
        return false;
    const KeySym symbol = XStringToKeysym(keyName);
    // A name Xlib does not know, or a keysym that has no key in the current keymap, gives code 0,
    // and then nothing is sent and the result is false.
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
    bool sent = code != 0;
    for (const int type : {KeyPress, KeyRelease}) {
        if (!sent)
            break;
        XKeyEvent key{};
        key.type = type;
        key.display = display;
        key.window = window;
        key.root = DefaultRootWindow(display);
        key.subwindow = None;
        key.time = CurrentTime;
        key.same_screen = True;
        key.keycode = code;
        XEvent event{};
        event.xkey = key;
        // XSendEvent delivers the event to clients that selected this mask on the window and marks
        // it as sent by a client; a failed press skips the release.
        sent = XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event) != 0;
    }
    return sent;
}

HeldDisplay::HeldDisplay()
{
    // The server may be resetting right now, after another test's last window: it refuses
    // connections until it is done, which takes a moment.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The connection is retried every 10 ms for up to five seconds; if it is still null after
    // that, the destructor has nothing to close.
    display = XOpenDisplay(nullptr);
    while (display == nullptr && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        display = XOpenDisplay(nullptr);
    }
}

HeldDisplay::~HeldDisplay()
{
    if (display != nullptr)
        XCloseDisplay(static_cast<Display*>(display));
}
