#pragma once

#include "Image.h"
#include "TextRenderer.h"

namespace artgen {

// One function per picture (or family of pictures); each returns the picture
// as it is seen, top row first.
Image makeTitleCard(TextRenderer& text);          // 136
Image makeNebulaSphere(TextRenderer& text);       // 116
Image makeEnergyMetal(TextRenderer& text);        // 138
Image makeChapterCard(TextRenderer& text);        // 149
Image makeTunnelWall(TextRenderer& text);         // 111
Image makeWakeSymbol(TextRenderer& text);         // 144
Image makeWakeCard(TextRenderer& text);           // 148
Image makeRiseSymbol(TextRenderer& text);         // 145
Image makeRiseCard(TextRenderer& text);           // 147
Image makeStarGradient(TextRenderer& text);       // 141
Image makeClosingCard(TextRenderer& text);        // 150
Image makeTitlePanel(TextRenderer& text);         // 103
Image makeCodePanel(TextRenderer& text);          // 104
Image makeGraphicsPanel(TextRenderer& text);      // 117
Image makeMusicPanel(TextRenderer& text);         // 101
Image makeGreetingsPanel(TextRenderer& text);     // 105
Image makeMoreGreetingsPanel(TextRenderer& text); // 146
Image makeFarewellPanel(TextRenderer& text);      // 139
Image makeBitmapFont(TextRenderer& text);         // 102
Image makeProgramIcon(TextRenderer& text);        // 143

// The program icon's design at any size (143 is its 64-pixel form).
Image makeProgramIconAt(int size);

} // namespace artgen
