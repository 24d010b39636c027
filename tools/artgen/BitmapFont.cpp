#include "Pictures.h"
namespace artgen {
Image makeBitmapFont(TextRenderer&) { return Image(256, 256); }
}
