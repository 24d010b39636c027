#pragma once
#include <SDL.h>

// Real SDL events pushed onto the queue, as the windowing system would deliver them.
void pushKey(Uint32 type, SDL_Keycode key, Uint16 modifiers = KMOD_NONE, bool repeat = false);
inline void pushKeyDown(SDL_Keycode key, Uint16 modifiers = KMOD_NONE)
{
    pushKey(SDL_KEYDOWN, key, modifiers);
}
inline void pushKeyUp(SDL_Keycode key, Uint16 modifiers = KMOD_NONE)
{
    pushKey(SDL_KEYUP, key, modifiers);
}
// The viewer asks to close the window (title bar button, Alt+F4 in the window manager).
void pushCloseRequest(SDL_Window* window);
void pushWindowEvent(SDL_Window* window, SDL_WindowEventID id, int data1 = 0, int data2 = 0);
