// print on the real driver: the GL state it leaves and the glyph pixels it puts on screen.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>

#include "image/Image.h"
#include "overlay/TextOverlay.h"
#include "platform/GLStateCache.h"
#include "process/MessageBoxRecorder.h"
#include "tests/overlay/GlyphPicture.h"
#include "tests/overlay/OverlayFrame.h"
#include "tests/support/GLTestWindow.h"

namespace {

constexpr Rgb black{0, 0, 0};
constexpr Rgb magenta{255, 0, 255};

// 'A' fills the top half of its cell, 'B' a strip at its left edge, the line feed a column
// in the middle; the blank has no coverage.
Image* testFont()
{
    return makeGlyphPicture({{'A', 2, 2, 10, 8}, {'B', 0, 8, 4, 16}, {'\n', 4, 0, 8, 16}});
}

using Matrix = std::array<GLfloat, 16>;

Matrix matrixOf(GLenum which)
{
    Matrix matrix{};
    glGetFloatv(which, matrix.data());
    return matrix;
}

GLint integerOf(GLenum which)
{
    GLint value = 0;
    glGetIntegerv(which, &value);
    return value;
}

class PrintTest : public ::testing::Test {
protected:
    explicit PrintTest(int width = 640, int height = 480)
        : gl(width, height)
        , width(width)
        , height(height)
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(gl.ok()) << firstBox(boxes);
        Image* picture = testFont();
        ASSERT_NE(picture, nullptr) << "imageCreate gave no picture";
        overlay.loadFont(picture);
        overlay.buildFont();
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    void TearDown() override { overlay.unloadFont(); }

    MessageBoxRecorder boxes; // a failing window reports here instead of waiting for a click
    GLTestWindow gl;
    TextOverlay overlay;
    int width;
    int height;
};

TEST_F(PrintTest, RestoresBothMatrixStacksAndLeavesTheOverlayState)
{
    GLuint sceneTexture = 0;
    glGenTextures(1, &sceneTexture);
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    stateEnable(GL_LIGHTING);
    stateEnable(GL_DEPTH_TEST);
    stateEnable(GL_BLEND);
    stateDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(1.0f, 2.0f, -3.0f);
    glRotatef(30.0f, 0.0f, 1.0f, 0.0f);
    glMatrixMode(GL_PROJECTION); // the caller's matrix mode is not kept
    const Matrix projection = matrixOf(GL_PROJECTION_MATRIX);
    const Matrix modelview = matrixOf(GL_MODELVIEW_MATRIX);
    const GLint projectionDepth = integerOf(GL_PROJECTION_STACK_DEPTH);
    const GLint modelviewDepth = integerOf(GL_MODELVIEW_STACK_DEPTH);

    overlay.print(10, 20, "AB");

    EXPECT_EQ(matrixOf(GL_PROJECTION_MATRIX), projection);
    EXPECT_EQ(matrixOf(GL_MODELVIEW_MATRIX), modelview);
    EXPECT_EQ(integerOf(GL_PROJECTION_STACK_DEPTH), projectionDepth);
    EXPECT_EQ(integerOf(GL_MODELVIEW_STACK_DEPTH), modelviewDepth);
    EXPECT_EQ(integerOf(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(integerOf(GL_TEXTURE_BINDING_2D), static_cast<GLint>(sceneTexture));
    EXPECT_EQ(integerOf(GL_ALPHA_TEST_FUNC), GL_GEQUAL);
    GLfloat reference = 0.0f;
    glGetFloatv(GL_ALPHA_TEST_REF, &reference);
    EXPECT_NEAR(reference, 0.3f, 1e-6f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glDeleteTextures(1, &sceneTexture);
}

TEST_F(PrintTest, GlyphsLandInTheirCellsTwelvePixelsApartInTheCurrentColour)
{
    glColor3f(1.0f, 0.0f, 1.0f);
    overlay.print(100, 200, "BA\n A");
    const Frame frame = readBackBuffer(width, height);

    ExpectedOverlay expected{Frame(width, height, black)};
    expected.draw(*overlay.font, {100, 200, magenta, "BA\n A"});
    const auto differences = expected.differences(frame);
    EXPECT_TRUE(differences.empty()) << differences.front();

    // 'A' as the second character: its cell starts 12 pixels right of the pen.
    EXPECT_EQ(frame.at(112 + 2, 200 + 2), magenta);
    EXPECT_EQ(frame.at(112 + 9, 200 + 7), magenta);
    EXPECT_EQ(frame.at(112 + 1, 200 + 2), black);
    EXPECT_EQ(frame.at(112 + 10, 200 + 2), black);
    EXPECT_EQ(frame.at(112 + 2, 200 + 8), black) << "the top of the cell is at the top";
    // The line feed draws its own cell at the third position and breaks no line.
    EXPECT_EQ(frame.at(124 + 4, 200 + 15), magenta);
    // After the blank, the last 'A' at the fifth position.
    EXPECT_EQ(frame.at(148 + 2, 200 + 2), magenta);
    EXPECT_FALSE(regionHasColour(frame, 136, 200, 148, 216, magenta)) << "the blank cell draws nothing";
}

TEST_F(PrintTest, AFontWithoutPictureDrawsNoGlyphsYetKeepsTheState)
{
    TextOverlay bare;
    bare.loadFont(nullptr);
    bare.buildFont();
    EXPECT_EQ(bare.listBase, -1);
    EXPECT_EQ(bare.texture, 0u) << "no texture was made";

    const GLint modelviewDepth = integerOf(GL_MODELVIEW_STACK_DEPTH);
    glColor3f(1.0f, 0.0f, 1.0f);
    bare.print(0, 0, "AAAA");
    EXPECT_FALSE(regionHasColour(readBackBuffer(width, height), 0, 0, width, height, magenta));
    EXPECT_EQ(integerOf(GL_MODELVIEW_STACK_DEPTH), modelviewDepth);
    EXPECT_EQ(integerOf(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    bare.unloadFont();
}

// Overlay space stays 640x480 whatever the window: at half size every overlay pixel is
// half a screen pixel.
class HalfSizePrintTest : public PrintTest {
protected:
    HalfSizePrintTest()
        : PrintTest(320, 240)
    {
    }
};

TEST_F(HalfSizePrintTest, GlyphsScaleWithTheViewport)
{
    glColor3f(1.0f, 0.0f, 1.0f);
    overlay.print(100, 200, "A");
    const Frame frame = readBackBuffer(width, height);

    // Overlay x 102..109, y 202..207 becomes screen x 51..54, y 101..103.
    for (int y = 101; y < 104; ++y) {
        for (int x = 51; x < 55; ++x)
            EXPECT_EQ(frame.at(x, y), magenta) << x << "," << y;
    }
    int lit = 0;
    for (const Rgb& pixel : frame.pixels)
        lit += pixel == black ? 0 : 1;
    EXPECT_EQ(lit, 4 * 3) << "nothing outside the glyph";
}

} // namespace
