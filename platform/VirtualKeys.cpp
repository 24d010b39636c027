/*
 * Maps an SDL keycode to the show's virtual-key code. Letters, digits, F1 to F12 and numpad 1 to 9
 * map by their offset within their run; the remaining keys are matched one by one. Left and right
 * modifiers share one code, and keypad Enter shares Return's.
 */
#include "platform/VirtualKeys.h"

#include <SDL.h>

int virtualKeyFromKeycode(int sdlKeycode)
{
    // SDL letter keycodes are the lower-case letters and map onto the upper-case codes: 'c' gives
    // 65 + 2 = 67.
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z)
        return keyA + (sdlKeycode - SDLK_a);
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9)
        return key0 + (sdlKeycode - SDLK_0);
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12)
        return keyF1 + (sdlKeycode - SDLK_F1);
    // Numpad 0 is not part of this run and is matched in the switch below; numpad 3 gives 96 + 1 +
    // 2 = 99.
    if (sdlKeycode >= SDLK_KP_1 && sdlKeycode <= SDLK_KP_9)
        return keyNumpad0 + 1 + (sdlKeycode - SDLK_KP_1);

    switch (sdlKeycode) {
    case SDLK_KP_0:
        return keyNumpad0;
    case SDLK_BACKSPACE:
        return keyBackspace;
    case SDLK_TAB:
        return keyTab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return keyReturn;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return keyShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return keyControl;
    case SDLK_LALT:
    case SDLK_RALT:
        return keyAlt;
    case SDLK_PAUSE:
        return keyPause;
    case SDLK_CAPSLOCK:
        return keyCapsLock;
    case SDLK_ESCAPE:
        return keyEscape;
    case SDLK_SPACE:
        return keySpace;
    case SDLK_PAGEUP:
        return keyPageUp;
    case SDLK_PAGEDOWN:
        return keyPageDown;
    case SDLK_END:
        return keyEnd;
    case SDLK_HOME:
        return keyHome;
    case SDLK_LEFT:
        return keyLeft;
    case SDLK_UP:
        return keyUp;
    case SDLK_RIGHT:
        return keyRight;
    case SDLK_DOWN:
        return keyDown;
    case SDLK_INSERT:
        return keyInsert;
    case SDLK_DELETE:
        return keyDelete;
    default:
        return 0;
    }
}
