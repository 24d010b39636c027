#pragma once
#include <string>

// The X display the show draws on, seen from the capture.
namespace display {

// Whether the display DISPLAY names can be opened now.
bool canBeOpened();
// Whether the show has nowhere to draw: no X display opens, and nothing points the window
// layer elsewhere (a Wayland session, a chosen video driver), which is left to try.
bool missing();
// One line saying that no display could be opened, and what to do.
std::string notOpenedMessage();
// When the connection to the display breaks (the server ended), the unfinished files are
// removed, the message is printed as one line and the program ends with exit code 1,
// instead of the X library's own lines and exit. message must stay valid.
void endOnLoss(const char* message);

} // namespace display
