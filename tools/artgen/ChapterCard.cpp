// 149: laid over the whole view after the white flash, for seventeen seconds,
// while the small sphere turns between the cone tips behind it. A gilded ring
// frames that sphere like a jewel in a setting and the chapter's name sits in
// the bands above and below; those are solid. Everything else is a thin veil
// (at most kVeil of alpha), so the turning sky and the cones read through it.
#include "Lettering.h"
#include "Pictures.h"
#include "Shapes.h"

#include <cmath>
#include <numbers>

namespace artgen {

namespace {

constexpr float kVeil = 0.3f;

// An L-shaped corner mark; sx, sy (+1 or -1) say which way its arms point.
Region cornerMark(Point corner, float sx, float sy, float arm, float thickness)
{
    const float u0 = corner.u, v0 = corner.v;
    return unite({box(std::min(u0, u0 + sx * arm), std::min(v0, v0 + sy * thickness), std::max(u0, u0 + sx * arm),
                      std::max(v0, v0 + sy * thickness)),
                  box(std::min(u0, u0 + sx * thickness), std::min(v0, v0 + sy * arm), std::max(u0, u0 + sx * thickness),
                      std::max(v0, v0 + sy * arm))});
}

} // namespace

Image makeChapterCard(TextRenderer& text)
{
    const DesignSpace space{256, 256, kCardSqueeze};
    const float pi = std::numbers::pi_v<float>;
    Image image(256, 256);

    // Dusk vignette, clear in the middle, a veil at the corners.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const float u = space.toDesignU(static_cast<float>(x) + 0.5f);
            const float v = space.toDesignV(static_cast<float>(y) + 0.5f);
            const float r = std::sqrt((u / 158.0f) * (u / 158.0f) + (v / 124.0f) * (v / 124.0f));
            const float alpha = 0.16f * smoothstep(0.58f, 1.1f, r);
            const Rgb tone = mix(hex(0x1A0C38), hex(0x3A0F30), clamp01(v / 128.0f * 0.5f + 0.5f));
            image.blendOver(x, y, tone, alpha);
        }

    // Rays behind the ring, kept off the lettering above and below.
    const Point centre{0.0f, 0.0f};
    Mask rays = rasterize(space, spokes(centre, 28, 86.0f, 150.0f, 0.045f, pi / 28.0f));
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const float u = space.toDesignU(static_cast<float>(x) + 0.5f);
            const float v = space.toDesignV(static_cast<float>(y) + 0.5f);
            const float r = std::sqrt(u * u + v * v);
            const float upright = std::fabs(v) / std::max(r, 1.0f);
            rays.at(x, y) *= (1.0f - smoothstep(0.55f, 0.75f, upright)) * (1.0f - smoothstep(100.0f, 150.0f, r));
        }
    paint(image, rays, hex(0xFFB45A), 0.16f);

    // The setting: a broad gold band, a hairline, and a bezel of ticks.
    const Mask band = rasterize(space, ring(centre, 71.0f, 75.0f));
    const Mask hairline = rasterize(space, ring(centre, 79.0f, 80.2f));
    Mask ticks = rasterize(space, cut(spokes(centre, 60, 82.0f, 87.0f, 0.02f, 0.0f), disc(centre, 0.0f)));
    ticks.maxWith(rasterize(space, spokes(centre, 12, 82.0f, 92.0f, 0.05f, 0.0f)));
    Mask setting = band;
    setting.maxWith(hairline).maxWith(ticks);
    glow(image, setting, 4.0f, hex(0xFF7A3A), 1.2f, kVeil);
    paint(image, band.grown(1.2f), hex(0x2A0E20), 0.8f);
    paint(image, setting, [&](float x, float y) {
        const float u = space.toDesignU(x), v = space.toDesignV(y);
        // Lit from the top left, like polished metal.
        const float light = clamp01(0.5f - 0.5f * (u * 0.6f + v * 0.8f) / 80.0f);
        return mix(hex(0xC0702A), hex(0xFFF0B8), light);
    });

    // Corner marks.
    const Mask corners = rasterize(space, unite({cornerMark({-147.0f, -112.0f}, 1, 1, 24.0f, 2.2f),
                                                 cornerMark({147.0f, -112.0f}, -1, 1, 24.0f, 2.2f),
                                                 cornerMark({-147.0f, 112.0f}, 1, -1, 24.0f, 2.2f),
                                                 cornerMark({147.0f, 112.0f}, -1, -1, 24.0f, 2.2f)}));
    glow(image, corners, 2.5f, hex(0xFF9A4A), 1.0f, kVeil);
    paint(image, corners, hex(0xFFD890));

    // Lettering: the show's name above, the chapter below.
    Mask title(256, 256);
    const TextStyle titleStyle{FontId::DisplayDemi, 22.0f, kCardSqueeze, 1.5f};
    text.drawCentered(title, titleStyle, "dawnSequence", 128.0f, 128.0f - 95.0f);
    LetteringLook titleLook;
    titleLook.fill = verticalRamp(128.0f - 112.0f, hex(0xFFFFFF), 128.0f - 95.0f, hex(0xFFD27A));
    titleLook.rim = hex(0x12061E);
    titleLook.rimRadius = 1.8f;
    titleLook.halo = hex(0xFF7050);
    titleLook.haloSigma = 4.0f;
    titleLook.haloMaxAlpha = kVeil;
    dressLettering(image, title, titleLook);

    Mask chapter(256, 256);
    const TextStyle chapterStyle{FontId::Script, 19.0f, kCardSqueeze, 0.8f};
    text.drawCentered(chapter, chapterStyle, "chapter one \xC2\xB7 first light", 128.0f, 128.0f + 109.0f);
    LetteringLook chapterLook;
    chapterLook.fill = [](float, float) { return hex(0xFFD6E2); };
    chapterLook.rim = hex(0x12061E);
    chapterLook.rimRadius = 1.4f;
    chapterLook.halo = hex(0xD04080);
    chapterLook.haloSigma = 3.0f;
    chapterLook.haloMaxAlpha = kVeil;
    dressLettering(image, chapter, chapterLook);
    return image;
}

} // namespace artgen
