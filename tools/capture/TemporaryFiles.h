#pragma once

// The files being written under temporary names, which a cut-short or failed program
// removes however it ends: from a signal handler (removeAll is async-signal-safe) or at
// exit, when a library ends the program (the X library does when the display goes away).
namespace temporaryFiles {

// Starts tracking a path; the text must stay valid until forget. False when every slot
// is taken (the caller then removes the file itself on failure, as always).
bool track(const char* path);
void forget(const char* path);
// Removes every tracked file and stops tracking it; returns how many were still there.
int removeAll();

} // namespace temporaryFiles
