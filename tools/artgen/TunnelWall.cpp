// 111: the tunnel wall. Mapped once over a 1000-unit tube, so a texel row is
// almost eight units long and the viewer sees only the next dozen rows. Speed
// therefore has to come from the rows themselves: every third row is a ring of
// light and every sixth a brighter gate, so the rings rush past when the
// tube leaps forward. Across s the wall is twelve panels, one per slice, each
// a little lighter or darker, which shows the turn without radiating spokes.
// Along t the ride runs from night (t = 1, where it starts) through violet and
// rose to dawn; the last rows (t near 0), which fill the screen in the second
// before the white exit, burn gold-white so the walls flare into the white.
#include "Noise.h"
#include "Pictures.h"

#include <cmath>
#include <iterator>

namespace artgen {

namespace {

constexpr int kSize = 128;
constexpr int kPanels = 12;
constexpr int kRingEvery = 3;
constexpr int kGateEvery = 6;

// The hour along the tube: panel tone and ring light for t (1 = night, 0 = dawn).
Rgb panelTone(float t)
{
    return ramp({{0.0f, hex(0xFFE8B0)}, {0.06f, hex(0xF0A050)}, {0.14f, hex(0xA83C48)}, {0.3f, hex(0x5A1E58)},
                 {0.55f, hex(0x2C1A5C)}, {0.8f, hex(0x161A4C)}, {1.0f, hex(0x0C1436)}},
                t);
}

Rgb ringLight(float t)
{
    return ramp({{0.0f, hex(0xFFFFFF)}, {0.06f, hex(0xFFF0B0)}, {0.14f, hex(0xFFB060)}, {0.3f, hex(0xFF6A9A)},
                 {0.55f, hex(0xC070FF)}, {0.8f, hex(0x6AA8FF)}, {1.0f, hex(0x60C8FF)}},
                t);
}

// How much light each stretch of the ride gets: dim by night, a bright violet stretch
// after the first leap, calmer again before the second, so that the pictures added
// over the tube at each leap still stand out, then rising into the flare.
float lightLevel(float t)
{
    struct Stop {
        float at, level;
    };
    const Stop stops[] = {{0.0f, 1.0f},   {0.3f, 0.75f},  {0.45f, 0.68f}, {0.58f, 0.68f},
                          {0.62f, 1.05f}, {0.72f, 1.05f}, {0.8f, 0.67f},  {1.0f, 0.67f}};
    for (int i = 1; i < static_cast<int>(std::size(stops)); ++i)
        if (t <= stops[i].at)
            return mixf(stops[i - 1].level, stops[i].level, (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
    return stops[std::size(stops) - 1].level;
}

// How far the flare of the tube's end has taken hold: 0 until the last rows, 1 at the end.
float flare(float t)
{
    return smoothstep(0.16f, 0.0f, t);
}

} // namespace

Image makeTunnelWall(TextRenderer&)
{
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        const float t = 1.0f - (static_cast<float>(y) + 0.5f) / kSize;
        const Rgb tone = panelTone(t);
        const Rgb light = ringLight(t);
        const float hot = flare(t);
        const bool ring = y % kRingEvery == 0;
        const bool gate = y % kGateEvery == 0;
        const bool seamRow = y % kRingEvery == kRingEvery - 1;  // the row before a ring: a dark joint that sharpens it
        for (int x = 0; x < kSize; ++x) {
            const float s = (static_cast<float>(x) + 0.5f) / kSize;
            const int panel = static_cast<int>(s * kPanels) % kPanels;
            const float across = s * kPanels - std::floor(s * kPanels);  // 0..1 within the panel
            const float edge = std::min(across, 1.0f - across) * (static_cast<float>(kSize) / kPanels);  // texels

            // Each panel of each ring section its own shade, so turning and travel both show.
            const int section = y / kRingEvery;
            const float shade = 0.75f + 0.5f * (static_cast<float>(hash32(panel, section, 111) & 0xFF) / 255.0f);
            const float grain = 0.85f + 0.3f * (fbm(cylinderPoint(s, t, 5.0f, 30.0f), 3, 71) * 0.5f + 0.5f);
            const float seam = clamp01(edge / 1.2f);  // dark groove between panels
            Rgb c = tone * (shade * grain * (0.55f + 0.45f * seam));
            if (seamRow)
                c = c * 0.45f;
            if (ring) {
                // Light strip round the tube; the panel edges stay as small gaps.
                const float strip = 0.75f + 0.25f * seam;
                c = mix(c, light, strip * 0.85f) + light * (0.25f * strip);
            }
            if (gate)
                c = mix(c, hex(0xFFFFFF), 0.4f) + light * 0.15f;
            c = c * lightLevel(t);
            // Towards the end the whole wall heats up, rings white-hot and panels gold.
            c = mix(c, ring ? hex(0xFFFFF0) : mix(hex(0xFFC870), hex(0xFFF4D8), hot), hot * (ring ? 1.0f : 0.8f));
            image.at(x, y) = {c.r, c.g, c.b, 1.0f};
        }
    }
    return image;
}

} // namespace artgen
