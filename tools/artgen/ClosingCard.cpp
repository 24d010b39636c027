// 150: the closing card, faded in over the star at the very end. The night of
// the show gives way to dawn: stars above, the sun breaking the horizon below,
// its light mirrored in still water, and the farewell between them.
#include "Lettering.h"
#include "Noise.h"
#include "Pictures.h"
#include "Shapes.h"

#include <cmath>

namespace artgen {

Image makeClosingCard(TextRenderer& text)
{
    const DesignSpace space{256, 256, kCardSqueeze};
    // Design v grows downward: the sky is v below 70 and the water runs from 70 to v = 128.
    const float horizon = 70.0f; // design v of the waterline
    Image image(256, 256);

    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // Each pixel is sampled at its centre.
            const float u = space.toDesignU(static_cast<float>(x) + 0.5f);
            const float v = space.toDesignV(static_cast<float>(y) + 0.5f);
            Rgb c;
            if (v < horizon) {
                c = ramp({{-128.0f, hex(0x04061A)},
                          {-40.0f, hex(0x1A1240)},
                          {20.0f, hex(0x4A1A52)},
                          {52.0f, hex(0xA03A5A)},
                          {horizon, hex(0xFF9A58)}},
                         v);
                // Warmth gathers around the sun.
                const float near = std::exp(-(u * u) / (2.0f * 70.0f * 70.0f)) * smoothstep(-30.0f, horizon, v);
                // near is a Gaussian across u (sigma 70) times a rise from v = -30 to the
                // waterline; at u = 0 on the horizon it is 1, which adds 0.8 of the warm colour.
                c = c + hex(0x7A3020) * (near * 0.8f);
            } else {
                // Water: dark, with the sky's colour in long ripples.
                const float depth = (v - horizon) / (128.0f - horizon);
                const float ripple =
                    0.5f + 0.5f * std::sin(v * 1.7f + 3.0f * gradientNoise({u * 0.03f, v * 0.2f, 0.5f}, 91));
                // depth is 0 at the waterline and 1 at v = 128 (v = 99 gives 0.5). The square root
                // pulls the dark colour in quickly: depth 0.25 is already halfway.
                c = mix(hex(0x3A1530), hex(0x080614), std::sqrt(depth));
                // The ripples fade out as depth approaches 1.
                c = c + hex(0x301020) * (ripple * (1.0f - depth) * 0.5f);
            }
            image.at(x, y) = {c.r, c.g, c.b, 1.0f};
        }

    // Stars, thinning out towards the glow.
    Rng rng(0xD0A7);
    Mask stars(256, 256);
    for (int i = 0; i < 90; ++i) {
        // y is in pixels, from 2 to 158 (128 + 70 - 40).
        const float x = rng.range(2.0f, 254.0f), y = rng.range(2.0f, 128.0f + horizon - 40.0f);
        // Stars fade out between design v -60 and v 40, so none sit in the glow above the sun.
        const float fade = 1.0f - smoothstep(-60.0f, horizon - 30.0f, space.toDesignV(y));
        const float b = rng.uniform();
        // The disc centre is offset by 128 in a space with no squeeze. b squared keeps most radii
        // near the 0.5 minimum, with the largest at 1.1.
        const Mask one = rasterize(DesignSpace{256, 256, 1.0f}, disc({x - 128.0f, y - 128.0f}, 0.5f + 0.6f * b * b));
        // maxWith keeps overlapping stars from adding up past the brighter one.
        stars.maxWith(one.blurred(0.0f).scale(fade * (0.35f + 0.65f * b)));
    }
    addLight(image, stars, hex(0xFFF4E8), 1.0f);
    addGlow(image, stars, 1.5f, hex(0x9FB8FF), 0.6f);

    // The sun on the waterline and its broken reflection.
    const Mask sun = rasterize(space, cut(disc({0.0f, horizon}, 34.0f), box(-200.0f, horizon, 200.0f, 200.0f)));
    // A wide glow and a tight one around the half disc of the sun.
    addGlow(image, sun, 22.0f, hex(0xFF7A40), 1.1f);
    addGlow(image, sun, 6.0f, hex(0xFFB060), 0.6f);
    paint(image, sun, verticalRamp(128.0f + horizon - 34.0f, hex(0xFFF6D0), 128.0f + horizon, hex(0xFFB24A)));
    Mask reflection(256, 256);
    for (int y = 0; y < 256; ++y) {
        const float v = space.toDesignV(static_cast<float>(y) + 0.5f);
        // The reflection starts one unit below the waterline.
        if (v < horizon + 1.0f)
            continue;
        const float below = v - horizon;
        // The half width narrows from 30 at the waterline to 0 at 70 below, with noise breaking up
        // its edge.
        const float halfWidth = 30.0f * (1.0f - below / 70.0f) + 4.0f * gradientNoise({below * 0.4f, 0.3f, 0.7f}, 92);
        // Bands three units tall alternate between full strength and 0.35: below 0 to 3 is full, 3
        // to 6 is dim.
        const float on = (static_cast<int>(below / 3.0f) % 2 == 0) ? 1.0f : 0.35f;
        for (int x = 0; x < 256; ++x) {
            const float u = std::fabs(space.toDesignU(static_cast<float>(x) + 0.5f));
            // clamp01(halfWidth - u) gives a one-unit soft edge. The last factor reaches zero at
            // 58 below and turns negative past it.
            reflection.at(x, y) = clamp01(halfWidth - u) * on * (1.0f - below / 58.0f);
        }
    }
    // Clamping removes the negative values from rows more than 58 below the waterline.
    reflection.clamp();
    addLight(image, reflection.blurred(0.7f), hex(0xFFA050), 0.75f);
    // A thin bright line just over one unit tall, straddling the horizon.
    const Mask waterline = rasterize(space, box(-170.0f, horizon - 0.5f, 170.0f, horizon + 0.6f));
    addLight(image, waterline, hex(0xFFC080), 0.5f);

    // The farewell.
    Mask thanks(256, 256);
    // The text is centred at pixel row 58 (128 - 70).
    text.drawCentered(thanks, TextStyle{FontId::Script, 24.0f, kCardSqueeze, 0.5f}, "thanks for watching", 128.0f,
                      128.0f - 70.0f);
    LetteringLook thanksLook;
    thanksLook.fill = [](float, float) { return hex(0xE8DCFF); };
    thanksLook.rimRadius = 0.0f;
    thanksLook.halo = hex(0x8060FF);
    thanksLook.haloSigma = 4.0f;
    thanksLook.haloStrength = 0.9f;
    thanksLook.haloMaxAlpha = 0.5f;
    dressLettering(image, thanks, thanksLook);

    Mask title(256, 256);
    TextStyle titleStyle{FontId::DisplayDemi, 36.0f, kCardSqueeze, 0.0f};
    // Scales the size so the title measures 200 wide, provided its width grows in proportion to
    // its size. For example, a width of 240 at size 36 gives size 30.
    titleStyle.size *= 200.0f / text.measure(titleStyle, "dawnSequence");
    text.drawCentered(title, titleStyle, "dawnSequence", 128.0f, 128.0f - 22.0f);
    LetteringLook titleLook;
    titleLook.fill = verticalRamp(128.0f - 50.0f, hex(0xFFFFFF), 128.0f - 22.0f, hex(0xFFC27A));
    titleLook.rim = hex(0x100818);
    titleLook.rimRadius = 2.0f;
    titleLook.rimAlpha = 0.7f;
    titleLook.halo = hex(0xFF6A70);
    titleLook.haloSigma = 7.0f;
    titleLook.haloStrength = 1.0f;
    titleLook.haloMaxAlpha = 0.55f;
    dressLettering(image, title, titleLook);

    Mask makers(256, 256);
    text.drawCentered(makers, TextStyle{FontId::SansCondensedBold, 15.0f, kCardSqueeze, 6.0f}, "quorvanex", 128.0f,
                      128.0f + 4.0f);
    LetteringLook makersLook;
    makersLook.fill = [](float, float) { return hex(0xBFE9FF); };
    makersLook.rimRadius = 1.2f;
    makersLook.rim = hex(0x100818);
    makersLook.rimAlpha = 0.6f;
    makersLook.halo = palette::cyan;
    makersLook.haloSigma = 3.0f;
    makersLook.haloMaxAlpha = 0.35f;
    dressLettering(image, makers, makersLook);

    Mask end(256, 256);
    // Centred at pixel row 237 (128 + 70 + 39).
    text.drawCentered(end, TextStyle{FontId::SerifBold, 13.0f, kCardSqueeze, 5.0f}, "THE END", 128.0f,
                      128.0f + horizon + 39.0f);
    LetteringLook endLook;
    endLook.fill = [](float, float) { return hex(0xFFD9A8); };
    endLook.rimRadius = 0.0f;
    endLook.halo = hex(0xFF8040);
    endLook.haloSigma = 3.0f;
    endLook.haloMaxAlpha = 0.4f;
    dressLettering(image, end, endLook);
    return image;
}

} // namespace artgen
