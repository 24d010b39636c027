#pragma once

#include "Color.h"
#include "Image.h"
#include "Mask.h"
#include "Paint.h"

namespace artgen {

// How a block of lettering is dressed: a soft halo under a dark rim under the fill.
struct LetteringLook {
    Shader fill;
    Rgb rim = palette::night;
    float rimRadius = 2.0f;
    float rimAlpha = 0.9f;
    Rgb halo = palette::rose;
    float haloSigma = 6.0f;
    float haloStrength = 1.2f;
    float haloMaxAlpha = 0.6f;
};

void dressLettering(Image& image, const Mask& letters, const LetteringLook& look);

} // namespace artgen
