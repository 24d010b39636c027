/*
 * Checks that virtualKeyFromKeycode turns SDL keycodes into the integer codes listed here, and
 * into zero for keys it has no code for; each failed check names its key through SDL_GetKeyName.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/VirtualKeys.h"

namespace {

struct KeyCase {
    SDL_Keycode sdl;
    int virtualKey;
};

TEST(VirtualKeys, TranslatesTheKeysTheShowAndCommonUseKnow)
{
    // Letters map to the upper-case character even from the lower-case SDL keycode, so SDLK_a must
    // give 'A', and digits to their own character.
    const KeyCase cases[] = {
        {SDLK_ESCAPE, 27}, {SDLK_F1, 112},   {SDLK_F10, 121}, {SDLK_F11, 122},  {SDLK_F12, 123},
        {SDLK_a, 'A'},     {SDLK_z, 'Z'},    {SDLK_0, '0'},   {SDLK_9, '9'},    {SDLK_SPACE, 32},
        {SDLK_RETURN, 13}, {SDLK_LEFT, 37},  {SDLK_UP, 38},   {SDLK_RIGHT, 39}, {SDLK_DOWN, 40},
        {SDLK_LSHIFT, 16}, {SDLK_RCTRL, 17}, {SDLK_KP_0, 96}, {SDLK_KP_9, 105}, {SDLK_DELETE, 46},
    };
    for (const KeyCase& key : cases)
        EXPECT_EQ(virtualKeyFromKeycode(key.sdl), key.virtualKey) << SDL_GetKeyName(key.sdl);
}

TEST(VirtualKeys, KeysWithoutACodeTranslateToZero)
{
    EXPECT_EQ(virtualKeyFromKeycode(SDLK_F13), 0);
    EXPECT_EQ(virtualKeyFromKeycode(SDLK_AUDIOPLAY), 0);
}

} // namespace
