/*
 * Checks each picture in the catalogue and the soundtrack against the resource bytes built into
 * this executable. Each picture is looked up with findResource and its raw TGA header is
 * inspected, then decoded with imageFromTgaResource and compared with its catalogue entry. The
 * font and the pictures marked with alpha are checked through the top byte of each decoded 32-bit
 * pixel.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "image/Image.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceTable.h"

// Walks the catalogue against the bytes embedded in this very executable.

struct ImageDeleter {
    // Lets ImageHandle release decoded images with imageFree rather than delete.
    void operator()(Image* image) const { imageFree(image); }
};
using ImageHandle = std::unique_ptr<Image, ImageDeleter>;

// Reads alpha as the top eight bits of each packed pixel, and counts the pixels whose alpha passes
// the given test across width*height entries.
static int countAlpha(const Image& image, bool (*test)(std::uint32_t alpha))
{
    int count = 0;
    for (int i = 0; i < image.width * image.height; ++i)
        count += test(image.pixels[i] >> 24) ? 1 : 0;
    return count;
}

TEST(ResourceCatalogue, EveryPictureIsEmbeddedAsAnUncompressedThirtyTwoBitTga)
{
    for (const CataloguePicture& picture : cataloguePictures) {
        SCOPED_TRACE(picture.id);
        const ResourceBytes bytes = findResource(picture.id);
        ASSERT_TRUE(bytes);

        // The expected size depends only on the width, so a 256-wide picture of any other height
        // fails here.
        EXPECT_EQ(bytes.size, picture.width == 256 ? 262188u : 65580u);
        EXPECT_EQ(bytes.size, catalogueTgaBytes(picture));
        // Guards the header reads below: a shorter resource would make the reads at index 16 and
        // 17 run past the data.
        ASSERT_GE(bytes.size, 18u);
        EXPECT_EQ(bytes.data[0], 0) << "image id length";
        EXPECT_EQ(bytes.data[1], 0) << "colour-map type";
        EXPECT_EQ(bytes.data[2], 2) << "image type";
        EXPECT_EQ(bytes.data[16], 32) << "pixel depth";
        EXPECT_EQ(bytes.data[17], 0x08) << "descriptor: eight alpha bits, origin bottom left";
    }
}

TEST(ResourceCatalogue, EveryPictureDecodesAtItsCatalogueSize)
{
    for (const CataloguePicture& picture : cataloguePictures) {
        SCOPED_TRACE(picture.id);
        ImageHandle image(imageFromTgaResource(picture.id));

        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, picture.width);
        EXPECT_EQ(image->height, picture.height);
        EXPECT_EQ(image->bitsPerPixel, 32);
        // Four bytes per pixel with no row padding, so a 256-wide picture has 1024-byte rows.
        EXPECT_EQ(image->bytesPerRow, 4 * picture.width);
    }
}

TEST(ResourceCatalogue, FontHasAlphaZeroEverywhereAndGlyphsInRed)
{
    ImageHandle font(imageFromTgaResource(fontResourceId));

    ASSERT_NE(font, nullptr);
    // No pixel may carry any alpha, so the glyphs must live in the colour bytes alone.
    EXPECT_EQ(countAlpha(*font, [](std::uint32_t alpha) { return alpha != 0; }), 0);
    int covered = 0;
    // Counts pixels whose low byte is non-zero, which the test's name takes as red; some but not
    // all must be set, ruling out both a blank and a filled sheet.
    for (int i = 0; i < font->width * font->height; ++i)
        covered += (font->pixels[i] & 0xFF) != 0 ? 1 : 0;
    EXPECT_GT(covered, 0);
    EXPECT_LT(covered, font->width * font->height);
}

TEST(ResourceCatalogue, PicturesRegisteredWithAlphaUseTheirAlphaChannel)
{
    for (const CataloguePicture& picture : cataloguePictures) {
        // Skips the font, which the test above requires to have zero alpha, and any picture whose
        // alpha field is not 1.
        if (picture.font || picture.alpha != 1)
            continue;
        SCOPED_TRACE(picture.id);
        ImageHandle image(imageFromTgaResource(picture.id));

        ASSERT_NE(image, nullptr);
        // At least one pixel below full opacity: a decoder that forced alpha to 255 would fail
        // here.
        EXPECT_GT(countAlpha(*image, [](std::uint32_t alpha) { return alpha < 255; }), 0);
    }
}

TEST(ResourceCatalogue, SoundtrackIsEmbeddedAsAnExtendedModule)
{
    const ResourceBytes bytes = findResource(soundtrackResourceId);

    ASSERT_TRUE(bytes);
    ASSERT_GE(bytes.size, 17u);
    // Compares the first 17 bytes with the Extended Module signature, which the size check above
    // makes safe to read.
    EXPECT_EQ(std::memcmp(bytes.data, "Extended Module: ", 17), 0);
}
