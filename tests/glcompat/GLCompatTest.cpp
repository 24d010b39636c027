// The browser's GL compatibility library, checked on Mesa: each picture drawn through it
// must look like the same picture drawn by Mesa's own fixed-function GL, GLU and display
// lists (lighting is done by the library per vertex, as Mesa does it, so the two agree to
// rounding).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Pictures.h"
#include "tests/support/GLTestWindow.h"
#include "web/glcompat/GLCompatApi.h"

namespace {

constexpr int width = 640;
constexpr int height = 480;

std::vector<std::uint8_t> drawn(const Picture& picture, bool throughLibrary)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHTING);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (throughLibrary)
        glcompatReset();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    picture.draw(texture);
    glFinish();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glDeleteTextures(1, &texture);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    return pixels;
}

struct Difference {
    double meanPerChannel = 0.0; // levels, 0..255
    double pixelsOff = 0.0;      // share of pixels with a channel off by more than 8 levels
    double lit = 0.0;            // share of pixels not black in the driver's picture
};

Difference compare(const std::vector<std::uint8_t>& expected, const std::vector<std::uint8_t>& actual)
{
    Difference d;
    long long total = 0;
    long long off = 0;
    long long lit = 0;
    for (std::size_t i = 0; i < expected.size(); i += 3) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int delta = std::abs(expected[i + c] - actual[i + c]);
            total += delta;
            worst = std::max(worst, delta);
        }
        off += worst > 8 ? 1 : 0;
        lit += (expected[i] | expected[i + 1] | expected[i + 2]) != 0 ? 1 : 0;
    }
    const double pixels = static_cast<double>(expected.size() / 3);
    d.meanPerChannel = static_cast<double>(total) / static_cast<double>(expected.size());
    d.pixelsOff = static_cast<double>(off) / pixels;
    d.lit = static_cast<double>(lit) / pixels;
    return d;
}

class GLCompat : public ::testing::TestWithParam<int> { };

TEST_P(GLCompat, DrawsAsTheDriverDoes)
{
    GLTestWindow window(width, height);
    ASSERT_TRUE(window.ok());
    const Picture& viaDriver = direct::pictures[GetParam()];
    const Picture& viaLibrary = compat::pictures[GetParam()];
    const std::vector<std::uint8_t> expected = drawn(viaDriver, false);
    const std::vector<std::uint8_t> actual = drawn(viaLibrary, true);
    const Difference d = compare(expected, actual);
    RecordProperty("meanDifference", std::to_string(d.meanPerChannel));
    // A picture that draws nothing would pass trivially.
    EXPECT_GT(d.lit, 0.02) << viaDriver.name << " drew almost nothing";
    EXPECT_LE(d.meanPerChannel, 1.0) << viaDriver.name;
    EXPECT_LE(d.pixelsOff, 0.01) << viaDriver.name;
}

INSTANTIATE_TEST_SUITE_P(Pictures, GLCompat, ::testing::Range(0, direct::pictureCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(direct::pictures[info.param].name);
                         });

} // namespace
