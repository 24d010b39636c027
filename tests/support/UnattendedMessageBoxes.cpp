// Linked into every test: a message box that nobody recorded must never wait for a click.
// It is printed and answered No (OK for a plain box), as on a machine without a display.
#include <cstdio>

#include "process/ProcessHooks.h"

namespace {

MessageBoxAnswer printBox(const char* text, const char* caption, MessageBoxButtons buttons, MessageBoxIcon)
{
    std::fprintf(stderr, "[message box] %s: %s\n", caption, text);
    return buttons == MessageBoxButtons::YesNo ? MessageBoxAnswer::No : MessageBoxAnswer::Ok;
}

// Installed for the whole run, before main.
struct UnattendedBoxes {
    ProcessHooksGuard guard;
    UnattendedBoxes() { guard.hooks().messageBox = printBox; }
} unattendedBoxes;

} // namespace
