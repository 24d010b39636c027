#include "platform/GLWindow.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "image/Image.h"
#include "platform/FitWithin.h"
#include "platform/GLStateCache.h"
#include "platform/MessageQueue.h"
#include "process/BoxInterrupt.h"
#include "process/MessageBox.h"
#include "process/ProcessHooks.h"
#include "process/QuietStderr.h"
#include "resources/ResourceIds.h"

GLWindow* currentWindow = nullptr;
List<GLWindow> windowList;

namespace {

constexpr const char* createCaption = "ERROR";
constexpr const char* killCaption = "SHUTDOWN ERROR";

// The framebuffer every window asks for, chosen by the first create and reused unchanged.
struct PixelFormat {
    bool chosen = false;
    int colorBits = 0;
    int depthBits = 16;
};
PixelFormat pixelFormat;

// SDL falls back to drivers that draw nowhere when no display answers; the show only
// counts them when the viewer asked for one by name.
bool onHeadlessDriver()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool headless =
        driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    return headless && SDL_getenv("SDL_VIDEODRIVER") == nullptr;
}

// Whether the environment names a display at all: without one there is nothing to wait for.
bool displayNamed()
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = SDL_getenv(variable);
        if (value != nullptr && value[0] != '\0')
            return true;
    }
    return false;
}

// Starts the video subsystem on a real display. A display server may refuse a connection
// for a moment right after the previous window let its own go, so a few short retries
// ride that out. What the display libraries print meanwhile (a driver tried first that finds
// no session, at the start and again at every mode switch) is not the viewer's business:
// when no display opens, the program's own message says so.
bool startVideo()
{
    const int attempts = displayNamed() ? 10 : 1;
    const QuietStderr quiet(true);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0)
            SDL_Delay(5);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            continue;
        if (!onHeadlessDriver())
            return true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return false;
}

void reportKillFailure(const char* text)
{
    showMessageBox(text, killCaption, MessageBoxButtons::Ok, MessageBoxIcon::Information);
}

void requestPixelFormat(int bits)
{
    if (!pixelFormat.chosen)
        pixelFormat = {true, bits & 0xFF, 16};
    const int channelBits = pixelFormat.colorBits >= 24 ? 8 : 5;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channelBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, pixelFormat.colorBits >= 24 ? 8 : 6);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channelBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, pixelFormat.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
#ifdef __EMSCRIPTEN__
    // WebGL 2 in the browser: the frame's framebuffer objects and blits need it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
#endif
}

bool modeIs(const SDL_DisplayMode& mode, int width, int height, int bits)
{
    const int modeBits = static_cast<int>(SDL_BYTESPERPIXEL(mode.format)) * 8;
    return mode.w == width && mode.h == height &&
           (modeBits == bits || static_cast<int>(SDL_BITSPERPIXEL(mode.format)) == bits);
}

// The display mode of exactly this size and depth on the first display, if it offers one.
bool findDisplayMode(int width, int height, int bits, SDL_DisplayMode& found)
{
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) == 0 && modeIs(mode, width, height, bits)) {
            found = mode;
            return true;
        }
    }
    return false;
}

constexpr const char* modeQuestion =
    "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?";

// Adaptive sync where the driver offers it, else every frame waits for the vertical blank.
void requestVerticalSync()
{
    if (SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(1);
}

// The program icon: an embedded picture, stored bottom row first.
void setProgramIcon(SDL_Window* window)
{
    Image* icon = imageFromTgaResource(iconResourceId);
    if (icon == nullptr)
        return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, icon->width, icon->height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface != nullptr) {
        for (int row = 0; row < icon->height; ++row) {
            const std::uint32_t* source = icon->pixels + static_cast<std::size_t>(icon->height - 1 - row) * icon->width;
            std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(row) * surface->pitch,
                        source, static_cast<std::size_t>(icon->width) * 4);
        }
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
    imageFree(icon);
}

} // namespace

GLWindow::GLWindow(bool desktopFullscreen)
    : desktopFullscreen(desktopFullscreen)
{
    currentWindow = this;
}

GLWindow::~GLWindow()
{
    windowList.remove(this);
    if (currentWindow == this)
        currentWindow = nullptr;
}

void GLWindow::fitToScreen(int& width, int& height) const
{
    const int askedWidth = width;
    const int askedHeight = height;
    if (!fitWithin(width, height, screenWidth, screenHeight))
        return;
    // Said once per run: every later window is fitted the same way.
    static bool told = false;
    if (!told) {
        told = true;
        std::fprintf(stderr, "a %dx%d window does not fit the %dx%d screen: playing in %dx%d\n", askedWidth,
                     askedHeight, screenWidth, screenHeight, width, height);
    }
}

bool GLWindow::fail(const char* text)
{
    kill();
    showMessageBox(text, createCaption, MessageBoxButtons::Ok, MessageBoxIcon::Exclamation);
    return false;
}

bool GLWindow::create(const char* title, int width, int height, int bits, bool fullscreen)
{
    const BoxInterruptExitCode windowFailed(1);
    windowList.append(this);
    this->fullscreen = fullscreen;

    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (!startVideo()) {
        showMessageBox("Failed To Register The Window Class.", createCaption, MessageBoxButtons::Ok,
                       MessageBoxIcon::Exclamation);
        return false;
    }
    videoStarted = true;

    SDL_DisplayMode mode{};
    const bool changeMode = this->fullscreen && !desktopFullscreen;
    wantedWidth = width;
    wantedHeight = height;
    wantedBits = bits;
    modeRefused = false;
    if (changeMode && !findDisplayMode(width, height, bits, mode)) {
        const MessageBoxAnswer answer =
            showMessageBox(modeQuestion, createCaption, MessageBoxButtons::YesNo, MessageBoxIcon::Exclamation);
        if (answer != MessageBoxAnswer::Yes) {
            showMessageBox("Program Will Now Close.", createCaption, MessageBoxButtons::Ok, MessageBoxIcon::Stop);
            return false;
        }
        this->fullscreen = false;
    }

    SDL_ShowCursor(SDL_DISABLE);
    SDL_DisableScreenSaver();

    SDL_DisplayMode screen{};
    if (SDL_GetDesktopDisplayMode(0, &screen) == 0) {
        screenWidth = screen.w;
        screenHeight = screen.h;
        // A window larger than the screen shows no more of the show and costs its whole size
        // in memory: it gets the largest size of its shape that the screen holds.
        if (!this->fullscreen)
            fitToScreen(width, height);
    }

    // The desktop's own mode: the window is made as large as the display and put at its
    // origin, so that it covers the screen even where no window manager makes it fullscreen.
    if (this->fullscreen && desktopFullscreen) {
        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
            width = desktop.w;
            height = desktop.h;
        }
    }

    requestPixelFormat(bits);
    const Uint32 fullscreenFlag = desktopFullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP)
                                                    : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN);
    const Uint32 modeFlag = this->fullscreen ? fullscreenFlag : static_cast<Uint32>(SDL_WINDOW_RESIZABLE);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | modeFlag;
    const int position = this->fullscreen ? 0 : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    {
        // The GL libraries load their drivers here and with the context, and say so.
        const QuietStderr quiet(true);
        window = SDL_CreateWindow(title, position, position, width, height, flags);
    }
    if (window == nullptr) {
        // The pixel format is chosen with the window: a display without a matching visual
        // refuses the window itself.
        const bool noVisual = std::strstr(SDL_GetError(), "visual") != nullptr;
        return fail(noVisual ? "Can't Find A Suitable PixelFormat." : "Window Creation Error.");
    }
    // The mode itself changes only when the window is shown; show() checks what it got.
    if (this->fullscreen && !desktopFullscreen && SDL_SetWindowDisplayMode(window, &mode) != 0)
        modeRefused = true;
    setProgramIcon(window);

    {
        const QuietStderr quiet(true);
        context = SDL_GL_CreateContext(window);
    }
    if (context == nullptr)
        return fail("Can't Create A GL Rendering Context.");
    if (SDL_GL_MakeCurrent(window, context) != 0)
        return fail("Can't Activate The GL Rendering Context.");
    requestVerticalSync();

    // The client size is known as soon as the window exists, as a size message would tell.
    WindowMessage size;
    size.type = MessageType::Size;
    SDL_GL_GetDrawableSize(window, &size.width, &size.height);
    applyMessage(size);

    std::strncpy(this->title, title, sizeof this->title - 1);
    this->title[sizeof this->title - 1] = '\0';
    return true;
}

// The display mode in force on the window's display is the one asked for.
bool GLWindow::displayModeTook() const
{
    SDL_DisplayMode current{};
    const int display = SDL_GetWindowDisplayIndex(window);
    return !modeRefused && display >= 0 && SDL_GetCurrentDisplayMode(display, &current) == 0 &&
           modeIs(current, wantedWidth, wantedHeight, wantedBits);
}

// The display kept another mode: asks whether to go on in a window of the wanted size.
// Yes turns this window into that window; No says the program will close (false).
bool GLWindow::offerWindowed()
{
    SDL_SetWindowFullscreen(window, 0);
    SDL_HideWindow(window);
    const MessageBoxAnswer answer =
        showMessageBox(modeQuestion, createCaption, MessageBoxButtons::YesNo, MessageBoxIcon::Exclamation);
    if (answer != MessageBoxAnswer::Yes) {
        kill();
        showMessageBox("Program Will Now Close.", createCaption, MessageBoxButtons::Ok, MessageBoxIcon::Stop);
        return false;
    }
    fullscreen = false;
    SDL_SetWindowSize(window, wantedWidth, wantedHeight);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_SetWindowResizable(window, SDL_TRUE);
    WindowMessage size;
    size.type = MessageType::Size;
    SDL_GL_GetDrawableSize(window, &size.width, &size.height);
    applyMessage(size);
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    return true;
}

bool GLWindow::show()
{
    const BoxInterruptExitCode windowFailed(1);
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    if (fullscreen && !desktopFullscreen && !displayModeTook() && !offerWindowed())
        return false;
    resize();
    if (!initGL()) {
        kill();
        showMessageBox("Initialization Failed.", createCaption, MessageBoxButtons::Ok, MessageBoxIcon::Exclamation);
        return false;
    }
    return true;
}

void GLWindow::kill()
{
    if (fullscreen) {
        if (window != nullptr)
            SDL_SetWindowFullscreen(window, 0);
        SDL_ShowCursor(SDL_ENABLE);
    }
    if (context != nullptr) {
        if (SDL_GL_MakeCurrent(window, nullptr) != 0)
            reportKillFailure("Release Of DC And RC Failed.");
        SDL_GL_DeleteContext(context);
        context = nullptr;
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
        window = nullptr;
        // A destroyed window gets no more messages. Its pending ones (the size it took on
        // leaving fullscreen, a close request) would otherwise reach the window procedure
        // after the next window is built, and act on that one.
        SDL_FlushEvent(SDL_WINDOWEVENT);
    }
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted = false;
    } else {
        reportKillFailure("Could Not Unregister Class.");
    }
    windowList.remove(this);
}

void GLWindow::resize()
{
    if (height == 0)
        height = 1;
    const bool ownSize = frameWidth > 0 && frameHeight > 0;
    const int drawWidth = ownSize ? frameWidth : width;
    const int drawHeight = ownSize ? frameHeight : height;
    glViewport(0, 0, drawWidth, drawHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(drawWidth) / static_cast<double>(drawHeight), static_cast<double>(0.1f),
                   90.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

bool GLWindow::applyMessage(const WindowMessage& message)
{
    switch (message.type) {
    case MessageType::Size:
        width = message.width;
        height = message.height;
        resize();
        return true;
    case MessageType::Activate:
        active = !message.minimized;
        return true;
    case MessageType::KeyDown:
    case MessageType::KeyUp:
        if (message.code >= 0 && message.code < keyCount) {
            keys[message.code] = message.type == MessageType::KeyDown;
            pressed[message.code] = pressed[message.code] || message.type == MessageType::KeyDown;
        }
        return true;
    default:
        return false;
    }
}

bool GLWindow::takeKey(int key)
{
    const bool down = keys[key] || pressed[key];
    pressed[key] = false;
    return down;
}

bool GLWindow::handleMessage(const WindowMessage& message)
{
    if (message.type == MessageType::Close) {
        kill();
        std::exit(0);
    }
    return applyMessage(message);
}

void GLWindow::setFrameSize(int newWidth, int newHeight)
{
    if (newWidth == frameWidth && newHeight == frameHeight)
        return;
    frameWidth = newWidth;
    frameHeight = newHeight;
    resize();
}

void GLWindow::swapBuffers()
{
    // Tools and tests read frames and step their clocks here.
    if (const auto& observer = processHooks().swapObserver)
        observer();
    SDL_GL_SwapWindow(window);
}

bool GLWindow::initGL()
{
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, 128);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_BLEND);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The capabilities above were switched behind the cache: its records no longer hold.
    stateReset();
    return true;
}

void dispatchMessage(const WindowMessage& message)
{
    windowProc(message);
}

void windowProc(const WindowMessage& message)
{
    if (message.type == MessageType::Close) {
        postQuitMessage(0);
        return;
    }
    if (currentWindow != nullptr)
        currentWindow->applyMessage(message);
}
