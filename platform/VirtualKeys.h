#pragma once

// Virtual-key codes: the indices of a window's key-state table.
constexpr int keyBackspace = 8;
constexpr int keyTab = 9;
constexpr int keyReturn = 13;
constexpr int keyShift = 16;
constexpr int keyControl = 17;
constexpr int keyAlt = 18;
constexpr int keyPause = 19;
constexpr int keyCapsLock = 20;
constexpr int keyEscape = 27;
constexpr int keySpace = 32;
constexpr int keyPageUp = 33;
constexpr int keyPageDown = 34;
constexpr int keyEnd = 35;
constexpr int keyHome = 36;
constexpr int keyLeft = 37;
constexpr int keyUp = 38;
constexpr int keyRight = 39;
constexpr int keyDown = 40;
constexpr int keyInsert = 45;
constexpr int keyDelete = 46;
constexpr int key0 = 48;       // '0' to '9' are 48 to 57
constexpr int keyA = 65;       // 'A' to 'Z' are 65 to 90
constexpr int keyNumpad0 = 96; // numpad 0 to 9 are 96 to 105
constexpr int keyF1 = 112;     // F1 to F12 are 112 to 123
constexpr int keyF10 = 121;
constexpr int keyF11 = 122;
constexpr int keyF12 = 123;
constexpr int keyCount = 256;

// The virtual-key code of an SDL keycode, 0 for keys the show has no code for.
int virtualKeyFromKeycode(int sdlKeycode);
