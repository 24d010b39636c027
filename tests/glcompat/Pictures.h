#pragma once
#include <GL/gl.h>

// The pictures that the GL compatibility library is checked with, each drawn by one function
// from a clean GL state into the current 640x480 frame, with the texture named `texture`
// (8x8 checks, uploaded by the picture that needs it). Pictures.inc draws them; it is
// compiled twice: straight onto the driver (namespace direct) and through the library
// (namespace compat, with web/glcompat/GLCompat.h included first).
struct Picture {
    const char* name;
    void (*draw)(GLuint texture);
};

namespace direct {
extern const Picture pictures[];
extern const int pictureCount;
}
namespace compat {
extern const Picture pictures[];
extern const int pictureCount;
}
