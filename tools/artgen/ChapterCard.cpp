// 149: laid over the whole view after the white flash, for seventeen seconds,
// while the small sphere turns between the cone tips and the sky turns behind.
// Those carry the scene, so the card only signs it: in the top left corner a
// small dark plate with the show's name and the chapter, and a gilded corner
// mark on the plate's corner. The rest of the card is fully transparent.
#include "Paint.h"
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
                      box(std::min(u0, u0 + sx * thickness), std::min(v0, v0 + sy * arm),
                          std::max(u0, u0 + sx * thickness), std::max(v0, v0 + sy * arm))});
    }

    Region roundedBox(float left, float top, float right, float bottom, float r)
    {
        return unite({box(left + r, top, right - r, bottom), box(left, top + r, right, bottom - r),
                      disc({left + r, top + r}, r), disc({right - r, top + r}, r), disc({left + r, bottom - r}, r),
                      disc({right - r, bottom - r}, r)});
    }

} // namespace

Image makeChapterCard(TextRenderer& text)
{
    const DesignSpace space{256, 256, kCardSqueeze};
    Image image(256, 256);

    // Just inside the top left of the view (the card overfills it slightly).
    const Point corner{-150.0f, -116.0f};
    const TextStyle titleStyle{FontId::DisplayDemi, 20.0f, kCardSqueeze, 1.0f};
    const TextStyle chapterStyle{FontId::Script, 16.0f, kCardSqueeze, 0.6f};
    const float left = space.toPixelX(corner.u + 10.0f);
    const float titleBaseline = space.toPixelY(corner.v + 21.0f);
    const float chapterBaseline = titleBaseline + 17.0f;
    const float titleWidth = text.measure(titleStyle, "dawnSequence") / kCardSqueeze;

    // The plate, in design units: from the corner to just past the title.
    const float plateRight = corner.u + 10.0f + titleWidth + 9.0f;
    const float plateBottom = corner.v + 46.0f;
    const Mask plate = rasterize(space, roundedBox(corner.u, corner.v, plateRight, plateBottom, 5.0f));
    paint(image, plate,
          verticalRamp(space.toPixelY(corner.v), hex(0x1A1036), space.toPixelY(plateBottom), hex(0x0C0820)));

    const Mask mark = rasterize(space, cornerMark({corner.u - 4.0f, corner.v - 4.0f}, 1, 1, 30.0f, 3.0f));
    paint(image, mark,
          verticalRamp(space.toPixelY(corner.v - 4.0f), hex(0xFFE8B0), space.toPixelY(corner.v + 26.0f),
                       hex(0xFFB060)));

    Mask title(256, 256);
    text.draw(title, titleStyle, "dawnSequence", left, titleBaseline);
    paint(image, title, verticalRamp(titleBaseline - 15.0f, hex(0xFFFFFF), titleBaseline, hex(0xFFD27A)));

    Mask chapter(256, 256);
    text.draw(chapter, chapterStyle, "chapter one", left, chapterBaseline);
    paint(image, chapter, hex(0xFFC6DA));
    return image;
}

} // namespace artgen
