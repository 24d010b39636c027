// 143: the window icon. The title card's striped sun rising over a dark sea,
// on a rounded tile of dawn sky; bold shapes so it still reads at 16 pixels.
#include "Paint.h"
#include "Pictures.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Image makeProgramIcon(TextRenderer&)
{
    const int size = 64;
    const DesignSpace space{size, size, 1.0f};
    Image image(size, size);

    auto roundedTile = [](float u, float v) {
        const float half = 30.5f, radius = 11.0f;
        const float du = std::max(std::fabs(u) - (half - radius), 0.0f);
        const float dv = std::max(std::fabs(v) - (half - radius), 0.0f);
        return du * du + dv * dv <= radius * radius;
    };
    const Mask tile = rasterize(space, roundedTile, 8);
    const float horizon = 8.0f;
    paint(image, tile, [&](float, float y) {
        const float v = space.toDesignV(y);
        if (v > horizon)
            return mix(hex(0x2A1240), hex(0x0C0820), clamp01((v - horizon) / 22.0f));
        return ramp({{-30.0f, hex(0x1A1450)}, {-12.0f, hex(0x5A2070)}, {2.0f, hex(0xD04A6A)}, {horizon, hex(0xFF9A50)}},
                    v);
    });

    auto slices = [=](float, float v) {
        if (v >= horizon)
            return true;
        for (int i = 0; i < 3; ++i) {
            const float bottom = horizon - 2.5f - static_cast<float>(i) * 5.0f;
            const float gap = 2.2f - static_cast<float>(i) * 0.5f;
            if (v <= bottom && v > bottom - gap)
                return true;
        }
        return false;
    };
    const Mask sun = rasterize(space, cut(disc({0.0f, horizon}, 19.0f), slices), 8);
    glow(image, sun, 3.0f, hex(0xFF8040), 1.0f, 0.6f);
    paint(image, sun, verticalRamp(32.0f + horizon - 19.0f, hex(0xFFF2B0), 32.0f + horizon,
                                   hex(0xFF7A3A)));
    // Light on the water.
    const Mask glint = rasterize(space, unite({box(-14.0f, horizon + 3.0f, 14.0f, horizon + 4.5f),
                                               box(-9.0f, horizon + 8.0f, 9.0f, horizon + 9.5f),
                                               box(-5.0f, horizon + 13.0f, 5.0f, horizon + 14.2f)}),
                                 8);
    paint(image, glint, hex(0xFFB060), 0.8f);
    // Keep everything inside the tile.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Rgba& p = image.at(x, y);
            const float k = tile.at(x, y) / std::max(p.a, 1e-6f);
            if (k < 1.0f)
                p = {p.r * k, p.g * k, p.b * k, p.a * k};
        }
    return image;
}

} // namespace artgen
