#pragma once
#include <cstdint>

#include "list/List.h"
#include "platform/VirtualKeys.h"
#include "platform/WindowMessage.h"

struct SDL_Window;

// The show's one top-level window with its OpenGL context: optional fullscreen display
// mode, a double-buffered RGBA pixel format with a 16-bit depth buffer, the initial GL state
// and projection, the client size and a table of key-down flags kept up to date from window
// messages. A mode switch kills the window and builds a new object.
class GLWindow {
public:
    // desktopFullscreen: fullscreen covers the display at its own mode instead of changing
    // the mode to the size given to create.
    explicit GLWindow(bool desktopFullscreen = false);
    // A deleted window is neither listed nor served, whether or not it was killed.
    virtual ~GLWindow();
    GLWindow(const GLWindow&) = delete;
    GLWindow& operator=(const GLWindow&) = delete;

    // Opens the window hidden with its GL context current; false after a message box.
    // Fullscreen changes the display mode to width x height x bits, or, for a window built
    // with desktopFullscreen, covers the display at its own mode: the window then has the
    // display's size at its origin, whatever width and height say.
    virtual bool create(const char* title, int width, int height, int bits, bool fullscreen);
    // Makes the window visible and focused and sets the initial GL state; false after kill
    // and a message box. A fullscreen window whose display mode did not take asks whether
    // to go on windowed; No closes the program (false).
    virtual bool show();
    // Undoes everything create did; reports each failed release and goes on.
    virtual void kill();
    // Viewport and projection from the size frames are drawn at.
    virtual void resize();
    // The window procedure's dispatch acting on this object; a close request kills the
    // window and ends the process. Part of the window's interface, kept on purpose: nothing
    // in the show calls it.
    virtual bool handleMessage(const WindowMessage& message);
    virtual void swapBuffers();
    // Sets the context's initial GL state and forgets what the capability cache
    // (platform/GLStateCache.h) recorded, in one call, since that state was set behind it.
    virtual bool initGL();

    // Whether a key is down, or went down since the last time this asked about it: a key
    // pressed and released between two looks still counts, once.
    bool takeKey(int key);

    // Frames are drawn at this size instead of the client size (an offscreen frame); 0 by 0
    // follows the client size again. Sets viewport and projection when the size changes.
    void setFrameSize(int frameWidth, int frameHeight);

    SDL_Window* window = nullptr; // null until created
    void* context = nullptr;      // the GL context; null until created
    bool videoStarted = false;    // the video subsystem was started by create
    bool fullscreen = false;
    bool active = false;
    char title[256] = {};
    bool keys[keyCount] = {};
    // Set by every key-down message, cleared by takeKey.
    bool pressed[keyCount] = {};
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Fullscreen means the display's own mode, no mode change; fixed when the window is built.
    const bool desktopFullscreen;
    // The size frames are drawn at when it is not the client size; 0 follows the client.
    std::int32_t frameWidth = 0;
    std::int32_t frameHeight = 0;
    // The desktop's size on the first display, read by create; 0 when unknown.
    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;

private:
    bool modeRefused = false; // the display would not take the fullscreen mode
    int wantedWidth = 0;
    int wantedHeight = 0;
    int wantedBits = 0;

    bool displayModeTook() const;
    void fitToScreen(int& width, int& height) const;
    bool offerWindowed();
    bool applyMessage(const WindowMessage& message);
    bool fail(const char* text);

    friend void windowProc(const WindowMessage& message);
};

// The most recently constructed window: the one the window procedure serves.
extern GLWindow* currentWindow;
// Every window between its create and its kill. Part of the window's interface, kept on
// purpose: nothing in the show reads it.
extern List<GLWindow> windowList;

// Handles a message on currentWindow; a close request posts the quit message.
void windowProc(const WindowMessage& message);
// Hands a message taken from the queue (platform/MessageQueue.h) to the window procedure.
// The window layer sits above the queue: the queue never calls back into it.
void dispatchMessage(const WindowMessage& message);
