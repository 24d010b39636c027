#pragma once

#include "TextRenderer.h"

#include <string>

namespace artgen {

// One overview image (binary PPM) of every picture: shaped pictures over a
// checkerboard, opaque ones as they are, card pictures stretched to the card's
// 5.6 x 4.4 shape as the show stretches them.
bool writeContactSheet(TextRenderer& text, const std::string& path);

// The bitmap font used the way the overlay uses it (1:1, coverage >= 0.3),
// printing sample lines in several colours; binary PPM.
bool writeFontSample(TextRenderer& text, const std::string& path);

} // namespace artgen
