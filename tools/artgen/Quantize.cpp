/*
 * Converts the floating-point Image, whose colour is premultiplied by alpha (as the divisions
 * show), into eight-bit straight RGBA. For Shaped pictures, straightColours first un-premultiplies
 * each pixel and fills near-transparent ones from their neighbourhood. quantize then rounds every
 * channel with an optional fixed hash dither. Opaque and Zero pictures keep their stored colour
 * and get a constant alpha.
 */
#include "Quantize.h"

#include "Mask.h"
#include "Noise.h"

#include <cmath>

namespace artgen {

namespace {

    std::uint8_t toByte(float v, float offset)
    {
        // The dither shifts by less than half a step. At v=0.5, scaled is 127.5: an offset of -0.2
        // rounds to 127 and +0.2 to 128.
        const float scaled = clamp01(v) * 255.0f + offset;
        const long rounded = std::lround(scaled);
        // Clamps after rounding, because the offset can push 0 below zero or 255 above it.
        return static_cast<std::uint8_t>(rounded < 0 ? 0 : (rounded > 255 ? 255 : rounded));
    }

    // Straight colours; nearly transparent pixels take the colour of their
    // surroundings so that linear filtering at a shape's edge does not pull in black.
    std::vector<Rgb> straightColours(const Image& image)
    {
        // Pixels at or above this alpha keep their own colour; fainter ones are blended toward
        // their surroundings.
        constexpr float kSolid = 0.05f;
        const int w = image.width(), h = image.height();
        Mask red(w, h), green(w, h), blue(w, h), alpha(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgba& p = image.at(x, y);
                red.at(x, y) = p.r;
                green.at(x, y) = p.g;
                blue.at(x, y) = p.b;
                alpha.at(x, y) = p.a;
            }
        std::vector<Rgb> colours(static_cast<size_t>(w) * h);
        std::vector<bool> settled(colours.size(), false);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgba& p = image.at(x, y);
                if (p.a >= kSolid) {
                    const size_t i = static_cast<size_t>(y) * w + x;
                    // Dividing by alpha undoes the premultiplication.
                    colours[i] = {p.r / p.a, p.g / p.a, p.b / p.a};
                    settled[i] = true;
                }
            }
        // Blur passes of growing width. Each pass fills pixels that still have some coverage
        // nearby, and the wider passes reach holes the narrower ones could not. A pixel with no
        // alpha around it even at sigma 60 keeps the zero colour.
        for (float sigma : {2.0f, 6.0f, 18.0f, 60.0f}) {
            const Mask r = red.blurred(sigma), g = green.blurred(sigma), b = blue.blurred(sigma),
                       a = alpha.blurred(sigma);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const size_t i = static_cast<size_t>(y) * w + x;
                    const float around = a.at(x, y);
                    if (settled[i] || around < 1e-3f)
                        continue;
                    // Blurred premultiplied colour over blurred alpha is the alpha-weighted mean
                    // straight colour around the pixel.
                    const Rgb surroundings{r.at(x, y) / around, g.at(x, y) / around, b.at(x, y) / around};
                    const Rgba& p = image.at(x, y);
                    const Rgb own = p.a > 0.0f ? Rgb{p.r / p.a, p.g / p.a, p.b / p.a} : surroundings;
                    // Runs from the surroundings at alpha 0 to the pixel's own colour at kSolid;
                    // alpha 0.025 takes half of each.
                    colours[i] = mix(surroundings, own, p.a / kSolid);
                    settled[i] = true;
                }
        }
        return colours;
    }

} // namespace

Picture8 quantize(const Image& image, AlphaUse use, bool dither)
{
    Picture8 out;
    out.width = image.width();
    out.height = image.height();
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    // Only Shaped pictures pay for the blurs; the other modes use the stored colour directly.
    const std::vector<Rgb> straight = use == AlphaUse::Shaped ? straightColours(image) : std::vector<Rgb>{};
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const Rgba& p = image.at(x, y);
            const size_t i = static_cast<size_t>(y) * out.width + x;
            const Rgb c = use == AlphaUse::Shaped ? straight[i] : Rgb{p.r, p.g, p.b};
            // A fixed seed, so output bytes repeat from run to run; one offset is shared by all
            // three colour channels.
            const float offset = dither ? hashSigned(x, y, 0x5EED1234u) : 0.0f;
            std::uint8_t* px = &out.rgba[i * 4];
            px[0] = toByte(c.r, offset);
            px[1] = toByte(c.g, offset);
            px[2] = toByte(c.b, offset);
            switch (use) {
            case AlphaUse::Opaque:
                px[3] = 255;
                break;
            case AlphaUse::Zero:
                px[3] = 0;
                break;
            case AlphaUse::Shaped:
                // Alpha is never dithered.
                px[3] = toByte(p.a, 0.0f);
                break;
            }
        }
    return out;
}

} // namespace artgen
