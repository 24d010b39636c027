/*
 * Turns SDL events into window messages one at a time, without waiting. peekMessage empties SDL's
 * queue first and only then hands out a quit posted by postQuitMessage, once, with its exit code.
 * Keys held with Alt, and F10, become system-key messages. Other keys become key messages only
 * when they have a virtual-key code. Window events become size, activate or close messages, and
 * everything else comes out as Other.
 */
#include "platform/MessageQueue.h"

#include <SDL.h>

#include "platform/VirtualKeys.h"

namespace {

// Like the platform's quit flag, a posted quit waits until the queue holds nothing else.
bool quitPosted = false;
int quitCode = 0;

bool isSystemKey(const SDL_KeyboardEvent& key)
{
    return (key.keysym.mod & KMOD_ALT) != 0 || key.keysym.sym == SDLK_F10;
}

WindowMessage translateKey(const SDL_KeyboardEvent& key)
{
    WindowMessage message;
    const bool down = key.type == SDL_KEYDOWN;
    message.code = virtualKeyFromKeycode(key.keysym.sym);
    if (isSystemKey(key))
        message.type = down ? MessageType::SysKeyDown : MessageType::SysKeyUp;
    else if (message.code != 0)
        message.type = down ? MessageType::KeyDown : MessageType::KeyUp;
    return message;
}

WindowMessage translateWindowEvent(const SDL_WindowEvent& event)
{
    WindowMessage message;
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        message.type = MessageType::Size;
        message.width = event.data1;
        message.height = event.data2;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST: {
        SDL_Window* window = SDL_GetWindowFromID(event.windowID);
        message.type = MessageType::Activate;
        // Minimised comes from the window's flags at translation time, not from the event kind:
        // losing focus while minimised reports true, and an unknown window id reports false.
        message.minimized = window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
        break;
    }
    case SDL_WINDOWEVENT_CLOSE:
        message.type = MessageType::Close;
        break;
    default:
        break;
    }
    return message;
}

WindowMessage translate(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return translateKey(event.key);
    case SDL_WINDOWEVENT:
        return translateWindowEvent(event.window);
    case SDL_QUIT: {
        // A termination request from outside ends the show like closing its window.
        WindowMessage message;
        message.type = MessageType::Close;
        return message;
    }
    default:
        return {};
    }
}

} // namespace

bool peekMessage(WindowMessage& message)
{
    SDL_Event event;
    // Before the event subsystem is started nothing is polled, so a posted quit can still come
    // out.
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0 && SDL_PollEvent(&event) != 0) {
        message = translate(event);
        return true;
    }
    if (quitPosted) {
        // Cleared so the quit is handed out once; a second post before that only replaces the
        // code.
        quitPosted = false;
        message = {};
        message.type = MessageType::Quit;
        message.code = quitCode;
        return true;
    }
    return false;
}

void postQuitMessage(int exitCode)
{
    quitPosted = true;
    quitCode = exitCode;
}
