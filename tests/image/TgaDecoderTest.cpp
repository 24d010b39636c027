/*
 * Checks imageFromTgaData on pictures built with TgaFixture: how stored pixels become 32-bit words
 * with red in the low byte and alpha on top, which types and depths are refused, and that
 * truncated, overflowing or null input gives null. Decoded images are held in ImageHandle, and
 * decodePrefix puts the input in a block of exact size so that the sanitizer build catches reads
 * past its end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "image/Image.h"
#include "tests/image/ImageHandle.h"
#include "tests/image/TgaFixture.h"

// Decodes the first `length` bytes from a heap block of exactly that size, so that a read past
// the end lands outside the block (and is reported by the sanitizer build).
static ImageHandle decodePrefix(const std::vector<std::uint8_t>& bytes, std::size_t length)
{
    // Exactly length bytes, so no slack after the data hides an over-read; length 0 makes a
    // zero-size array and copies nothing.
    std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[length]);
    std::memcpy(block.get(), bytes.data(), length);
    return ImageHandle(imageFromTgaData(block.get(), length));
}

// Stored B, G, R, A bytes of n pixels, every byte distinct in its pixel.
static std::vector<std::uint8_t> bgraRamp(int count)
{
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < count; ++i) {
        // The byte wraps at 256, so counts below 64 keep bytes distinct across pixels too.
        const auto base = static_cast<std::uint8_t>(4 * i);
        bytes.insert(bytes.end(), {base, std::uint8_t(base + 1), std::uint8_t(base + 2), std::uint8_t(0xF0 - i)});
    }
    return bytes;
}

TEST(TgaDecoder, StoredBlueGreenRedAlphaBecomesRedInTheLowByte)
{
    TgaFixture tga{.width = 2, .height = 1, .pixels = {0x10, 0x20, 0x30, 0x40, 0x01, 0x02, 0x03, 0x04}};
    const std::vector<std::uint8_t> source = tga.bytes();
    const std::vector<std::uint8_t> untouched = source;

    ImageHandle image = decodeTga(source);

    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    EXPECT_EQ(image->bitsPerPixel, 32);
    EXPECT_EQ(image->bytesPerRow, 8);
    // Stored B 0x10, G 0x20, R 0x30, A 0x40 becomes 0x40102030: R in the low byte, then G, then B,
    // with A on top.
    EXPECT_EQ(pixelWords(*image), (std::vector<std::uint32_t>{0x40102030u, 0x04010203u}));
    std::uint8_t memoryOrder[4];
    std::memcpy(memoryOrder, image->pixels, 4);
    // Assumes a little-endian host, where the word's bytes lie R, G, B, A in memory.
    EXPECT_EQ(std::vector<std::uint8_t>(memoryOrder, memoryOrder + 4),
              (std::vector<std::uint8_t>{0x30, 0x20, 0x10, 0x40}));
    // The decoder must leave its input as it was.
    EXPECT_EQ(source, untouched);
}

TEST(TgaDecoder, EveryPixelConvertsWhateverThePixelCount)
{
    // Counts around the four-pixel step of the converter, including its remainder.
    for (int width : {1, 3, 4, 5, 7, 9}) {
        SCOPED_TRACE(width);
        const int height = 3;
        const std::vector<std::uint8_t> stored = bgraRamp(width * height);
        ImageHandle image = decodeTga(TgaFixture{.width = width, .height = height, .pixels = stored}.bytes());

        ASSERT_NE(image, nullptr);
        for (int i = 0; i < width * height; ++i) {
            const std::uint8_t* p = &stored[4 * i];
            // Alpha is cast before its 24-place shift so a byte of 0x80 or more stays out of int's
            // sign bit.
            const std::uint32_t expected = p[2] | p[1] << 8 | p[0] << 16 | std::uint32_t(p[3]) << 24;
            ASSERT_EQ(image->pixels[i], expected) << "pixel " << i;
        }
    }
}

TEST(TgaDecoder, RowsStayInStoredOrderWhateverTheOrigin)
{
    // Three one-pixel rows: red 1, 2, 3 in stored order.
    const std::vector<std::uint8_t> rows = {0, 0, 1, 255, 0, 0, 2, 255, 0, 0, 3, 255};
    // 0x20 is the TGA top-left origin bit and the low 8 the alpha bit count; either way the rows
    // come out unflipped.
    for (std::uint8_t descriptor : {std::uint8_t{0x08}, std::uint8_t{0x28}}) {
        SCOPED_TRACE(int(descriptor));
        ImageHandle image =
            decodeTga(TgaFixture{.width = 1, .height = 3, .descriptor = descriptor, .pixels = rows}.bytes());

        ASSERT_NE(image, nullptr);
        EXPECT_EQ(pixelWords(*image), (std::vector<std::uint32_t>{0xFF000001u, 0xFF000002u, 0xFF000003u}));
    }
}

TEST(TgaDecoder, PixelDataStartsAfterTheImageId)
{
    // 255 is the largest id a one-byte length field can give.
    for (std::size_t idLength : {std::size_t{1}, std::size_t{5}, std::size_t{255}}) {
        SCOPED_TRACE(idLength);
        TgaFixture tga{.imageId = std::vector<std::uint8_t>(idLength, 0xEE), .pixels = {0x01, 0x02, 0x03, 0x04}};

        ImageHandle image = decodeTga(tga.bytes());

        ASSERT_NE(image, nullptr);
        // Reading from the id instead would give 0xEE bytes.
        EXPECT_EQ(image->pixels[0], 0x04010203u);
    }
}

TEST(TgaDecoder, BytesAfterThePixelDataAreIgnored)
{
    // 26 trailing bytes, the size of a TGA 2.0 footer.
    TgaFixture tga{.pixels = {0x01, 0x02, 0x03, 0x04}, .trailing = std::vector<std::uint8_t>(26, 0x99)};

    ImageHandle image = decodeTga(tga.bytes());

    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixelWords(*image), std::vector<std::uint32_t>{0x04010203u});
}

TEST(TgaDecoder, RefusesWhatItCannotDecode)
{
    struct Case {
        const char* what;
        TgaFixture tga;
    };
    // Enough pixel bytes for every case, so each refusal comes from the header and not from the
    // length.
    const std::vector<std::uint8_t> enough(64, 0x55);
    const Case cases[] = {
        {"colour-mapped", {.colourMapType = 1, .imageType = 1, .depth = 8, .pixels = enough}},
        {"colour map on a true-colour type", {.colourMapType = 1, .pixels = enough}},
        {"colour-mapped type without a map", {.imageType = 1, .depth = 8, .pixels = enough}},
        {"run-length true-colour", {.imageType = 10, .pixels = enough}},
        {"run-length greyscale", {.imageType = 11, .depth = 8, .pixels = enough}},
        {"no image data", {.imageType = 0, .pixels = enough}},
        {"16-bit", {.depth = 16, .pixels = enough}},
        {"15-bit", {.depth = 15, .pixels = enough}},
        {"0-bit", {.depth = 0, .pixels = enough}},
        {"64-bit", {.depth = 64, .pixels = enough}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decodeTga(c.tga.bytes()), nullptr);
    }
}

TEST(TgaDecoder, TypeAndDepthAreCheckedIndependently)
{
    // Depth alone decides the layout: type 3 at 32 bits decodes as B, G, R, A, and type 2 at 8
    // bits as grey.
    ImageHandle greyscale32 = decodeTga(TgaFixture{.imageType = 3, .depth = 32, .pixels = {1, 2, 3, 4}}.bytes());
    ImageHandle trueColour8 = decodeTga(TgaFixture{.imageType = 2, .depth = 8, .pixels = {9}}.bytes());

    ASSERT_NE(greyscale32, nullptr);
    EXPECT_EQ(greyscale32->pixels[0], 0x04010203u);
    ASSERT_NE(trueColour8, nullptr);
    // Grey 9 is repeated into R, G and B under opaque alpha.
    EXPECT_EQ(trueColour8->pixels[0], 0xFF090909u);
}

TEST(TgaDecoder, TwentyFourBitPicturesGetAlphaZeroAndThreeBytesPerRowInTheRecord)
{
    TgaFixture tga{.width = 3, .height = 2, .depth = 24, .descriptor = 0x00};
    for (int i = 0; i < 6; ++i)
        tga.pixels.insert(tga.pixels.end(), {std::uint8_t(i), std::uint8_t(0x80 + i), std::uint8_t(0xF0 + i)});

    ImageHandle image = decodeTga(tga.bytes());

    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->bitsPerPixel, 24);
    // 3 pixels of 3 bytes, while the storage still holds one word per pixel.
    EXPECT_EQ(image->bytesPerRow, 9);
    // Pixel i is stored i, 0x80+i, 0xF0+i; i=1 gives R 0xF1, G 0x81, B 0x01, so 0x000181F1 with
    // alpha 0.
    EXPECT_EQ(pixelWords(*image), (std::vector<std::uint32_t>{0x000080F0u, 0x000181F1u, 0x000282F2u, 0x000383F3u,
                                                              0x000484F4u, 0x000585F5u}));
}

TEST(TgaDecoder, EightBitPicturesBecomeOpaqueGreyWords)
{
    ImageHandle image = decodeTga(TgaFixture{
        .imageType = 3, .width = 5, .height = 1, .depth = 8, .descriptor = 0, .pixels = {0x00, 0x01, 0x7F, 0x80, 0xFF}}
                                      .bytes());

    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->bitsPerPixel, 8);
    EXPECT_EQ(image->bytesPerRow, 5);
    // Each grey byte v becomes 0xFFvvvvvv.
    EXPECT_EQ(pixelWords(*image),
              (std::vector<std::uint32_t>{0xFF000000u, 0xFF010101u, 0xFF7F7F7Fu, 0xFF808080u, 0xFFFFFFFFu}));
}

TEST(TgaDecoder, TruncatedDataGivesNull)
{
    // 3x2 at 32 bits behind a 4-byte image id: header 0-17, id 18-21, pixels 22-45.
    const TgaFixture tga{.width = 3, .height = 2, .imageId = {1, 2, 3, 4}, .pixels = bgraRamp(6)};
    const std::vector<std::uint8_t> whole = tga.bytes();
    ASSERT_EQ(whole.size(), 46u);

    // Cuts inside the header, at its end (18), inside and at the end of the id (21, 22), inside
    // the pixels and one byte short (45).
    for (std::size_t length : {0, 1, 2, 12, 16, 17, 18, 20, 21, 22, 23, 25, 26, 44, 45}) {
        SCOPED_TRACE(length);
        EXPECT_EQ(decodePrefix(whole, length), nullptr);
    }
    // The whole 46 bytes must decode, so the nulls above come from truncation alone.
    EXPECT_NE(decodePrefix(whole, whole.size()), nullptr);
}

TEST(TgaDecoder, TruncatedDataGivesNullAtEveryDepth)
{
    struct Case {
        int depth;
        int bytesPerPixel;
    };
    for (Case c : {Case{32, 4}, Case{24, 3}, Case{8, 1}}) {
        SCOPED_TRACE(c.depth);
        const TgaFixture tga{.width = 4,
                             .height = 4,
                             .depth = c.depth,
                             .pixels = std::vector<std::uint8_t>(16 * c.bytesPerPixel, 0x42)};
        const std::vector<std::uint8_t> whole = tga.bytes();

        EXPECT_EQ(decodePrefix(whole, whole.size() - 1), nullptr);
        // Besides one byte short, a whole pixel missing: 4 bytes at 32 bits, 3 at 24, 1 at 8.
        EXPECT_EQ(decodePrefix(whole, whole.size() - c.bytesPerPixel), nullptr);
        EXPECT_NE(decodePrefix(whole, whole.size()), nullptr);
    }
}

TEST(TgaDecoder, SizesWhoseByteCountOverflowsAreRefused)
{
    // 32768 x 32768 x 4 bytes is exactly 2^32: zero in 32-bit arithmetic.
    struct Case {
        int width;
        int height;
        int depth;
    };
    const std::vector<std::uint8_t> some(4096, 0x11);
    for (Case c : {Case{32768, 32768, 32}, Case{65535, 65535, 32}, Case{65535, 65535, 24}, Case{65535, 65535, 8},
                   Case{32768, 65535, 32}, Case{1, 65535, 32}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.depth);
        // Only 4096 pixel bytes follow, so if a byte count wrapped, e.g. 32768x32768x4 to 0, the
        // data would look long enough; every case must still give null.
        EXPECT_EQ(decodeTga(TgaFixture{.width = c.width, .height = c.height, .depth = c.depth, .pixels = some}.bytes()),
                  nullptr);
    }
}

TEST(TgaDecoder, NullAddressGivesNull)
{
    EXPECT_EQ(imageFromTgaData(nullptr, 0), nullptr);
    // Null must be refused whatever length is claimed.
    EXPECT_EQ(imageFromTgaData(nullptr, 1024), nullptr);
}

TEST(TgaDecoder, MissingResourceGivesNull)
{
    // Expects no TGA resource with id 1 or -1.
    EXPECT_EQ(imageFromTgaResource(1), nullptr);
    EXPECT_EQ(imageFromTgaResource(-1), nullptr);
}
