// 111: the tunnel wall. Mapped once over a 1000-unit tube (t = height / 1000),
// so a texel row is almost eight units long and the viewer sees only the next
// dozen rows. The tube comes towards the viewer at 0.003, then 0.03, then
// 0.06 units a millisecond; speed shows only in the rings of light that rush
// past. The rings stand 30 units apart, so one sweeps past the screen's edges
// every second at 0.03 and every half second at 0.06, on the soundtrack's beat
// (120 beats a minute from 45.5 s): at local time 8000 + 1000 k the tube's
// height at 6 units ahead of the viewer is 754 - 30 k, and at 14000 + 500 k
// it is 154 - 30 k, so the rings sit at heights 4 + 30 k. Every second ring is
// a brighter gate, on the bar.
//
// Across s the wall is twelve panels, one per slice, each a little lighter or
// darker, which shows the turn without radiating spokes. Along t the ride runs
// from night (t = 1, where it starts) through violet and rose to dawn. The two
// stretches that fill the view while the episode cards are added over the tube
// (heights 625-760 and 60-170) are dark, so the cards keep their contrast; the
// last rows (t near 0), seen in the second before the white exit, burn
// gold-white so the walls flare into the white.
#include "Noise.h"
#include "Pictures.h"

#include <cmath>
#include <iterator>

namespace artgen {

namespace {

    constexpr int kSize = 128;
    constexpr int kPanels = 12;
    constexpr float kTubeLength = 1000.0f;
    constexpr float kRingPitch = 30.0f; // units between rings
    constexpr float kRingPhase = 4.0f;  // height of the first ring
    constexpr float kRingSigma = 5.0f;  // half-width of a ring's light, in units

    // The hour along the tube: panel tone and ring light for t (1 = night, 0 = dawn).
    Rgb panelTone(float t)
    {
        return ramp({{0.0f, hex(0xFFE8B0)},
                     {0.06f, hex(0xF0A050)},
                     {0.14f, hex(0xA83C48)},
                     {0.3f, hex(0x5A1E58)},
                     {0.55f, hex(0x2C1A5C)},
                     {0.8f, hex(0x161A4C)},
                     {1.0f, hex(0x0C1436)}},
                    t);
    }

    Rgb ringLight(float t)
    {
        return ramp({{0.0f, hex(0xFFFFFF)},
                     {0.06f, hex(0xFFF0B0)},
                     {0.14f, hex(0xFFB060)},
                     {0.3f, hex(0xFF6A9A)},
                     {0.55f, hex(0xC070FF)},
                     {0.8f, hex(0x6AA8FF)},
                     {1.0f, hex(0x60C8FF)}},
                    t);
    }

    // How much light each stretch of the ride gets: dim by night and under the two
    // episode cards, so that each card and its badge clearly brighten the screen, a
    // little lighter between them, then rising into the flare.
    float lightLevel(float t)
    {
        struct Stop {
            float at, level;
        };
        const Stop stops[] = {{0.0f, 1.0f},   {0.055f, 0.4f}, {0.17f, 0.4f},  {0.22f, 0.6f},  {0.45f, 0.65f},
                              {0.58f, 0.65f}, {0.615f, 0.5f}, {0.775f, 0.5f}, {0.82f, 0.22f}, {1.0f, 0.22f}};
        for (int i = 1; i < static_cast<int>(std::size(stops)); ++i)
            if (t <= stops[i].at)
                return mixf(stops[i - 1].level, stops[i].level,
                            (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
        return stops[std::size(stops) - 1].level;
    }

    // How far the flare of the tube's end has taken hold: 0 until the last rows, 1 at the end.
    float flare(float t)
    {
        return smoothstep(0.06f, 0.0f, t);
    }

    // Light of the rings at a height of the tube: 1 on a ring, falling off to 0 between
    // them; `gate` says whether the nearest ring is one of the brighter gates.
    float ringAt(float height, bool& gate)
    {
        const float k = std::round((height - kRingPhase) / kRingPitch);
        const float offset = height - (kRingPhase + k * kRingPitch);
        gate = static_cast<long>(k) % 2 == 1;
        return std::exp(-0.5f * (offset / kRingSigma) * (offset / kRingSigma));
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
        bool gate = false;
        const float ring = ringAt(t * kTubeLength, gate);
        const float level = lightLevel(t);
        // Under the cards the rings stay, dimmer, so the beat still shows.
        const float ringLevel = level < 0.4f ? 0.35f * level / 0.4f : mixf(0.35f, 1.0f, (level - 0.4f) / 0.6f);
        for (int x = 0; x < kSize; ++x) {
            const float s = (static_cast<float>(x) + 0.5f) / kSize;
            const int panel = static_cast<int>(s * kPanels) % kPanels;
            const float across = s * kPanels - std::floor(s * kPanels); // 0..1 within the panel
            const float edge = std::min(across, 1.0f - across) * (static_cast<float>(kSize) / kPanels); // texels

            // Each panel of each ring section its own shade, so turning and travel both show.
            const int section = static_cast<int>(std::floor((t * kTubeLength - kRingPhase) / kRingPitch));
            const float shade = 0.75f + 0.5f * (static_cast<float>(hash32(panel, section, 111) & 0xFF) / 255.0f);
            const float grain = 0.85f + 0.3f * (fbm(cylinderPoint(s, t, 5.0f, 30.0f), 3, 71) * 0.5f + 0.5f);
            const float seam = clamp01(edge / 1.2f); // dark groove between panels
            Rgb c = tone * (shade * grain * (0.55f + 0.45f * seam) * level);
            // Light strip round the tube; the panel edges stay as small gaps.
            const float strip = ring * (0.75f + 0.25f * seam) * ringLevel;
            c = mix(c, light, strip * 0.85f) + light * (0.25f * strip);
            if (gate)
                c = mix(c, hex(0xFFFFFF), 0.35f * strip) + light * (0.15f * strip);
            // Towards the end the whole wall heats up, rings white-hot and panels gold.
            c = mix(c, mix(mix(hex(0xFFC870), hex(0xFFF4D8), hot), hex(0xFFFFF0), ring), hot * mixf(0.8f, 1.0f, ring));
            image.at(x, y) = {c.r, c.g, c.b, 1.0f};
        }
    }
    return image;
}

} // namespace artgen
