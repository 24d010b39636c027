#pragma once

// Ctrl-C (SIGINT) and SIGTERM ask a capture to stop after the frame it is on, so that the
// file it writes is completed; a second signal ends the program at once.
namespace interrupt {

// Installs the handlers; call before the window exists, so the window layer keeps them.
void install();
bool requested();

} // namespace interrupt
