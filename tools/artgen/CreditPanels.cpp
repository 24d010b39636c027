#include "Pictures.h"
namespace artgen {
Image makeTitlePanel(TextRenderer&) { return Image(256,256); }
Image makeCodePanel(TextRenderer&) { return Image(256,256); }
Image makeGraphicsPanel(TextRenderer&) { return Image(256,256); }
Image makeMusicPanel(TextRenderer&) { return Image(256,256); }
Image makeGreetingsPanel(TextRenderer&) { return Image(256,256); }
Image makeMoreGreetingsPanel(TextRenderer&) { return Image(256,256); }
Image makeFarewellPanel(TextRenderer&) { return Image(256,256); }
}
