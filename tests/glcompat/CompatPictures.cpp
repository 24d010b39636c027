// The pictures drawn through the GL compatibility library: this file is compiled with
// web/glcompat/GLCompat.h included first.
#include <GL/glu.h>

#include <cstdint>
#include <vector>

#include "Pictures.h"

namespace compat {
#include "Pictures.inc"
}
