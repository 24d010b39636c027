#pragma once
#include "platform/WindowMessage.h"

// The thread's message queue. The main loop takes at most one message per pass.

// Takes the next pending message without waiting; false when the queue is empty.
// A posted quit message comes out once every other pending message has been taken.
bool peekMessage(WindowMessage& message);
// Hands a message to the window procedure, which acts on the current window.
void dispatchMessage(const WindowMessage& message);
void postQuitMessage(int exitCode);
