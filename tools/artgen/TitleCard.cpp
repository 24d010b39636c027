// 136: the opening title. A striped sun rising behind the show's name, the
// makers' name beneath. It turns on the card over black and may meet an alpha
// test at 0.3, so everything that must read is solid and only the halos are faint.
#include "Lettering.h"
#include "Noise.h"
#include "Pictures.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace artgen {

namespace {

    // Four-pointed sparkle: two thin crossed diamonds.
    Region sparkle(Point centre, float length, float width)
    {
        return unite({polygon({{centre.u - length, centre.v},
                               {centre.u, centre.v - width},
                               {centre.u + length, centre.v},
                               {centre.u, centre.v + width}}),
                      polygon({{centre.u, centre.v - length},
                               {centre.u + width, centre.v},
                               {centre.u, centre.v + length},
                               {centre.u - width, centre.v}})});
    }

} // namespace

Image makeTitleCard(TextRenderer& text)
{
    const DesignSpace space{256, 256, kCardSqueeze};
    Image image(256, 256);

    // The sun: a disc whose lower half is sliced by widening gaps. From 15.5 to 18.5 s the
    // card comes so close that the view holds only the middle thirty or so rows of the
    // picture, each row a tenth of the screen high: the slats are then what the viewer
    // sees. So the gaps are whole texel rows (their edges stay one texel soft, not two),
    // and each slat is shaded as a band of its own, light at its top and deeper at its
    // bottom, so that the close-up shows clean gradient bands rather than a blur.
    const float horizonV = 22.0f;
    const Point sunCentre{0.0f, horizonV};
    const float sunRadius = 82.0f;
    struct Gap {
        float bottom; // row edge below the gap
        float rows;   // its height in whole rows
    };
    // Gaps widen towards the horizon, as if the sun were sinking through blinds.
    const Gap gaps[] = {{17.0f, 5.0f}, {7.0f, 4.0f}, {-3.0f, 3.0f}, {-13.0f, 3.0f}, {-23.0f, 2.0f}, {-33.0f, 1.0f}};
    auto slices = [=](float, float v) {
        const float row = std::floor(v) + 0.5f; // every sample of a row decides alike
        if (row >= horizonV - 1.0f)
            return true;
        for (const Gap& gap : gaps)
            if (row < gap.bottom && row > gap.bottom - gap.rows)
                return true;
        return false;
    };
    // Shading across a slat: lit at its top edge, deep at its bottom edge, so the soft
    // edge that magnification gives a slat's foot blends into its own gradient.
    auto slatShade = [=](float v) {
        float top = gaps[std::size(gaps) - 1].bottom;
        float bottom = horizonV - 1.0f;
        if (v < top)
            return 1.0f;
        for (const Gap& gap : gaps)
            if (v < gap.bottom - gap.rows) {
                bottom = gap.bottom - gap.rows;
            } else if (v >= gap.bottom) {
                top = std::max(top, gap.bottom);
            }
        return mixf(1.2f, 0.55f, clamp01((v - top) / std::max(bottom - top, 1.0f)));
    };
    const Mask sun = rasterize(space, cut(disc(sunCentre, sunRadius), slices));
    const Mask sunHalo = rasterize(space, cut(disc(sunCentre, sunRadius + 6.0f), box(-200, horizonV, 200, 200)));
    glow(image, sunHalo, 16.0f, palette::coral, 0.9f, 0.28f);
    paint(image, sun, [&](float, float y) {
        const float v = space.toDesignV(y);
        const Rgb c = ramp({{-60.0f, hex(0xFFF1B0)},
                            {-30.0f, hex(0xFFC94A)},
                            {0.0f, hex(0xFF8A3D)},
                            {14.0f, hex(0xF0457A)},
                            {22.0f, hex(0xC03088)}},
                           v);
        const float shade = slatShade(v);
        // Lighten towards white rather than clip where the shade goes above 1.
        return shade > 1.0f ? mix(c, hex(0xFFF6E0), (shade - 1.0f) * 2.0f) : c * shade;
    });

    // Horizon: a hairline that thins out towards both ends.
    Mask horizon = rasterize(space, box(-165.0f, horizonV - 0.9f, 165.0f, horizonV + 0.9f));
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const float u = std::fabs(space.toDesignU(static_cast<float>(x) + 0.5f));
            horizon.at(x, y) *= 1.0f - smoothstep(60.0f, 150.0f, u);
        }
    glow(image, horizon, 3.0f, palette::rose, 1.5f, 0.3f);
    paint(image, horizon, hex(0xFFD9A0));

    // Title: "dawn" in sunlight gold, "Sequence" in morning white.
    TextStyle titleStyle{FontId::DisplayDemi, 40.0f, kCardSqueeze, -0.5f};
    titleStyle.size *= 232.0f / text.measure(titleStyle, "dawnSequence");
    const float titleWidth = text.measure(titleStyle, "dawnSequence");
    const float titleLeft = 128.0f - titleWidth * 0.5f;
    const float splitX = titleLeft + text.measure(titleStyle, "dawn") + titleStyle.tracking * kCardSqueeze * 0.5f;
    const float baseline = 128.0f + horizonV + 44.0f;
    Mask title(256, 256);
    text.draw(title, titleStyle, "dawnSequence", titleLeft, baseline);
    LetteringLook look;
    look.fill = [&](float x, float y) {
        const float k = clamp01((y - (baseline - 34.0f)) / 34.0f);
        return x < splitX ? mix(hex(0xFFE58A), hex(0xFFA53A), k) : mix(hex(0xFFFFFF), hex(0xFFD7E4), k);
    };
    look.rim = hex(0x1A0B33);
    look.rimRadius = 2.6f;
    look.rimAlpha = 1.0f;
    look.halo = palette::rose;
    look.haloSigma = 5.0f;
    look.haloStrength = 0.8f;
    look.haloMaxAlpha = 0.28f;
    dressLettering(image, title, look);

    // Makers, letter-spaced between two short rules.
    TextStyle makerStyle{FontId::SansCondensedBold, 17.0f, kCardSqueeze, 5.0f};
    const float makerBaseline = baseline + 30.0f;
    Mask makers(256, 256);
    text.drawCentered(makers, makerStyle, "quorvanex", 128.0f, makerBaseline);
    const float halfWidth = text.measure(makerStyle, "quorvanex") / kCardSqueeze * 0.5f;
    const float ruleV = makerBaseline - 128.0f - 6.0f;
    makers.maxWith(rasterize(space, unite({box(-halfWidth - 46.0f, ruleV - 0.9f, -halfWidth - 10.0f, ruleV + 0.9f),
                                           box(halfWidth + 10.0f, ruleV - 0.9f, halfWidth + 46.0f, ruleV + 0.9f)})));
    LetteringLook makerLook;
    makerLook.fill = [](float, float) { return hex(0xBFE9FF); };
    makerLook.rim = hex(0x0E0A2A);
    makerLook.rimRadius = 1.6f;
    makerLook.halo = palette::cyan;
    makerLook.haloSigma = 4.0f;
    makerLook.haloStrength = 0.6f;
    makerLook.haloMaxAlpha = 0.25f;
    dressLettering(image, makers, makerLook);

    // A few sparkles in the sky around the sun.
    const Point sparkles[] = {{-124.0f, -62.0f},
                              {112.0f, -84.0f},
                              {138.0f, -22.0f},
                              {-96.0f, -100.0f},
                              {-146.0f, -4.0f}};
    const float sizes[] = {9.0f, 11.0f, 6.0f, 6.0f, 5.0f};
    for (int i = 0; i < 5; ++i) {
        const Mask star = rasterize(space, sparkle(sparkles[i], sizes[i], sizes[i] * 0.22f));
        glow(image, star, 3.0f, palette::gold, 1.4f, 0.28f);
        paint(image, star, hex(0xFFF6DC));
    }
    return image;
}

} // namespace artgen
