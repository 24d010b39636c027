#pragma once

// How many swaps ago the window's current back buffer was last drawn, as the driver reports
// it for the drawable current on this thread (GLX_EXT_buffer_age or EGL_EXT_buffer_age):
// 1 when it still holds the frame shown last, 0 when its content is undefined, -1 when the
// driver does not say.
int backBufferAge();
