#pragma once

#include "Image.h"

#include <cstdint>
#include <vector>

namespace artgen {

// Eight-bit straight (not premultiplied) RGBA, row 0 at the top.
struct Picture8 {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

enum class AlphaUse {
    Opaque, // uploaded without alpha: composed over black, alpha 255
    Shaped, // the alpha channel shapes the picture
    Zero,   // the font: colour only, alpha 0 everywhere
};

// Rounds to eight bits with a fixed per-pixel dither so gradients do not band
// (dither off for the font, whose pixels must stay exactly 0 or 255).
Picture8 quantize(const Image& image, AlphaUse use, bool dither = true);

} // namespace artgen
