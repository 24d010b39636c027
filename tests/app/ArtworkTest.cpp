#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "image/Image.h"

// What the show's pictures must be like to work on screen, checked on the embedded bytes.

namespace {

struct ImageDeleter {
    void operator()(Image* image) const { imageFree(image); }
};
using ImageHandle = std::unique_ptr<Image, ImageDeleter>;

struct Channels {
    int r, g, b, a;
};

Channels texel(const Image& image, int x, int y)
{
    const std::uint32_t word = image.pixels[y * image.width + x];
    return {static_cast<int>(word & 0xFF), static_cast<int>((word >> 8) & 0xFF), static_cast<int>((word >> 16) & 0xFF),
            static_cast<int>(word >> 24)};
}

// The card picture is stretched 5.6 by 4.4; in these units a circle on the picture is round on screen.
constexpr double kCardSqueeze = 4.4 / 5.6;

} // namespace

// 149 lies over the turning spheres for seventeen seconds: its gilded ring stays solid,
// while the field around it must let the spheres and cones show through.
TEST(Artwork, ChapterCardKeepsItsRingSolidAndOnlyVeilsTheField)
{
    ImageHandle card(imageFromTgaResource(149));
    ASSERT_NE(card, nullptr);
    const double centre = card->width / 2.0;

    int ringTexels = 0, solidRing = 0;
    for (int step = 0; step < 360; ++step) {
        const double angle = step * M_PI / 180.0;
        const int x = static_cast<int>(centre + 73.0 * std::cos(angle) * kCardSqueeze);
        const int y = static_cast<int>(centre + 73.0 * std::sin(angle));
        ++ringTexels;
        solidRing += texel(*card, x, y).a == 255 ? 1 : 0;
    }
    EXPECT_EQ(solidRing, ringTexels);

    // Outside the ring's setting: lettering and corner marks are solid, the rest a veil of 0.3 at most.
    int field = 0, veiled = 0;
    for (int y = 0; y < card->height; ++y)
        for (int x = 0; x < card->width; ++x) {
            const double u = (x + 0.5 - centre) / kCardSqueeze, v = y + 0.5 - centre;
            if (std::hypot(u, v) < 100.0)
                continue;
            ++field;
            veiled += texel(*card, x, y).a <= 77 ? 1 : 0;
        }
    EXPECT_GT(veiled, field * 0.85) << veiled << " of " << field << " field texels at alpha 0.3 or less";
}

// From 65 s nothing clears the screen and 141's colours, dimmed by the light, pile up into
// the sky of everything that follows: no green-led texel and no pale one may feed that pile.
TEST(Artwork, StarGradientIsSaturatedAndNeverGreenLed)
{
    ImageHandle gradient(imageFromTgaResource(141));
    ASSERT_NE(gradient, nullptr);
    int greenLed = 0, pale = 0;
    for (int y = 0; y < gradient->height; ++y)
        for (int x = 0; x < gradient->width; ++x) {
            const Channels c = texel(*gradient, x, y);
            const int strongest = std::max({c.r, c.g, c.b});
            const int weakest = std::min({c.r, c.g, c.b});
            greenLed += c.g >= std::max(c.r, c.b) ? 1 : 0;
            pale += weakest > strongest / 2 ? 1 : 0;
        }
    EXPECT_EQ(greenLed, 0);
    EXPECT_EQ(pale, 0);
}
