#pragma once
#include "platform/WindowMessage.h"

// The thread's message queue. The main loop takes at most one message per pass and hands
// it on with dispatchMessage (platform/GLWindow.h).

// Takes the next pending message without waiting; false when the queue is empty.
// A posted quit message comes out once every other pending message has been taken.
bool peekMessage(WindowMessage& message);
void postQuitMessage(int exitCode);
