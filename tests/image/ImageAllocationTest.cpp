/*
 * Checks, through AllocationWatch, how TGA decoding, imageCreate, imageWrap and imageFree use the
 * C allocator. Refused input must make no allocation call, freed images must leave no block, and a
 * failed allocation must leave nothing behind. Each watch scope resets the counters, so every case
 * counts from zero.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "image/Image.h"
#include "tests/image/AllocationWatch.h"
#include "tests/image/TgaFixture.h"

static Image* decode(const std::vector<std::uint8_t>& bytes)
{
    return imageFromTgaData(bytes.data(), bytes.size());
}

// 2x2 at the fixture's default 32 bits needs 16 pixel bytes, exactly what is given.
static const TgaFixture goodPicture{.width = 2, .height = 2, .pixels = std::vector<std::uint8_t>(16, 0x33)};

TEST(ImageAllocation, RefusedPicturesAllocateNothing)
{
    // Dropping the last pixel byte leaves the data one byte short.
    std::vector<std::uint8_t> truncated = goodPicture.bytes();
    truncated.pop_back();
    const std::vector<std::vector<std::uint8_t>> refused = {
        truncated,
        TgaFixture{.colourMapType = 1, .pixels = std::vector<std::uint8_t>(16)}.bytes(),
        TgaFixture{.imageType = 10, .pixels = std::vector<std::uint8_t>(16)}.bytes(),
        TgaFixture{.depth = 16, .pixels = std::vector<std::uint8_t>(16)}.bytes(),
        TgaFixture{.width = 32768, .height = 32768}.bytes(),
    };
    for (std::size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(i);
        AllocationWatch watch;
        EXPECT_EQ(decode(refused[i]), nullptr);
        EXPECT_EQ(watch.allocations(), 0);
    }
}

TEST(ImageAllocation, ImageFreeReleasesRecordAndStorage)
{
    const std::vector<std::uint8_t> bytes = goodPicture.bytes();
    AllocationWatch watch;
    Image* decoded = decode(bytes);
    Image* created = imageCreate(4, 4, 32);
    Image* wrapped = imageWrap(2, 2, 32, static_cast<std::uint32_t*>(std::malloc(16)));
    ASSERT_NE(decoded, nullptr);
    ASSERT_NE(created, nullptr);
    ASSERT_NE(wrapped, nullptr);
    // Two blocks per image, record and storage; the wrapped image's storage counts because its
    // malloc runs inside the watch.
    EXPECT_EQ(watch.live(), 6);

    imageFree(decoded);
    imageFree(created);
    imageFree(wrapped);

    EXPECT_EQ(watch.live(), 0);
}

TEST(ImageAllocation, NothingSurvivesAFailedAllocation)
{
    // The record is the first allocation and the storage the second.
    const std::vector<std::uint8_t> bytes = goodPicture.bytes();
    // 0 fails the record and 1 the storage; with 1, the record already made must be freed again.
    for (int failing : {0, 1}) {
        SCOPED_TRACE(failing);
        {
            AllocationWatch watch(failing);
            EXPECT_EQ(decode(bytes), nullptr);
            EXPECT_EQ(watch.live(), 0);
        }
        {
            AllocationWatch watch(failing);
            EXPECT_EQ(imageCreate(4, 4, 32), nullptr);
            EXPECT_EQ(watch.live(), 0);
        }
    }
}

TEST(ImageAllocation, WrapReleasesTheStorageItCouldNotAdopt)
{
    // The storage is allocation 0; the record, allocation 1, fails.
    AllocationWatch watch(1);
    // Allocated inside the watch so it is listed, letting the test see whether imageWrap frees it.
    auto* storage = static_cast<std::uint32_t*>(std::malloc(16));
    ASSERT_NE(storage, nullptr);

    EXPECT_EQ(imageWrap(2, 2, 32, storage), nullptr);
    EXPECT_EQ(watch.live(), 0);
}
