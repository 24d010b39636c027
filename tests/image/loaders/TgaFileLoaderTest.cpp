/*
 * Tests the TGA loader with the header from tgaHeader followed by bytes whose values show where
 * they came from. The loader keeps the file's bytes as they are, with bytesPerRow = width × whole
 * bytes per pixel. The one exception is 32-bit pictures, whose rows are reversed after the read.
 * Bytes the file lacks read as zero, and the reversal still applies to them. Failure cases check
 * the one message shown for a missing file, zero sizes, depths under 8 bits, pictures too large
 * for their file and the 64-to-1 storage bound.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "image/ImageFileLoaders.h"
#include "process/MessageBoxRecorder.h"
#include "tests/image/loaders/LoaderFixtures.h"

namespace {

// Copies bytesPerRow × height raw bytes, so storage is compared exactly whatever the pixel format.
Bytes storageOf(const Image& image)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.pixels);
    return {bytes, bytes + static_cast<std::size_t>(image.bytesPerRow) * image.height};
}

// Bytes first, first + 1, ...: every byte of a fixture tells where it came from.
Bytes counting(std::uint8_t first, std::size_t count)
{
    Bytes bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes.push_back(static_cast<std::uint8_t>(first + i));
    return bytes;
}

// Callers must keep from + count within the vector.
Bytes slice(const Bytes& bytes, std::size_t from, std::size_t count)
{
    return Bytes(bytes.begin() + from, bytes.begin() + from + count);
}

// Three 8-byte rows with distinct starting values, so a moved row shows in the result.
const Bytes row0 = counting(0x10, 8);
const Bytes row1 = counting(0x20, 8);
const Bytes row2 = counting(0x30, 8);

// header feeds tgaHeader, afterHeader is everything written after it, and storage is the exact
// expected pixel memory.
struct LoadCase {
    const char* name;
    TgaHeaderFields header;
    Bytes afterHeader;
    int bytesPerRow;
    Bytes storage;
};

void PrintTo(const LoadCase& c, std::ostream* out)
{
    *out << c.name;
}

class TgaLoading : public testing::TestWithParam<LoadCase> { };

TEST_P(TgaLoading, KeepsTheFileBytes)
{
    const LoadCase& c = GetParam();
    FixtureDir dir;
    const std::string path = dir.write("case.tga", tgaHeader(c.header) + c.afterHeader);
    MessageBoxRecorder boxes;

    Image* image = imageLoadTga(path.c_str());

    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, c.header.width);
    EXPECT_EQ(image->height, c.header.height);
    EXPECT_EQ(image->bitsPerPixel, c.header.depth);
    EXPECT_EQ(image->bytesPerRow, c.bytesPerRow);
    EXPECT_EQ(storageOf(*image), c.storage);
    EXPECT_TRUE(boxes.boxes.empty());
    imageFree(image);
}

// 26 bytes starting at 0xA0, appended after the pixels to show they are not read.
const Bytes footer = counting(0xA0, 26);

// Braced headers give width, height and depth, with depth 32 when left out as in the {1, 4} case.
// A fourth value is the id length set by ImageIdTakenAsPixelData, where 2 × 1 × 3 = 6 storage
// bytes take the 4 id bytes plus 1, 2. The 15-bit case rounds up to 2 bytes per pixel. In the
// 32-bit short file, 4 bytes fill part of row 0, and reversal moves that row last.
INSTANTIATE_TEST_SUITE_P(
    Cases, TgaLoading,
    testing::Values(
        LoadCase{"ThirtyTwoBitRowsReversed", {2, 3, 32}, row0 + row1 + row2, 8, row2 + row1 + row0},
        LoadCase{"ThirtyTwoBitEvenHeightReversed",
                 {1, 4},
                 counting(0, 16),
                 4,
                 counting(12, 4) + counting(8, 4) + counting(4, 4) + counting(0, 4)},
        LoadCase{"ThirtyTwoBitOneRow", {3, 1, 32}, counting(1, 12), 12, counting(1, 12)},
        LoadCase{"TwentyFourBitRowsKept", {3, 2, 24}, counting(1, 18), 9, counting(1, 18)},
        LoadCase{"EightBitRowsKept", {3, 2, 8}, counting(1, 6), 3, counting(1, 6)},
        LoadCase{"FifteenBitTakesTwoBytes", {2, 2, 15}, counting(1, 8), 4, counting(1, 8)},
        LoadCase{"SixteenBitRowsKept", {2, 2, 16}, counting(1, 8), 4, counting(1, 8)},
        // The id is not skipped: its bytes start the pixel data.
        LoadCase{"ImageIdTakenAsPixelData",
                 {2, 1, 24, 4},
                 Bytes{0xD1, 0xD2, 0xD3, 0xD4} + counting(1, 6),
                 6,
                 Bytes{0xD1, 0xD2, 0xD3, 0xD4, 1, 2}},
        LoadCase{"ColourMapAndRunLengthTypesNotTested", {1, 1, 24, 0, 1, 10}, counting(1, 3), 3, counting(1, 3)},
        LoadCase{"FooterNotRead", {1, 2, 32}, counting(1, 8) + footer, 4, counting(5, 4) + counting(1, 4)},
        // What the file lacks reads as zero; the 32-bit rows are reversed after the read.
        LoadCase{"FileEndsInsideTwentyFourBitPicture", {2, 2, 24}, counting(1, 5), 6, counting(1, 5) + Bytes(7, 0)},
        LoadCase{"FileEndsInsideThirtyTwoBitPicture",
                 {2, 2, 32},
                 counting(1, 4),
                 8,
                 Bytes(8, 0) + counting(1, 4) + Bytes(4, 0)},
        // Storage may be 64 times the pixel bytes in the file.
        LoadCase{"LargestPictureForItsFileLength", {16, 1, 32}, Bytes{9}, 64, Bytes{9} + Bytes(63, 0)}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    Bytes file; // empty: no file at that path
    const char* message;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class TgaFailure : public testing::TestWithParam<FailureCase> { };

TEST_P(TgaFailure, ShowsOneMessageNamingThePath)
{
    const FailureCase& c = GetParam();
    FixtureDir dir;
    const std::string path = c.file.empty() ? dir.path("absent.tga") : dir.write("case.tga", c.file);
    MessageBoxRecorder boxes;

    EXPECT_EQ(imageLoadTga(path.c_str()), nullptr);

    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, messageNaming(c.message, path));
    EXPECT_EQ(boxes.boxes[0].caption, "DUMP imageLoad()");
    EXPECT_EQ(boxes.boxes[0].buttons, MessageBoxButtons::Ok);
}

// Zero width, zero height and a 6-bit depth give the load message, not a malloc message. 17 × 1 ×
// 4 = 68 storage bytes from a single byte exceeds the 64-to-1 bound, where 16 pixels would load.
INSTANTIATE_TEST_SUITE_P(
    Cases, TgaFailure,
    testing::Values(
        FailureCase{"NoSuchFile", {}, "Can't open file -> %s"},
        FailureCase{"ZeroWidth", tgaHeader({0, 1, 32}) + counting(1, 4), "Can't load file (%s)"},
        FailureCase{"ZeroHeight", tgaHeader({1, 0, 32}) + counting(1, 4), "Can't load file (%s)"},
        FailureCase{"DepthBelowOneByte", tgaHeader({4, 4, 6}) + counting(1, 16), "Can't load file (%s)"},
        FailureCase{"LargestPictureFromAFewBytes", tgaHeader({65535, 65535, 32}) + Bytes(100, 1),
                    "Can't load file (%s)"},
        FailureCase{"LargestDepth", tgaHeader({65535, 65535, 255}) + Bytes(100, 1), "Can't load file (%s)"},
        FailureCase{"PictureTooLargeForTheFile", tgaHeader({1000, 1000, 32}) + Bytes(1000, 1), "Can't load file (%s)"},
        FailureCase{"SeventeenPixelsFromOneByte", tgaHeader({17, 1, 32}) + Bytes{9}, "Can't load file (%s)"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// The directory opens but yields no 18-byte header, so the header message is shown rather than the
// open message.
TEST(TgaFileLoader, DirectoryCannotGiveItsHeader)
{
    FixtureDir dir;
    const std::string path = dir.path("");
    MessageBoxRecorder boxes;

    EXPECT_EQ(imageLoadTga(path.c_str()), nullptr);

    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, messageNaming("Can't load header (%s)", path));
}

// Every length from an empty file to the whole: a header cut short fails, a file with no
// pixel byte fails, and a picture cut short keeps what arrived with zeros after it.
TEST(TgaFileLoader, FileCutAtEveryLength)
{
    for (int depth : {24, 32}) {
        SCOPED_TRACE(depth);
        const int width = 3;
        const int height = 2;
        // 3 × 24 / 8 = 9 bytes per row, or 3 × 32 / 8 = 12.
        const std::size_t rowBytes = static_cast<std::size_t>(width * depth / 8);
        const Bytes pixels = counting(1, rowBytes * height);
        const Bytes whole = tgaHeader({width, height, depth}) + pixels;
        FixtureDir dir;

        for (std::size_t length = 0; length <= whole.size(); ++length) {
            SCOPED_TRACE(length);
            const std::string path = dir.write("cut.tga", Bytes(whole.begin(), whole.begin() + length));
            MessageBoxRecorder boxes;

            Image* image = imageLoadTga(path.c_str());

            // The header is 18 bytes. Shorter files fail on the header, and exactly 18 bytes fails
            // for having no pixel byte.
            if (length <= 18) {
                EXPECT_EQ(image, nullptr);
                ASSERT_EQ(boxes.boxes.size(), 1u);
                const char* format = length < 18 ? "Can't load header (%s)" : "Can't load file (%s)";
                EXPECT_EQ(boxes.boxes[0].text, messageNaming(format, path));
                continue;
            }
            ASSERT_NE(image, nullptr);
            EXPECT_TRUE(boxes.boxes.empty());
            // The expected storage is the bytes that arrived, zero-filled to full size; for
            // example, depth 24 with length 23 gives 5 pixel bytes followed by 13 zeros.
            Bytes read = slice(pixels, 0, length - 18) + Bytes(pixels.size() - (length - 18), 0);
            if (depth == 32)
                read = slice(read, rowBytes, rowBytes) + slice(read, 0, rowBytes);
            EXPECT_EQ(storageOf(*image), read);
            imageFree(image);
        }
    }
}

} // namespace
