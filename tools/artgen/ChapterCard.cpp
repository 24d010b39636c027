#include "Pictures.h"
namespace artgen {
Image makeChapterCard(TextRenderer&) { return Image(256, 256); }
}
