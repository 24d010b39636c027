#pragma once
#include "app/ProgramOptions.h"
#include "runner/PlayShow.h"

// The show's launch for a command line: the window's size and fullscreen choice and the
// presentation settings beside them. No options give the show's own window.
ShowLaunch showLaunch(const ProgramOptions& options);
