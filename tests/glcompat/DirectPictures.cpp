// The pictures drawn straight onto the driver.
#include <GL/glu.h>

#include <cstdint>
#include <vector>

#include "Pictures.h"

namespace direct {
#include "Pictures.inc"
}
