// 143: the window icon. The title card's striped sun rising over a dark sea,
// on a rounded tile of dawn sky; bold shapes so it still reads at 16 pixels.
// Drawn on a 64-unit grid and scaled, so the desktop icons at 128 and 256
// pixels are the same design, only sharper.
#include "Paint.h"
#include "Pictures.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Image makeProgramIconAt(int size)
{
    const float k = static_cast<float>(size) / 64.0f; // pixels per design unit
    const DesignSpace space{size, size, 1.0f};
    Image image(size, size);

    auto roundedTile = [k](float u, float v) {
        const float half = 30.5f * k, radius = 11.0f * k;
        const float du = std::max(std::fabs(u) - (half - radius), 0.0f);
        const float dv = std::max(std::fabs(v) - (half - radius), 0.0f);
        return du * du + dv * dv <= radius * radius;
    };
    const Mask tile = rasterize(space, roundedTile, 8);
    const float horizon = 8.0f * k;
    paint(image, tile, [&](float, float y) {
        const float v = space.toDesignV(y);
        if (v > horizon)
            return mix(hex(0x2A1240), hex(0x0C0820), clamp01((v - horizon) / (22.0f * k)));
        return ramp({{-30.0f * k, hex(0x1A1450)},
                     {-12.0f * k, hex(0x5A2070)},
                     {2.0f * k, hex(0xD04A6A)},
                     {horizon, hex(0xFF9A50)}},
                    v);
    });

    auto slices = [=](float, float v) {
        if (v >= horizon)
            return true;
        for (int i = 0; i < 3; ++i) {
            const float bottom = horizon - (2.5f + static_cast<float>(i) * 5.0f) * k;
            const float gap = (2.2f - static_cast<float>(i) * 0.5f) * k;
            if (v <= bottom && v > bottom - gap)
                return true;
        }
        return false;
    };
    const Mask sun = rasterize(space, cut(disc({0.0f, horizon}, 19.0f * k), slices), 8);
    glow(image, sun, 3.0f * k, hex(0xFF8040), 1.0f, 0.6f);
    const float centre = static_cast<float>(size) * 0.5f;
    paint(image, sun, verticalRamp(centre + horizon - 19.0f * k, hex(0xFFF2B0), centre + horizon, hex(0xFF7A3A)));
    // Light on the water.
    const Mask glint = rasterize(space,
                                 unite({box(-14.0f * k, horizon + 3.0f * k, 14.0f * k, horizon + 4.5f * k),
                                        box(-9.0f * k, horizon + 8.0f * k, 9.0f * k, horizon + 9.5f * k),
                                        box(-5.0f * k, horizon + 13.0f * k, 5.0f * k, horizon + 14.2f * k)}),
                                 8);
    paint(image, glint, hex(0xFFB060), 0.8f);
    // Keep everything inside the tile.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Rgba& p = image.at(x, y);
            const float cover = tile.at(x, y) / std::max(p.a, 1e-6f);
            if (cover < 1.0f)
                p = {p.r * cover, p.g * cover, p.b * cover, p.a * cover};
        }
    return image;
}

Image makeProgramIcon(TextRenderer&)
{
    return makeProgramIconAt(64);
}

} // namespace artgen
