// 144/148 and 145/147: the two flashes inside the tunnel, each a symbol on the
// small square up and right of the centre and a word on the full-view card,
// both added onto black (and the tunnel added over them) for a second and a
// half, just before the ride speeds up. The first says the night is ending
// (a waning moon, "WAKE UP"), the second that the sun is coming ("RISE").
// The card's word stays clear of the top right, where the square lands.
#include "Lettering.h"
#include "Noise.h"
#include "Pictures.h"
#include "Shapes.h"

#include <cmath>
#include <numbers>

namespace artgen {

namespace {

    // Light trails drawn leftwards from the letters, as if they had just shot in.
    Mask trails(const Mask& letters, float decay)
    {
        Mask out(letters.width(), letters.height());
        for (int y = 0; y < letters.height(); ++y) {
            float carry = 0.0f;
            for (int x = letters.width() - 1; x >= 0; --x) {
                carry = std::max(letters.at(x, y), carry * decay);
                out.at(x, y) = carry;
            }
        }
        return out.subtract(letters);
    }

    // Twinkles: small four-pointed stars.
    Region twinkle(Point c, float size)
    {
        return unite(
            {polygon({{c.u - size, c.v}, {c.u, c.v - size * 0.18f}, {c.u + size, c.v}, {c.u, c.v + size * 0.18f}}),
             polygon({{c.u, c.v - size}, {c.u + size * 0.18f, c.v}, {c.u, c.v + size}, {c.u - size * 0.18f, c.v}})});
    }

    struct EpisodeWords {
        const char* numeral;
        const char* headline;
        const char* whisper;
        Rgb core;
        Rgb halo;
        Rgb trail;
    };

    Image makeEpisodeCard(TextRenderer& text, const EpisodeWords& words)
    {
        Image image(256, 256);

        // The episode's number, large and hollow, top left.
        Mask numeral(256, 256);
        text.draw(numeral, TextStyle{FontId::SansBold, 92.0f, kCardSqueeze, -2.0f}, words.numeral, 14.0f, 104.0f);
        Mask hollow = numeral.grown(1.3f);
        hollow.subtract(numeral);
        glow(image, hollow, 4.0f, words.halo, 0.8f, 0.35f);
        paint(image, hollow, mix(words.core, words.halo, 0.4f), 0.75f);

        Mask headline(256, 256);
        TextStyle style{FontId::SansBoldOblique, 60.0f, kCardSqueeze, 1.0f};
        style.size *= 208.0f / text.measure(style, words.headline);
        if (style.size > 78.0f)
            style.size = 78.0f;
        text.drawCentered(headline, style, words.headline, 124.0f, 128.0f + 88.0f);

        const Mask trail = trails(headline, 0.975f);
        Mask trailLines(256, 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                trailLines.at(x, y) = trail.at(x, y) * (0.5f + 0.5f * std::sin(static_cast<float>(y) * 1.9f));
        paint(image, trailLines, words.trail, 0.8f);

        LetteringLook look;
        look.fill = verticalRamp(128.0f + 30.0f, hex(0xFFFFFF), 128.0f + 88.0f, words.core);
        look.rim = words.halo;
        look.rimRadius = 1.5f;
        look.rimAlpha = 0.9f;
        look.halo = words.halo;
        look.haloSigma = 8.0f;
        look.haloStrength = 1.4f;
        look.haloMaxAlpha = 0.7f;
        dressLettering(image, headline, look);

        // A quiet line between the square and the word.
        Mask whisper(256, 256);
        text.draw(whisper, TextStyle{FontId::SerifItalic, 17.0f, kCardSqueeze, 1.0f}, words.whisper, 22.0f,
                  128.0f + 20.0f);
        LetteringLook whisperLook;
        whisperLook.fill = [&](float, float) { return mix(words.core, hex(0xFFFFFF), 0.5f); };
        whisperLook.rimRadius = 0.0f;
        whisperLook.halo = words.halo;
        whisperLook.haloSigma = 3.0f;
        whisperLook.haloMaxAlpha = 0.5f;
        dressLettering(image, whisper, whisperLook);
        return image;
    }

} // namespace

Image makeWakeSymbol(TextRenderer&)
{
    const DesignSpace space{128, 128, 1.0f};
    Image image(128, 128);
    image.fill(Rgb{}, 1.0f);
    // A thin crescent, the last of the night's moon, inside a ring.
    const Mask moon = rasterize(space, cut(disc({-6.0f, 0.0f}, 34.0f), disc({8.0f, -6.0f}, 30.0f)));
    const Mask frame = rasterize(space, ring({0.0f, 0.0f}, 54.0f, 56.0f));
    Mask sparks(128, 128);
    sparks.maxWith(rasterize(space, twinkle({28.0f, 22.0f}, 9.0f)));
    sparks.maxWith(rasterize(space, twinkle({36.0f, -26.0f}, 5.0f)));
    sparks.maxWith(rasterize(space, twinkle({16.0f, 38.0f}, 4.0f)));
    addGlow(image, moon, 8.0f, hex(0x4060FF), 1.2f);
    addGlow(image, frame, 4.0f, hex(0x8040FF), 1.0f);
    addLight(image, frame, hex(0xB0A0FF), 0.9f);
    addLight(image, moon, hex(0xCFF4FF), 1.0f);
    addGlow(image, sparks, 2.0f, hex(0x60D0FF), 1.0f);
    addLight(image, sparks, hex(0xFFFFFF), 1.0f);
    return image;
}

Image makeWakeCard(TextRenderer& text)
{
    return makeEpisodeCard(text,
                           {"01", "WAKE UP", "the night is almost over", hex(0x7FE6FF), hex(0x3050FF), hex(0x3A7AFF)});
}

Image makeRiseSymbol(TextRenderer&)
{
    const float pi = std::numbers::pi_v<float>;
    const DesignSpace space{128, 128, 1.0f};
    Image image(128, 128);
    // The sun: a bright disc and long and short rays turning about it.
    const Mask core = rasterize(space, disc({0.0f, 0.0f}, 22.0f));
    const Mask longRays = rasterize(space, spokes({0.0f, 0.0f}, 8, 28.0f, 58.0f, 0.16f, 0.0f));
    const Mask shortRays = rasterize(space, spokes({0.0f, 0.0f}, 8, 28.0f, 44.0f, 0.16f, pi / 8.0f));
    Mask rays = longRays;
    rays.maxWith(shortRays);
    glow(image, core, 9.0f, hex(0xFF9A40), 1.6f, 0.6f);
    glow(image, rays, 3.0f, hex(0xFF8030), 1.2f, 0.7f);
    paint(image, rays, hex(0xFFC050));
    paint(image, core, verticalRamp(42.0f, hex(0xFFFBE0), 86.0f, hex(0xFFB030)));
    return image;
}

Image makeRiseCard(TextRenderer& text)
{
    return makeEpisodeCard(text, {"02", "RISE", "follow the light", hex(0xFFB040), hex(0xFF4020), hex(0xFF6A30)});
}

} // namespace artgen
