/*
 * Tests TextureManager against a real GL context and counts the driver calls it makes. The __wrap_
 * functions bump a counter and forward to the matching __real_ entry point, so the counts show
 * which manager calls reach GL. Helpers that must leave the counts alone call __real_ directly.
 * Each test builds its own manager, registers pictures by id, calls uploadAll and then checks
 * entries, GL names and the parameters of level 0.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "image/Image.h"
#include "platform/GLStateCache.h"
#include "resources/ResourceCatalogue.h"
#include "tests/support/GLTestWindow.h"
#include "texture/TextureManager.h"

// The calls that reach the driver, counted on their way through.
static int bindCalls = 0;
// These counters are zeroed in SetUp, and again by tests after their setup uploads, so only the
// calls under test are counted.
static int texImageCalls = 0;
static int genCalls = 0;

extern "C" void __real_glBindTexture(GLenum target, GLuint texture);
extern "C" void __real_glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                                    GLint border, GLenum format, GLenum type, const void* pixels);
extern "C" void __real_glGenTextures(GLsizei count, GLuint* names);

// Each wrapper counts the call before forwarding it with its arguments unchanged.
extern "C" void __wrap_glBindTexture(GLenum target, GLuint texture)
{
    ++bindCalls;
    __real_glBindTexture(target, texture);
}

extern "C" void __wrap_glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                                    GLint border, GLenum format, GLenum type, const void* pixels)
{
    ++texImageCalls;
    __real_glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
}

extern "C" void __wrap_glGenTextures(GLsizei count, GLuint* names)
{
    ++genCalls;
    __real_glGenTextures(count, names);
}

struct ImageDeleter {
    void operator()(Image* image) const { imageFree(image); }
};
using ImageHandle = std::unique_ptr<Image, ImageDeleter>;

// Fills every pixel with the same 32-bit word; the handle frees the image with imageFree.
static ImageHandle solidPicture(int width, int height, std::uint32_t word)
{
    ImageHandle image(imageCreate(width, height, 32));
    for (int i = 0; i < width * height; ++i)
        image->pixels[i] = word;
    return image;
}

class TextureManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp skips the test body, so no test draws without a window.
        ASSERT_TRUE(window.ok());
        resetCounts();
    }

    static void resetCounts()
    {
        bindCalls = 0;
        texImageCalls = 0;
        genCalls = 0;
    }

    static GLuint boundTexture()
    {
        GLint name = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        return static_cast<GLuint>(name);
    }

    // Level 0 of the texture with this name; binds it behind the manager's back.
    static GLint levelParameter(GLuint name, GLenum parameter)
    {
        // Binding through __real_ leaves bindCalls unchanged, but GL's binding then no longer
        // matches the manager's boundId.
        __real_glBindTexture(GL_TEXTURE_2D, name);
        GLint value = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, parameter, &value);
        return value;
    }

    // The colour a full-window quad of white gets with GL_TEXTURE_2D on and this name bound.
    static std::vector<std::uint8_t> drawTexturedQuad(TextureManager& textures, std::int32_t resourceId)
    {
        // Identity matrices make the quad from -1 to 1 cover the whole viewport, so the pixel read
        // at 320,240 lies inside it.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        stateDisable(GL_DEPTH_TEST);
        stateDisable(GL_LIGHTING);
        stateDisable(GL_BLEND);
        stateEnable(GL_TEXTURE_2D);
        // The clear colour is set directly because only enables and disables go through the state
        // cache here.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        textures.bind(resourceId);
        glColor4f(1, 1, 1, 1);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(-1, -1);
        glTexCoord2f(1, 0);
        glVertex2f(1, -1);
        glTexCoord2f(1, 1);
        glVertex2f(1, 1);
        glTexCoord2f(0, 1);
        glVertex2f(-1, 1);
        glEnd();
        stateDisable(GL_TEXTURE_2D);
        std::vector<std::uint8_t> pixel(4);
        // A single RGBA pixel at the window's centre stands for the whole quad.
        glReadPixels(320, 240, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }

    GLTestWindow window;
};

TEST_F(TextureManagerTest, AlphaFlagsAreOredAndOnlyExactlyOneKeepsTheAlphaChannel)
{
    struct Case {
        std::uint32_t first;
        std::uint32_t second;
        bool secondThroughRegisterTexture;
        std::uint32_t alpha;
        GLint internalFormat;
    };
    // The stored flag is first | second: 1 and 2 give 3, which is not exactly 1, so the upload
    // uses GL_RGB; 1 | 0 and 1 | 1 give 1 and GL_RGBA; 0, or 2 alone, gives GL_RGB.
    const Case cases[] = {
        {0, 1, true, 1, GL_RGBA},  {1, 0, true, 1, GL_RGBA}, {0, 1, false, 1, GL_RGBA},
        {1, 0, false, 1, GL_RGBA}, {1, 2, true, 3, GL_RGB},  {2, 1, false, 3, GL_RGB},
        {0, 0, true, 0, GL_RGB},   {2, 0, true, 2, GL_RGB},  {1, 1, false, 1, GL_RGBA},
    };
    // The same picture serves every case, but each case gets a fresh manager so no flags carry
    // over.
    ImageHandle picture = solidPicture(4, 4, 0x80402010u);
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.first << " then " << c.second
                               << (c.secondThroughRegisterTexture ? " (registerTexture)" : " (registerImage)"));
        TextureManager textures;
        textures.registerImage(7, picture.get(), c.first);
        if (c.secondThroughRegisterTexture)
            textures.registerTexture(7, c.second);
        else
            textures.registerImage(7, picture.get(), c.second);

        textures.uploadAll();

        // Registering id 7 twice leaves a single entry.
        ASSERT_EQ(textures.entries.count, 1);
        EXPECT_EQ(textures.find(7)->alpha, c.alpha);
        EXPECT_EQ(levelParameter(textures.nameOf(7), GL_TEXTURE_INTERNAL_FORMAT), c.internalFormat);
    }
}

TEST_F(TextureManagerTest, RegisteringAnIdAgainKeepsTheFirstPicture)
{
    ImageHandle first = solidPicture(2, 2, 0xFF0000FFu);
    ImageHandle second = solidPicture(2, 2, 0xFF00FF00u);
    TextureManager textures;
    textures.registerImage(7, first.get(), 1);
    textures.registerImage(7, second.get(), 1);
    textures.registerTexture(7, 1);

    // Neither a later registerImage nor registerTexture replaces the first image or sets
    // fromResource for id 7.
    textures.uploadAll();

    const TextureEntry* entry = textures.find(7);
    EXPECT_EQ(entry->image, first.get());
    EXPECT_EQ(entry->fromResource, 0);
    std::vector<std::uint32_t> texels(4);
    __real_glBindTexture(GL_TEXTURE_2D, textures.nameOf(7));
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // The texels read back equal the first picture's words, so the second picture was never
    // uploaded.
    EXPECT_EQ(texels, std::vector<std::uint32_t>(4, 0xFF0000FFu));
}

TEST_F(TextureManagerTest, UploadHandsPixelWordsToGLAsRedGreenBlueAlphaWithLinearFiltering)
{
    ImageHandle picture(imageCreate(2, 2, 32));
    // glGetTexImage writes R, G, B, A bytes into each 32-bit slot, so matching words show that
    // upload and readback use the same byte layout.
    const std::vector<std::uint32_t> words = {0x11223344u, 0x55667788u, 0x99AABBCCu, 0xDDEEFF00u};
    std::copy(words.begin(), words.end(), picture->pixels);
    TextureManager textures;
    textures.registerImage(3, picture.get(), 1);

    textures.uploadAll();

    const GLuint name = textures.nameOf(3);
    EXPECT_EQ(levelParameter(name, GL_TEXTURE_WIDTH), 2);
    EXPECT_EQ(levelParameter(name, GL_TEXTURE_HEIGHT), 2);
    std::vector<std::uint32_t> texels(4);
    // This reads the texture that levelParameter left bound.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(texels, words);
    GLint minFilter = 0;
    GLint magFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(magFilter, GL_LINEAR);
    // The caller's picture stays the caller's.
    EXPECT_EQ(textures.find(3)->image, picture.get());
}

TEST_F(TextureManagerTest, RedundantBindsDoNotReachGL)
{
    ImageHandle a = solidPicture(2, 2, 0xFFFFFFFFu);
    ImageHandle b = solidPicture(2, 2, 0xFFFFFFFFu);
    TextureManager textures;
    textures.registerImage(1, a.get(), 0);
    textures.registerImage(2, b.get(), 0);
    textures.uploadAll();
    resetCounts();

    // Of the five binds only the first, the first bind of 2 and the final bind of 1 change the id;
    // the repeats match boundId and are skipped, which leaves 3.
    textures.bind(1);
    textures.bind(1);
    textures.bind(2);
    textures.bind(2);
    textures.bind(1);

    EXPECT_EQ(bindCalls, 3);
    EXPECT_EQ(boundTexture(), textures.nameOf(1));
    EXPECT_EQ(textures.boundId, 1);
}

TEST_F(TextureManagerTest, FirstBindAfterAnUploadReachesGL)
{
    ImageHandle a = solidPicture(2, 2, 0xFFFFFFFFu);
    ImageHandle b = solidPicture(2, 2, 0xFFFFFFFFu);
    TextureManager textures;
    textures.registerImage(1, a.get(), 0);
    textures.registerImage(2, b.get(), 0);
    textures.uploadAll();
    textures.bind(1);

    // uploadAll binds each entry's texture as it goes and then sets boundId to -1, so the next
    // bind of 1 cannot be skipped.
    textures.uploadAll();
    // The upload leaves the last entry's texture bound in GL.
    EXPECT_EQ(boundTexture(), textures.nameOf(2));
    EXPECT_EQ(textures.boundId, -1);
    resetCounts();
    textures.bind(1);

    EXPECT_EQ(bindCalls, 1);
    EXPECT_EQ(boundTexture(), textures.nameOf(1));
}

TEST_F(TextureManagerTest, UnknownIdBindsNameWithAllBitsSetAndIsRemembered)
{
    ImageHandle a = solidPicture(2, 2, 0xFFFFFFFFu);
    TextureManager textures;
    textures.registerImage(1, a.get(), 0);
    textures.uploadAll();
    resetCounts();

    // An unknown id maps to the name with all bits set, and boundId remembers 999, so the second
    // bind is skipped.
    textures.bind(999);
    textures.bind(999);

    EXPECT_EQ(bindCalls, 1);
    EXPECT_EQ(boundTexture(), 0xFFFFFFFFu);
    EXPECT_EQ(textures.boundId, 999);
    EXPECT_EQ(textures.nameOf(999), 0xFFFFFFFFu);
}

TEST_F(TextureManagerTest, UploadWithNoEntriesGeneratesAndBindsNothing)
{
    TextureManager textures;

    // With no entries there is nothing to name, so not even glGenTextures is called, and the fresh
    // context keeps texture 0 bound.
    textures.uploadAll();

    EXPECT_EQ(genCalls, 0);
    EXPECT_EQ(bindCalls, 0);
    EXPECT_EQ(texImageCalls, 0);
    EXPECT_EQ(boundTexture(), 0u);
}

TEST_F(TextureManagerTest, NamesAreZeroBeforeTheFirstUpload)
{
    TextureManager textures;
    // Before any upload a registered id's name is 0, an unknown id's name has all bits set, and
    // the names array does not exist yet.
    textures.registerTexture(101, 1);

    EXPECT_EQ(textures.nameOf(101), 0u);
    EXPECT_EQ(textures.nameOf(102), 0xFFFFFFFFu);
    EXPECT_EQ(textures.names, nullptr);
}

TEST_F(TextureManagerTest, ASecondUploadGivesEveryEntryTheNewNames)
{
    ImageHandle a = solidPicture(2, 2, 0xFFFFFFFFu);
    ImageHandle b = solidPicture(4, 4, 0xFFFFFFFFu);
    TextureManager textures;
    textures.registerImage(1, a.get(), 0);
    textures.registerImage(2, b.get(), 1);
    textures.uploadAll();
    // names holds one name per entry, in list order, so two entries give two names.
    const std::set<GLuint> firstNames(textures.names, textures.names + 2);

    textures.uploadAll();

    // One glGenTextures per uploadAll, and one glTexImage2D per entry per upload: 2 uploads times
    // 2 entries gives 4.
    EXPECT_EQ(genCalls, 2);
    EXPECT_EQ(texImageCalls, 4);
    int i = 0;
    for (ListNode<TextureEntry>* node = textures.entries.head; node != nullptr; node = node->next, ++i) {
        SCOPED_TRACE(node->item->resourceId);
        EXPECT_EQ(node->item->glName, textures.names[i]);
        // None of the new names repeats one from the first upload.
        EXPECT_EQ(firstNames.count(textures.names[i]), 0u);
        EXPECT_EQ(levelParameter(textures.names[i], GL_TEXTURE_WIDTH), node->item->image->width);
    }
}

TEST_F(TextureManagerTest, PictureThatFailsToDecodeUploadsNothingAndBindsHarmlessly)
{
    ImageHandle green = solidPicture(2, 2, 0xFF00FF00u);
    TextureManager textures;
    // Entries without a picture still get names, in registration order: names[0] for 9999 and
    // names[1] for 8. Only id 5 has pixels, hence a single glTexImage2D.
    textures.registerTexture(9999, 1);     // no such resource
    textures.registerImage(8, nullptr, 0); // no picture given
    textures.registerImage(5, green.get(), 0);

    textures.uploadAll();

    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(genCalls, 1);
    EXPECT_EQ(texImageCalls, 1);
    EXPECT_EQ(textures.find(9999)->image, nullptr);
    EXPECT_EQ(textures.nameOf(9999), textures.names[0]);
    EXPECT_EQ(textures.nameOf(8), textures.names[1]);
    EXPECT_NE(textures.nameOf(9999), 0u);
    EXPECT_NE(textures.nameOf(8), 0u);

    // A texture without a level 0 draws as if texturing were off: the white of the quad.
    EXPECT_EQ(drawTexturedQuad(textures, 5), (std::vector<std::uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(drawTexturedQuad(textures, 9999), (std::vector<std::uint8_t>{255, 255, 255, 255}));
    EXPECT_EQ(drawTexturedQuad(textures, 8), (std::vector<std::uint8_t>{255, 255, 255, 255}));
    // Binding and drawing with the names that have no level 0 raises no GL error.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextureManagerTest, EmbeddedPicturesUploadAtTheirCatalogueSizeAndAlpha)
{
    TextureManager textures;
    // Font pictures are left out here and skipped again when results are checked.
    for (const CataloguePicture& picture : cataloguePictures) {
        if (!picture.font)
            textures.registerTexture(picture.id, picture.alpha);
    }
    // Registered again the other way round, a flag of 1 still wins.
    textures.registerTexture(111, 1);
    textures.registerTexture(145, 0);

    textures.uploadAll();

    EXPECT_EQ(texImageCalls, 18);
    for (const CataloguePicture& picture : cataloguePictures) {
        if (picture.font)
            continue;
        SCOPED_TRACE(picture.id);
        const TextureEntry* entry = textures.find(picture.id);
        ASSERT_NE(entry, nullptr);
        // After upload, entries registered by resource id hold no image pointer, yet their
        // textures have the catalogue's sizes.
        EXPECT_EQ(entry->image, nullptr);
        const GLuint name = textures.nameOf(picture.id);
        EXPECT_EQ(levelParameter(name, GL_TEXTURE_WIDTH), picture.width);
        EXPECT_EQ(levelParameter(name, GL_TEXTURE_HEIGHT), picture.height);
        // Id 111 had 1 ORed into its flag and is expected to keep alpha; id 145 had 0 ORed in,
        // which leaves its flag as the catalogue gave it.
        const bool keepsAlpha = picture.alpha == 1 || picture.id == 111;
        EXPECT_EQ(levelParameter(name, GL_TEXTURE_INTERNAL_FORMAT), keepsAlpha ? GL_RGBA : GL_RGB);
    }
}
