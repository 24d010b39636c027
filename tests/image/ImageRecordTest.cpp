/*
 * Checks the record that imageCreate and imageWrap build: its fields, bytesPerRow, zeroed storage,
 * refused sizes and adopted storage, with each image released through ImageHandle.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "image/Image.h"
#include "tests/image/ImageHandle.h"

TEST(ImageRecord, CreateComputesBytesPerRowAndZeroesTheStorage)
{
    struct Case {
        int width;
        int height;
        int bitsPerPixel;
        int bytesPerRow;
    };
    // bytesPerRow is width times whole bytes per pixel, rounded up: 10 pixels at 15 bits take 2
    // bytes each, so 20; 3 at 32 bits, 12.
    for (Case c : {Case{64, 32, 32, 256}, Case{10, 4, 24, 30}, Case{10, 4, 16, 20}, Case{10, 4, 8, 10},
                   Case{10, 4, 15, 20}, Case{3, 1, 32, 12}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bitsPerPixel);
        ImageHandle image(imageCreate(c.width, c.height, c.bitsPerPixel));

        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        EXPECT_EQ(image->bitsPerPixel, c.bitsPerPixel);
        EXPECT_EQ(image->bytesPerRow, c.bytesPerRow);
        ASSERT_NE(image->pixels, nullptr);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(image->pixels);
        // Every byte of every row must read zero, not just the first word.
        for (int i = 0; i < c.bytesPerRow * c.height; ++i)
            ASSERT_EQ(bytes[i], 0) << "byte " << i;
    }
}

TEST(ImageRecord, CreateRefusesNegativeAndOversizedPictures)
{
    EXPECT_EQ(imageCreate(-1, 4, 32), nullptr);
    EXPECT_EQ(imageCreate(4, -1, 32), nullptr);
    EXPECT_EQ(imageCreate(4, 4, -8), nullptr);
    // bytesPerRow would not fit its 32-bit field.
    EXPECT_EQ(imageCreate(0x7FFFFFFF, 1, 32), nullptr);
}

TEST(ImageRecord, WrapAdoptsTheStorage)
{
    auto* storage = static_cast<std::uint32_t*>(std::malloc(8 * 2 * 4));
    // Marks the last of the 16 words so the test can check that the record sees this same memory.
    storage[15] = 0xA1B2C3D4u;

    ImageHandle image(imageWrap(8, 2, 32, storage));

    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixels, storage);
    // 8 pixels of 4 bytes.
    EXPECT_EQ(image->bytesPerRow, 32);
    EXPECT_EQ(image->pixels[15], 0xA1B2C3D4u);
    // imageFree at the end of the scope releases the storage with the record.
}

TEST(ImageRecord, FreeAcceptsNull)
{
    // Passes as long as the call returns.
    imageFree(nullptr);
}
