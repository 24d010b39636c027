/*
 * Shows a modal box through the installed messageBox hook when there is one. Otherwise it shows a
 * real SDL box inside runInterruptibleBox, so SIGINT or SIGTERM can end the program while the box
 * waits. Each button's id is its MessageBoxAnswer value, so the id SDL reports casts straight back
 * to the answer. If no box can be shown, the text goes to stderr and the default answer is
 * returned.
 */
#include "process/MessageBox.h"

#include "process/ProcessHooks.h"

#include <SDL.h>

#include <cstdio>

#include "process/BoxInterrupt.h"

namespace {

Uint32 iconFlags(MessageBoxIcon icon)
{
    switch (icon) {
    case MessageBoxIcon::Stop:
        return SDL_MESSAGEBOX_ERROR;
    case MessageBoxIcon::Exclamation:
        return SDL_MESSAGEBOX_WARNING;
    case MessageBoxIcon::Information:
    case MessageBoxIcon::None:
        break;
    }
    // Information, None and any value outside the enumeration all get the information icon.
    return SDL_MESSAGEBOX_INFORMATION;
}

MessageBoxAnswer showRealBox(const char* text, const char* caption, MessageBoxButtons buttons, MessageBoxIcon icon)
{
    const SDL_MessageBoxButtonData okButton[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
         static_cast<int>(MessageBoxAnswer::Ok), "OK"},
    };
    // Yes first, read left to right: Enter answers Yes, Escape No.
    const SDL_MessageBoxButtonData yesNoButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(MessageBoxAnswer::Yes), "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(MessageBoxAnswer::No), "No"},
    };
    const bool yesNo = buttons == MessageBoxButtons::YesNo;
    SDL_MessageBoxData box{};
    box.flags = iconFlags(icon) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.title = caption;
    box.message = text;
    box.numbuttons = yesNo ? 2 : 1;
    box.buttons = yesNo ? yesNoButtons : okButton;

    // Stays negative when SDL reports no button, which is handled like a box that could not be
    // shown.
    int pressed = -1;
    const int shown = runInterruptibleBox([&] { return SDL_ShowMessageBox(&box, &pressed); });
    if (shown == 0 && pressed >= 0)
        return static_cast<MessageBoxAnswer>(pressed);

    // No display to show it on: the viewer still learns why, and a question counts as No.
    std::fprintf(stderr, "%s: %s\n", caption, text);
    return yesNo ? MessageBoxAnswer::No : MessageBoxAnswer::Ok;
}

} // namespace

MessageBoxAnswer showMessageBox(const char* text, const char* caption, MessageBoxButtons buttons, MessageBoxIcon icon)
{
    // An installed handler replaces the real box entirely, including the signal handling around
    // it.
    if (const MessageBoxHandler handler = processHooks().messageBox)
        return handler(text, caption, buttons, icon);
    return showRealBox(text, caption, buttons, icon);
}
