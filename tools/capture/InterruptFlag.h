#pragma once

// Ctrl-C (SIGINT), SIGTERM and SIGHUP ask a capture to stop after the frame it is on, so
// that what it writes is completed. A second one cuts the capture short at once: the
// files still being written (see TemporaryFiles.h) are removed and the program ends with
// exitCutShort, or with exitStopped when nothing was left half-written.
namespace interrupt {

constexpr int exitStopped = 130;
constexpr int exitCutShort = 3;

// Installs the handlers; call before the window exists, so the window layer keeps them.
void install();
bool requested();

} // namespace interrupt
