#pragma once
#include <cstdint>

#include "engine/List.h"
#include "platform/VirtualKeys.h"
#include "platform/WindowMessage.h"

struct SDL_Window;

// The show's one top-level window with its OpenGL context: optional fullscreen display
// mode, a double-buffered RGBA pixel format with a 16-bit depth buffer, the initial GL state
// and projection, the client size and a table of key-down flags kept up to date from window
// messages. A mode switch kills the window and builds a new object.
class GLWindow {
public:
    GLWindow();
    // A deleted window is neither listed nor served, whether or not it was killed.
    virtual ~GLWindow();
    GLWindow(const GLWindow&) = delete;
    GLWindow& operator=(const GLWindow&) = delete;

    // Opens the window hidden with its GL context current; false after a message box.
    virtual bool create(const char* title, int width, int height, int bits, bool fullscreen);
    // Makes the window visible and focused and sets the initial GL state; false after kill
    // and a message box.
    virtual bool show();
    // Undoes everything create did; reports each failed release and goes on.
    virtual void kill();
    // Viewport and projection from the client size.
    virtual void resize();
    // The window procedure's dispatch acting on this object; a close request kills the
    // window and ends the process.
    virtual bool handleMessage(const WindowMessage& message);
    virtual void swapBuffers();
    virtual bool initGL();

    SDL_Window* window = nullptr;  // null until created
    void* context = nullptr;       // the GL context; null until created
    bool videoStarted = false;     // the video subsystem was started by create
    bool fullscreen = false;
    bool active = false;
    char title[256] = {};
    bool keys[keyCount] = {};
    std::int32_t width = 0;
    std::int32_t height = 0;

private:
    bool applyMessage(const WindowMessage& message);
    bool fail(const char* text);

    friend void windowProc(const WindowMessage& message);
};

// The most recently constructed window: the one the window procedure serves.
extern GLWindow* currentWindow;
// Every window between its create and its kill.
extern List<GLWindow> windowList;

// Handles a message on currentWindow; a close request posts the quit message.
void windowProc(const WindowMessage& message);
// Hands a message taken from the queue (platform/MessageQueue.h) to the window procedure.
// The window layer sits above the queue: the queue never calls back into it.
void dispatchMessage(const WindowMessage& message);
