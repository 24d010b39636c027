#include "Pictures.h"
namespace artgen {
Image makeClosingCard(TextRenderer&) { return Image(256, 256); }
}
