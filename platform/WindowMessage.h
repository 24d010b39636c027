#pragma once

// A window message, translated from the windowing system's event.
enum class MessageType {
    Quit,       // code: the exit code
    Size,       // width, height: the new client size
    Activate,   // minimized: whether the window is now minimised
    Close,      // the viewer asked to close the window
    KeyDown,    // code: virtual-key code (auto-repeat included)
    KeyUp,      // code: virtual-key code
    SysKeyDown, // a key pressed with Alt held, or F10: never recorded
    SysKeyUp,
    Other,
};

struct WindowMessage {
    MessageType type = MessageType::Other;
    int code = 0;
    int width = 0;
    int height = 0;
    bool minimized = false;
};
