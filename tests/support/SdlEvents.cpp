/*
 * Builds SDL events by hand and pushes them onto SDL's queue. The type is set both in the event
 * and in its key or window member, so handlers see the same event whichever field they read.
 */
#include "tests/support/SdlEvents.h"

void pushKey(Uint32 type, SDL_Keycode key, Uint16 modifiers, bool repeat)
{
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    // The scancode is derived from the keycode through the current layout, so handlers reading
    // either field agree.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

void pushWindowEvent(SDL_Window* window, SDL_WindowEventID id, int data1, int data2)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.type = SDL_WINDOWEVENT;
    // With no window, windowID stays 0.
    event.window.windowID = window != nullptr ? SDL_GetWindowID(window) : 0;
    event.window.event = id;
    event.window.data1 = data1;
    event.window.data2 = data2;
    SDL_PushEvent(&event);
}

void pushCloseRequest(SDL_Window* window)
{
    pushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
}
