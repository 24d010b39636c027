#include "Pictures.h"
namespace artgen {
Image makeWakeSymbol(TextRenderer&) { return Image(128,128); }
Image makeWakeCard(TextRenderer&) { return Image(256,256); }
Image makeRiseSymbol(TextRenderer&) { return Image(128,128); }
Image makeRiseCard(TextRenderer&) { return Image(256,256); }
}
