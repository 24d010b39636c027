// The font's life: the mask picture, its texture and display lists per context, and their
// release at a mode switch and at the end of the show.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstring>
#include <memory>
#include <vector>

#include "image/Image.h"
#include "overlay/TextOverlay.h"
#include "process/MessageBoxRecorder.h"
#include "tests/overlay/GlyphPicture.h"
#include "tests/overlay/OverlayFrame.h"
#include "tests/support/GLTestWindow.h"

namespace {

constexpr Rgb white{255, 255, 255};

Image* testFont()
{
    // 'A' covers cell columns 2 to 9 and rows 2 to 7. 'z' covers the whole top row of its cell.
    // Every other cell is blank.
    return makeGlyphPicture({{'A', 2, 2, 10, 8}, {'z', 0, 0, 16, 1}});
}

GLint integerOf(GLenum which)
{
    GLint value = 0;
    glGetIntegerv(which, &value);
    return value;
}

std::vector<std::uint32_t> pixelsOf(const Image& image)
{
    return {image.pixels, image.pixels + static_cast<std::size_t>(image.width) * image.height};
}

// A white "Az" at the overlay's top-left corner, read back.
Frame drawnSample(TextOverlay& overlay)
{
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1.0f, 1.0f, 1.0f);
    overlay.print(0, 0, "Az");
    return readBackBuffer(640, 480);
}

TEST(TextOverlayFont, LoadFontRewritesEachPixelIntoWhiteWithTheRedChannelAsAlpha)
{
    Image* picture = testFont();
    ASSERT_NE(picture, nullptr) << "imageCreate gave no picture";
    // Known words for the rewrite check. The low byte becomes the alpha and the rest turns white:
    // 0x12345678 gives 0x78FFFFFF and 0xFF0000FF gives 0xFFFFFFFF.
    picture->pixels[0] = 0x12345678u;
    picture->pixels[1] = 0xFF0000FFu;
    // Copied first, because loadFont rewrites the picture in place and keeps that same pointer as
    // overlay.font.
    std::vector<std::uint32_t> before = pixelsOf(*picture);

    TextOverlay overlay;
    overlay.debugVisible = true;
    EXPECT_TRUE(overlay.loadFont(picture));
    EXPECT_TRUE(overlay.loaded);
    EXPECT_FALSE(overlay.debugVisible) << "loading the font turns debug mode off";
    ASSERT_EQ(overlay.font, picture);

    EXPECT_EQ(picture->pixels[0], 0x78FFFFFFu);
    EXPECT_EQ(picture->pixels[1], 0xFFFFFFFFu);
    // A glyph pixel 0x00FFFFFF has low byte 0xFF and must become 0xFFFFFFFF. A black pixel 0 must
    // become 0x00FFFFFF.
    for (std::size_t i = 0; i < before.size(); ++i)
        ASSERT_EQ(picture->pixels[i], ((before[i] & 0xFFu) << 24) | 0xFFFFFFu) << "pixel " << i;
}

TEST(TextOverlayFont, TheEmbeddedFontPictureBecomesTheMask)
{
    Image* decoded = imageFromTgaResource(TextOverlay::fontResourceId);
    ASSERT_NE(decoded, nullptr) << "the font picture (resource 102) does not decode";
    // imageFree releases the reference picture even when a later ASSERT returns early.
    std::unique_ptr<Image, void (*)(Image*)> reference(decoded, imageFree);

    TextOverlay overlay;
    overlay.loadFont();
    ASSERT_NE(overlay.font, nullptr);
    ASSERT_EQ(overlay.font->width, 256);
    ASSERT_EQ(overlay.font->height, 256);
    bool anyGlyph = false;
    // Every pixel of the loaded mask must equal the rewrite of a fresh decode of the same
    // resource. anyGlyph stops an all-transparent picture from passing.
    for (std::size_t i = 0; i < 256u * 256u; ++i) {
        const std::uint32_t expected = ((reference->pixels[i] & 0xFFu) << 24) | 0xFFFFFFu;
        ASSERT_EQ(overlay.font->pixels[i], expected) << "pixel " << i;
        anyGlyph = anyGlyph || (expected >> 24) != 0;
    }
    EXPECT_TRUE(anyGlyph);
    // The blank's cell must carry no coverage anywhere, so printing spaces leaves nothing behind
    // the alpha test.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(glyphAlpha(*overlay.font, ' ', x, y), 0) << "the blank cell is empty";
    }
}

class FontContextTest : public ::testing::Test {
protected:
    // Only the picture is loaded here. Each test calls buildFont itself once the context exists,
    // and the mode-switch test builds a second time in a new window.
    void SetUp() override
    {
        gl = std::make_unique<GLTestWindow>();
        ASSERT_TRUE(gl->ok()) << firstBox(boxes);
        Image* picture = testFont();
        ASSERT_NE(picture, nullptr) << "imageCreate gave no picture";
        overlay.loadFont(picture);
    }

    void TearDown() override
    {
        // Skipped when the window failed, so unloadFont never runs without a current context.
        if (gl != nullptr && gl->ok())
            overlay.unloadFont();
    }

    MessageBoxRecorder boxes; // a failing window reports here instead of waiting for a click
    std::unique_ptr<GLTestWindow> gl;
    TextOverlay overlay;
};

TEST_F(FontContextTest, BuildFontUploadsTheMaskAndCompiles256ListsKeepingTheBinding)
{
    // A scene texture is bound first, so the check after buildFont shows the scene's binding is
    // put back.
    GLuint sceneTexture = 0;
    glGenTextures(1, &sceneTexture);
    glBindTexture(GL_TEXTURE_2D, sceneTexture);

    overlay.buildFont();

    EXPECT_EQ(integerOf(GL_TEXTURE_BINDING_2D), static_cast<GLint>(sceneTexture));
    ASSERT_NE(overlay.texture, 0u);
    ASSERT_GE(overlay.listBase, 0);
    for (int code = 0; code < 256; ++code)
        ASSERT_TRUE(glIsList(static_cast<GLuint>(overlay.listBase + code))) << "list of code " << code;

    glBindTexture(GL_TEXTURE_2D, overlay.texture);
    EXPECT_EQ(integerOf(GL_TEXTURE_BINDING_2D), static_cast<GLint>(overlay.texture));
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR);
    std::vector<std::uint32_t> texels(256 * 256);
    // A row of 256 RGBA texels is 1024 bytes, already a multiple of 4, so the 256*256-word buffer
    // fits exactly with no padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(texels, pixelsOf(*overlay.font));
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    glDeleteTextures(1, &sceneTexture);
}

TEST_F(FontContextTest, DestroyFontDeletesTheListsAndDropsTheQueueButKeepsThePicture)
{
    overlay.buildFont();
    // Saved because destroyFont resets listBase to -1, and the deleted lists are then checked by
    // their old names.
    const GLuint base = static_cast<GLuint>(overlay.listBase);
    // A pending line, so the test can see that destroyFont empties the queue.
    overlay.queueLine(0, 0, 1.0f, 1.0f, 1.0f, "dropped");

    overlay.destroyFont();

    EXPECT_EQ(overlay.lines, nullptr);
    EXPECT_EQ(overlay.listBase, -1);
    for (GLuint code = 0; code < 256; ++code)
        ASSERT_FALSE(glIsList(base + code)) << "list of code " << code;
    EXPECT_NE(overlay.font, nullptr);
    EXPECT_TRUE(overlay.loaded);
}

TEST_F(FontContextTest, AModeSwitchRebuildsTheSameGlyphsInTheNewContext)
{
    overlay.buildFont();
    const Frame before = drawnSample(overlay);
    // "Az" at the origin puts 'A' in columns 0 to 15 and 'z' from column 12, both inside 32x16.
    ASSERT_TRUE(regionHasColour(before, 0, 0, 32, 16, white));

    // As the engine's mode switch does: release in the old context, build in the new one.
    overlay.destroyFont();
    // The old window goes before the new one opens, so the rebuild cannot reuse the old context's
    // texture or lists.
    gl.reset();
    gl = std::make_unique<GLTestWindow>();
    ASSERT_TRUE(gl->ok()) << firstBox(boxes);
    overlay.buildFont();

    EXPECT_GE(overlay.listBase, 0);
    const Frame after = drawnSample(overlay);
    // Pixel-for-pixel equality shows that the texture and lists built in the new context draw
    // exactly the same glyphs.
    EXPECT_TRUE(after.pixels == before.pixels);
}

TEST_F(FontContextTest, UnloadFontReleasesEverythingAndIsHarmlessTwice)
{
    overlay.buildFont();
    overlay.queueLine(0, 0, 1.0f, 1.0f, 1.0f, "dropped");

    overlay.unloadFont();
    EXPECT_FALSE(overlay.loaded);
    EXPECT_EQ(overlay.font, nullptr);
    EXPECT_EQ(overlay.lines, nullptr);
    EXPECT_EQ(overlay.listBase, -1);

    // A second unload, then a destroy with nothing built, must change no state and raise no GL
    // error.
    overlay.unloadFont();
    overlay.destroyFont();
    EXPECT_FALSE(overlay.loaded);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
