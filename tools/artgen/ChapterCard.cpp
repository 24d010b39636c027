// 149: laid over the whole view after the white flash, for seventeen seconds,
// while the small sphere turns between the cone tips and the sky turns behind.
// Those carry the scene, so the card only signs it: a gilded corner mark in the
// top left with a small title beside it, and nothing else. The rest of the
// card is fully transparent.
#include "Lettering.h"
#include "Pictures.h"
#include "Shapes.h"

#include <algorithm>

namespace artgen {

namespace {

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
    Image image(256, 256);

    // The corner mark, just inside the top left of the view (the card overfills it slightly).
    const Point corner{-150.0f, -116.0f};
    const Mask mark = rasterize(space, cornerMark(corner, 1, 1, 30.0f, 2.6f));
    glow(image, mark, 2.5f, hex(0xFF9A4A), 1.0f, 0.35f);
    paint(image, mark, hex(0xFFD890));

    // The title beside it: the show's name, and the chapter beneath in the script face.
    const float left = space.toPixelX(corner.u + 12.0f);
    Mask title(256, 256);
    const TextStyle titleStyle{FontId::DisplayDemi, 17.0f, kCardSqueeze, 1.0f};
    const float titleBaseline = space.toPixelY(corner.v + 19.0f);
    text.draw(title, titleStyle, "dawnSequence", left, titleBaseline);
    LetteringLook titleLook;
    titleLook.fill = verticalRamp(titleBaseline - 13.0f, hex(0xFFFFFF), titleBaseline, hex(0xFFD27A));
    titleLook.rim = hex(0x12061E);
    titleLook.rimRadius = 1.5f;
    titleLook.rimAlpha = 0.85f;
    titleLook.halo = hex(0xFF7050);
    titleLook.haloSigma = 3.0f;
    titleLook.haloMaxAlpha = 0.3f;
    dressLettering(image, title, titleLook);

    Mask chapter(256, 256);
    const TextStyle chapterStyle{FontId::Script, 14.0f, kCardSqueeze, 0.6f};
    text.draw(chapter, chapterStyle, "chapter one \xC2\xB7 first light", left, titleBaseline + 16.0f);
    LetteringLook chapterLook;
    chapterLook.fill = [](float, float) { return hex(0xFFD6E2); };
    chapterLook.rim = hex(0x12061E);
    chapterLook.rimRadius = 1.2f;
    chapterLook.rimAlpha = 0.85f;
    chapterLook.halo = hex(0xD04080);
    chapterLook.haloSigma = 2.5f;
    chapterLook.haloMaxAlpha = 0.3f;
    dressLettering(image, chapter, chapterLook);
    return image;
}

} // namespace artgen
