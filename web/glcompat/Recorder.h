#pragma once
#include <functional>

// Display lists: while a list is being compiled, the library's functions hand their call to
// record() instead of running it. True: the call was taken (GL_COMPILE) and must not run
// now; false: run it now (no list open, or GL_COMPILE_AND_EXECUTE, which records it too).
bool glcompatRecord(std::function<void()> call);
