/*
 * Layers lettering in the order halo, rim, fill: the halo glows from the dilated rim shape, and a
 * zero rim radius or halo alpha skips that layer.
 */
#include "Lettering.h"

namespace artgen {

void dressLettering(Image& image, const Mask& letters, const LetteringLook& look)
{
    const Mask rimShape = look.rimRadius > 0.0f ? letters.grown(look.rimRadius) : letters;
    if (look.haloMaxAlpha > 0.0f)
        glow(image, rimShape, look.haloSigma, look.halo, look.haloStrength, look.haloMaxAlpha);
    if (look.rimRadius > 0.0f)
        paint(image, rimShape, look.rim, look.rimAlpha);
    paint(image, letters, look.fill);
}

} // namespace artgen
