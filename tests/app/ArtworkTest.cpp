#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "image/Image.h"

// What the show's pictures must be like to work on screen, checked on the embedded bytes.
// Rows are as the picture is stored and uploaded: row 0 is the bottom (texture t near 0).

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

int luminance(const Channels& c)
{
    return (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
}

// The average colour of the rows whose texture t lies in [from, to).
struct Average {
    double r = 0, g = 0, b = 0;
};

Average averageOfRows(const Image& image, double from, double to)
{
    Average sum;
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        const double t = (y + 0.5) / image.height;
        if (t < from || t >= to)
            continue;
        for (int x = 0; x < image.width; ++x) {
            const Channels c = texel(image, x, y);
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
            ++count;
        }
    }
    return {sum.r / count, sum.g / count, sum.b / count};
}

// The card picture is stretched 5.6 by 4.4; in these units a circle on the picture is round on screen.
constexpr double kCardSqueeze = 4.4 / 5.6;

// The credit panels as the Text scene lays them out: picture, centre of its 6 x 6 panel at
// depth -10, in display order, one a second from 71 s.
struct CreditPanel {
    int id;
    double centreX, centreY;
};
constexpr CreditPanel kCreditPanels[] = {{103, 2.5, 2}, {104, -3, -2}, {117, -3, 2}, {101, 3, -2},
                                         {105, 3, 2},   {146, -3, 1},  {139, 3, -1}};
// The screen at depth -10 under the scenes' 45-degree, 4:3 projection.
constexpr double kScreenHalfWidth = 10 * 0.41421356 * 4 / 3, kScreenHalfHeight = 10 * 0.41421356;

// Lettering: the bright texels of a credit panel.
bool isLettering(const Channels& c)
{
    return c.a > 0 && std::max({c.r, c.g, c.b}) >= 150;
}

struct ScreenPoint {
    double x, y;
};

ScreenPoint onScreen(const CreditPanel& panel, int x, int y, int size)
{
    return {panel.centreX - 3 + 6.0 * (x + 0.5) / size, panel.centreY - 3 + 6.0 * (y + 0.5) / size};
}

} // namespace

// 149 lies over the turning sky, the cones and the small sphere for seventeen seconds: it is
// a signature, not a frame. The middle of the view, where the sphere turns (about 67 texels
// across its radius), and the band of the cones across the whole width stay fully clear, and
// all but a small corner of the card lets the scene through untouched.
TEST(Artwork, ChapterCardLeavesTheSceneClear)
{
    ImageHandle card(imageFromTgaResource(149));
    ASSERT_NE(card, nullptr);
    const double centre = card->width / 2.0;
    int clear = 0, coveredInMiddle = 0;
    for (int y = 0; y < card->height; ++y)
        for (int x = 0; x < card->width; ++x) {
            const int alpha = texel(*card, x, y).a;
            clear += alpha == 0 ? 1 : 0;
            const double u = (x + 0.5 - centre) / kCardSqueeze, v = y + 0.5 - centre;
            if (std::hypot(u, v) < 70.0 || std::fabs(v) < 25.0)
                coveredInMiddle += alpha > 0 ? 1 : 0;
        }
    EXPECT_EQ(coveredInMiddle, 0);
    EXPECT_GT(clear, card->width * card->height * 17 / 20) << clear << " clear texels";
}

// The small sphere and the cones wrap 138 once around: where its last column meets its
// first, the step is no bigger than rounding, or the sphere shows a seam down its middle.
TEST(Artwork, EnergyMetalTilesFromRightToLeft)
{
    ImageHandle metal(imageFromTgaResource(138));
    ASSERT_NE(metal, nullptr);
    int worst = 0, worstRow = -1;
    for (int y = 0; y < metal->height; ++y) {
        const Channels left = texel(*metal, 0, y), right = texel(*metal, metal->width - 1, y);
        const int step = std::max({std::abs(left.r - right.r), std::abs(left.g - right.g), std::abs(left.b - right.b)});
        if (step > worst) {
            worst = step;
            worstRow = y;
        }
    }
    EXPECT_LE(worst, 3) << "in row " << worstRow;
}

// From 65 s nothing clears the screen, and the wire sphere's lines, textured with 141 and
// lit at most to 0.4, pile up into the sky: from deep navy at one pole through rose to gold
// at the other. The star is drawn with the texture coordinate the sphere leaves, s = 1/32,
// t = 0, which blends the bottom and top rows of columns 7 and 8: near-white, so the lit
// star reads as a light.
TEST(Artwork, StarGradientRampsFromNavyThroughRoseToGold)
{
    ImageHandle gradient(imageFromTgaResource(141));
    ASSERT_NE(gradient, nullptr);

    const Average night = averageOfRows(*gradient, 0.8, 0.95);
    EXPECT_GT(night.b, night.r * 1.5) << "navy is blue-led";
    EXPECT_GT(night.b, night.g * 1.5);
    EXPECT_LT(night.b, 140) << "and deep";

    const Average rose = averageOfRows(*gradient, 0.35, 0.5);
    EXPECT_GT(rose.r, rose.b) << "rose is red-led";
    EXPECT_GT(rose.b, rose.g * 1.3) << "with blue over green";

    const Average gold = averageOfRows(*gradient, 0.04, 0.1);
    EXPECT_GE(gold.r, gold.g);
    EXPECT_GT(gold.g, gold.r * 0.6) << "gold: red and green";
    EXPECT_GT(gold.g, gold.b * 1.2) << "over blue";
    EXPECT_GT(gold.r, 200) << "and bright";

    for (const int y : {0, gradient->height - 1})
        for (const int x : {7, 8}) {
            const Channels c = texel(*gradient, x, y);
            EXPECT_GE(std::min({c.r, c.g, c.b}), 230) << "the star's texel at " << x << ", " << y;
        }
}

// The sphere's 32 meridians each read one column boundary (s = i/32) from pole to pole.
// Away from the poles a few of them are bright and the rest dim, so the pile-up is a dark
// sky with sparse bright lines rather than a dense mesh of mid-tones.
TEST(Artwork, StarGradientHasSparseBrightLines)
{
    ImageHandle gradient(imageFromTgaResource(141));
    ASSERT_NE(gradient, nullptr);
    std::vector<double> meridians;
    for (int i = 0; i < 32; ++i) {
        const int right = i * gradient->width / 32, left = (right + gradient->width - 1) % gradient->width;
        double sum = 0;
        int count = 0;
        for (int y = gradient->height / 5; y < gradient->height * 4 / 5; ++y) {
            sum += luminance(texel(*gradient, left, y)) + luminance(texel(*gradient, right, y));
            count += 2;
        }
        meridians.push_back(sum / count);
    }
    std::vector<double> sorted = meridians;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const auto bright = std::count_if(meridians.begin(), meridians.end(), [&](double l) { return l > median * 1.4; });
    EXPECT_GE(bright, 4) << "bright meridians";
    EXPECT_LE(bright, 10) << "bright meridians";
}

// The tunnel wall is mapped once along the 1000-unit tube (t = height / 1000), which comes
// towards the viewer at 0.03 units/ms from the first episode card (53.5 s, local 8000 ms) and
// at 0.06 from the second (59.5 s, local 14000 ms). The soundtrack beats every half second;
// a ring of light sweeping past the screen's edges (about 6 units ahead of the viewer) must
// fall on every other beat at the first speed and on every beat at the second: the wall is
// brighter at the tube's height there than half a ring's pitch (15 units) either side.
TEST(Artwork, TunnelRingsSweepPastOnTheBeat)
{
    ImageHandle wall(imageFromTgaResource(111));
    ASSERT_NE(wall, nullptr);
    // Mean luminance of the wall at a height of the tube, read between rows as the GL does.
    auto lightAt = [&](double height) {
        const double row = height / 1000.0 * wall->height - 0.5;
        const int below = static_cast<int>(std::floor(row));
        const double k = row - below;
        auto rowLight = [&](int y) {
            y = std::clamp(y, 0, wall->height - 1);
            double sum = 0;
            for (int x = 0; x < wall->width; ++x)
                sum += luminance(texel(*wall, x, y));
            return sum / wall->width;
        };
        return rowLight(below) * (1 - k) + rowLight(below + 1) * k;
    };
    struct Stretch {
        double speed;
        int fromMs, toMs, everyMs;
    };
    const Stretch stretches[] = {{0.03, 8000, 14000, 1000}, {0.06, 14000, 15600, 500}};
    for (const Stretch& stretch : stretches)
        for (int t = stretch.fromMs; t < stretch.toMs; t += stretch.everyMs) {
            const double height = 1000.0 - stretch.speed * t - 6.0;
            SCOPED_TRACE(t);
            EXPECT_GT(lightAt(height), lightAt(height + 15.0) * 1.2);
            EXPECT_GT(lightAt(height), lightAt(height - 15.0) * 1.2);
        }
}

// Each credit panel is one block of lettering on a solid plate: every letter texel and
// everything within four texels of it is opaque, so the star's lines drawn under the
// panel at 75 % cannot show through between the letters.
TEST(Artwork, CreditLetteringStandsOnAnOpaquePlate)
{
    for (const CreditPanel& panel : kCreditPanels) {
        SCOPED_TRACE(panel.id);
        ImageHandle picture(imageFromTgaResource(panel.id));
        ASSERT_NE(picture, nullptr);
        const int w = picture->width, h = picture->height;
        int letters = 0, seeThrough = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!isLettering(texel(*picture, x, y)))
                    continue;
                ++letters;
                for (int dy = -4; dy <= 4; ++dy)
                    for (int dx = -4; dx <= 4; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || texel(*picture, nx, ny).a < 255)
                            ++seeThrough;
                    }
            }
        EXPECT_GT(letters, 400);
        EXPECT_EQ(seeThrough, 0);
    }
}

// On the screen, every panel's lettering lies inside the view, and no panel's picture covers
// the lettering of another: the lines from 65 s on bury old lettering only slowly, and a
// name under a newer plate is a name lost. Only the title (71 s) and the first greetings
// (75 s) share a corner, four seconds apart.
TEST(Artwork, CreditPanelsKeepClearOfEachOthersNames)
{
    struct Loaded {
        CreditPanel panel;
        ImageHandle picture;
    };
    std::vector<Loaded> panels;
    for (const CreditPanel& panel : kCreditPanels) {
        panels.push_back({panel, ImageHandle(imageFromTgaResource(panel.id))});
        ASSERT_NE(panels.back().picture, nullptr) << panel.id;
    }
    auto coversAt = [](const Loaded& over, const ScreenPoint& p) {
        const int size = over.picture->width;
        const int x = static_cast<int>(std::floor((p.x - over.panel.centreX + 3) / 6 * size));
        const int y = static_cast<int>(std::floor((p.y - over.panel.centreY + 3) / 6 * size));
        return x >= 0 && y >= 0 && x < size && y < size && texel(*over.picture, x, y).a > 0;
    };
    for (const Loaded& under : panels) {
        const int size = under.picture->width;
        int outside = 0;
        std::vector<int> covered(panels.size(), 0);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                if (!isLettering(texel(*under.picture, x, y)))
                    continue;
                const ScreenPoint p = onScreen(under.panel, x, y, size);
                if (std::fabs(p.x) > kScreenHalfWidth - 0.1 || std::fabs(p.y) > kScreenHalfHeight - 0.1)
                    ++outside;
                for (std::size_t i = 0; i < panels.size(); ++i) {
                    const Loaded& over = panels[i];
                    const bool sharedCorner = (under.panel.id == 103 && over.panel.id == 105) ||
                                              (under.panel.id == 105 && over.panel.id == 103);
                    if (&over != &under && !sharedCorner && coversAt(over, p))
                        ++covered[i];
                }
            }
        EXPECT_EQ(outside, 0) << "letter texels of " << under.panel.id << " off the screen";
        for (std::size_t i = 0; i < panels.size(); ++i)
            EXPECT_EQ(covered[i], 0) << "letter texels of " << under.panel.id << " under " << panels[i].panel.id;
    }
}
