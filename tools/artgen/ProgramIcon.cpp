#include "Pictures.h"
namespace artgen {
Image makeProgramIcon(TextRenderer&) { return Image(64, 64); }
}
