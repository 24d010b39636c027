#include "Pictures.h"
namespace artgen {
Image makeStarGradient(TextRenderer&) { return Image(256, 256); }
}
