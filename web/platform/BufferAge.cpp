// The browser's canvas: WebGL hands back a cleared drawing buffer after every frame it
// shows, whatever it was, so its age is 0 (there is no GLX or EGL to ask).
#include "platform/BufferAge.h"

int backBufferAge()
{
    return 0;
}
