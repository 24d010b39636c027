/*
 * Tests the PCX loader against files made from pcxHeader plus literal or run-length bytes. A
 * decoded picture comes back as 32-bit words 0x00RRGGBB, top row first, built from the red, green
 * and blue plane lines of each row in that order; the window offset sets only the size. The cases
 * fix how runs cross plane and row boundaries, that missing bytes read as zero, a storage-to-data
 * bound of 64, and the need for at least three planes. They also fix the single message each
 * failure shows, with its caption.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "image/ImageFileLoaders.h"
#include "process/MessageBoxRecorder.h"
#include "tests/image/loaders/LoaderFixtures.h"

namespace {

// Copies width × height words from the pixel storage. This is valid because these images store 4
// bytes per pixel with no row padding, which the tests check as bytesPerRow == 4 × width.
std::vector<std::uint32_t> wordsOf(const Image& image)
{
    return {image.pixels, image.pixels + static_cast<std::size_t>(image.width) * image.height};
}

// Packs channels as 0x00RRGGBB; for example, word(5, 0x7F, 1) is 0x00057F01.
std::uint32_t word(int red, int green, int blue)
{
    return static_cast<std::uint32_t>(red << 16 | green << 8 | blue);
}

TEST(PcxFileLoader, ReadsA320By200PictureTopRowFirstAsRedGreenBlueWords)
{
    const int width = 320;
    const int height = 200;
    // Each plane follows a different formula (red x, green y, blue 7x + y), so swapped planes,
    // flipped rows or shifted columns give wrong words.
    auto channel = [](int plane, int x, int y) {
        const int values[] = {x & 0xFF, y, (7 * x + y) & 0xFF};
        return static_cast<std::uint8_t>(values[plane]);
    };
    // Unencoded bytes are laid out per row as the red line, then the green line, then the blue
    // line, before pcxEncode compresses them.
    Bytes values;
    for (int y = 0; y < height; ++y)
        for (int plane = 0; plane < 3; ++plane)
            for (int x = 0; x < width; ++x)
                values.push_back(channel(plane, x, y));
    FixtureDir dir;
    // Window corners are inclusive, so 0..319 by 0..199 gives 320×200.
    const std::string path = dir.write("wide.pcx", pcxHeader(0, 0, 319, 199) + pcxEncode(values));
    MessageBoxRecorder boxes;

    Image* image = imageLoadPcx(path.c_str());

    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 320);
    EXPECT_EQ(image->height, 200);
    EXPECT_EQ(image->bitsPerPixel, 32);
    // 320 pixels × 4 bytes = 1280, with no padding.
    EXPECT_EQ(image->bytesPerRow, 1280);
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (image->pixels[y * width + x] != word(channel(0, x, y), channel(1, x, y), channel(2, x, y)))
                ++wrong;
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(boxes.boxes.empty());
    imageFree(image);
}

// Inclusive window corners, the bytes that follow the header, and the expected words with the top
// row first.
struct DecodeCase {
    const char* name;
    int xMin, yMin, xMax, yMax;
    Bytes data;
    std::vector<std::uint32_t> words;
};

void PrintTo(const DecodeCase& c, std::ostream* out)
{
    *out << c.name;
}

class PcxDecoding : public testing::TestWithParam<DecodeCase> { };

TEST_P(PcxDecoding, GivesTheseWords)
{
    const DecodeCase& c = GetParam();
    FixtureDir dir;
    const std::string path = dir.write("case.pcx", pcxHeader(c.xMin, c.yMin, c.xMax, c.yMax) + c.data);
    MessageBoxRecorder boxes;

    Image* image = imageLoadPcx(path.c_str());

    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, c.xMax - c.xMin + 1);
    EXPECT_EQ(image->height, c.yMax - c.yMin + 1);
    EXPECT_EQ(image->bytesPerRow, 4 * image->width);
    EXPECT_EQ(wordsOf(*image), c.words);
    EXPECT_TRUE(boxes.boxes.empty());
    imageFree(image);
}

// A 0x0C byte followed by 768 palette bytes, written after the picture data.
Bytes palette(std::uint8_t fill)
{
    return Bytes{0x0C} + Bytes(768, fill);
}

// A byte from 0xC1 to 0xFF repeats the byte after it (byte − 0xC0) times, while 0xC0 and smaller
// bytes are single literals. Runs go on across plane lines and rows, and a run past the picture's
// end is cut there. For example, 0xFF makes 63 values, exactly 21 pixels × 3 planes.
INSTANTIATE_TEST_SUITE_P(
    Cases, PcxDecoding,
    testing::Values(
        // Red 05 7F, green 7F 7F, blue 01 02: the run starts in the red line and ends in the green.
        DecodeCase{"RunCarriesOnIntoTheNextPlaneLine",
                   0,
                   0,
                   1,
                   0,
                   {0x05, 0xC3, 0x7F, 0x01, 0x02},
                   {word(0x05, 0x7F, 0x01), word(0x7F, 0x7F, 0x02)}},
        DecodeCase{"RunCarriesOnIntoTheNextRow",
                   0,
                   0,
                   0,
                   1,
                   {0x10, 0x20, 0xC2, 0x30, 0x40, 0x50},
                   {word(0x10, 0x20, 0x30), word(0x30, 0x40, 0x50)}},
        DecodeCase{"ByteC0IsALiteral", 0, 0, 0, 0, {0xC0, 0xC0, 0xC0}, {word(0xC0, 0xC0, 0xC0)}},
        DecodeCase{"ByteC1IsARunOfOne", 0, 0, 0, 0, {0xC1, 0xC5, 0x01, 0x02}, {word(0xC5, 0x01, 0x02)}},
        DecodeCase{
            "ByteFFIsARunOf63", 0, 0, 20, 0, {0xFF, 0x33}, std::vector<std::uint32_t>(21, word(0x33, 0x33, 0x33))},
        DecodeCase{"RunLongerThanThePictureEndsWithIt", 0, 0, 0, 0, {0xC5, 0x22}, {word(0x22, 0x22, 0x22)}},
        DecodeCase{"WindowOffsetOnlySetsTheSize", 10, 5, 11, 5, {1, 2, 3, 4, 5, 6}, {word(1, 3, 5), word(2, 4, 6)}},
        DecodeCase{"PaletteAfterThePictureIsNotRead", 0, 0, 0, 0, Bytes{1, 2, 3} + palette(0xEE), {word(1, 2, 3)}},
        // What the file lacks reads as zero.
        DecodeCase{"FileEndsInsideThePicture", 0, 0, 1, 0, {0x05, 0x06, 0x07}, {word(5, 7, 0), word(6, 0, 0)}},
        DecodeCase{"FileEndsAfterARunByte", 0, 0, 0, 0, {0x11, 0xC3}, {word(0x11, 0, 0)}},
        // Storage may be 64 times the data: 16 pixels from one byte load, 17 do not.
        DecodeCase{"LargestPictureForItsFileLength",
                   0,
                   0,
                   15,
                   0,
                   {0x07},
                   [] {
                       // The single literal 0x07 sets only the red of pixel 0; the other 47 values
                       // are missing and read as zero. The 16 × 4 = 64 storage bytes are 64 times
                       // the one data byte.
                       std::vector<std::uint32_t> words(16, 0);
                       words[0] = word(7, 0, 0);
                       return words;
                   }()}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

// Plane counts 0 to 2 are refused with one box. With 3 or 4 planes, the bytes 1, 2, 3 become red,
// green and blue of the single pixel.
TEST(PcxFileLoader, NeedsAtLeastThreePlanes)
{
    FixtureDir dir;
    for (int planes : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(planes);
        const std::string path =
            dir.write("planes" + std::to_string(planes) + ".pcx", pcxHeader(0, 0, 0, 0, planes) + Bytes{1, 2, 3});
        MessageBoxRecorder boxes;

        Image* image = imageLoadPcx(path.c_str());

        // Only three or more planes give an image.
        if (planes >= 3) {
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->pixels[0], word(1, 2, 3));
            EXPECT_TRUE(boxes.boxes.empty());
        } else {
            EXPECT_EQ(image, nullptr);
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].text, messageNaming("Only 24bpp PCX supported (%s)", path));
            EXPECT_EQ(boxes.boxes[0].caption, "DUMP imageLoad()");
        }
        imageFree(image);
    }
}

struct FailureCase {
    const char* name;
    Bytes file; // empty: no file at that path
    const char* message;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class PcxFailure : public testing::TestWithParam<FailureCase> { };

TEST_P(PcxFailure, ShowsOneMessageNamingThePath)
{
    const FailureCase& c = GetParam();
    FixtureDir dir;
    // An empty file field means nothing is written, so the path names a missing file.
    const std::string path = c.file.empty() ? dir.path("absent.pcx") : dir.write("case.pcx", c.file);
    MessageBoxRecorder boxes;

    EXPECT_EQ(imageLoadPcx(path.c_str()), nullptr);

    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, messageNaming(c.message, path));
    EXPECT_EQ(boxes.boxes[0].caption, "DUMP imageLoad()");
    EXPECT_EQ(boxes.boxes[0].buttons, MessageBoxButtons::Ok);
}

// The inverted window (width −1) and the empty window (height 0) give the malloc message. Windows
// too large for the data give the load message, by the 64-to-1 bound: 17 pixels need 68 storage
// bytes from 1 data byte, while 16 need 64. A header with no data also fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, PcxFailure,
    testing::Values(
        FailureCase{"NoSuchFile", {}, "Can't open file -> %s"},
        FailureCase{"InvertedWindow", pcxHeader(5, 0, 3, 0) + Bytes(64, 1), "Cant's malloc (%s)"},
        FailureCase{"EmptyWindow", pcxHeader(0, 1, 0, 0) + Bytes(64, 1), "Cant's malloc (%s)"},
        FailureCase{"LargestWindowFromAFewBytes", pcxHeader(0, 0, 65535, 65535) + Bytes(100, 1),
                    "Can't load file (%s)"},
        FailureCase{"WindowTooLargeForTheFile", pcxHeader(0, 0, 999, 999) + Bytes(1000, 1), "Can't load file (%s)"},
        FailureCase{"SeventeenPixelsFromOneByte", pcxHeader(0, 0, 16, 0) + Bytes{7}, "Can't load file (%s)"},
        FailureCase{"NoPictureData", pcxHeader(0, 0, 0, 0), "Can't load file (%s)"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// The directory path opens, because the box is not the open message, but no 128-byte header can be
// read from it.
TEST(PcxFileLoader, DirectoryCannotGiveItsHeader)
{
    FixtureDir dir;
    const std::string path = dir.path("");
    MessageBoxRecorder boxes;

    EXPECT_EQ(imageLoadPcx(path.c_str()), nullptr);

    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, messageNaming("Can't load header (%s)", path));
}

// Every length from an empty file to the whole: a header cut short fails, a file without
// picture data fails, and a picture cut short keeps what arrived with zeros after it.
TEST(PcxFileLoader, FileCutAtEveryLength)
{
    const int width = 4;
    const int height = 3;
    Bytes values;
    // The values 1 to 36 are all below 0xC0, so the whole picture is uncompressed.
    for (int i = 0; i < 3 * width * height; ++i)
        values.push_back(static_cast<std::uint8_t>(i + 1)); // literals, one byte each
    const Bytes whole = pcxHeader(0, 0, width - 1, height - 1) + values;
    FixtureDir dir;

    for (std::size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE(length);
        const std::string path = dir.write("cut.pcx", Bytes(whole.begin(), whole.begin() + length));
        MessageBoxRecorder boxes;

        Image* image = imageLoadPcx(path.c_str());

        // The header is 128 bytes. Shorter files fail on the header, and a file of exactly 128
        // bytes fails for having no picture data.
        if (length <= 128) {
            EXPECT_EQ(image, nullptr);
            ASSERT_EQ(boxes.boxes.size(), 1u);
            const char* format = length < 128 ? "Can't load header (%s)" : "Can't load file (%s)";
            EXPECT_EQ(boxes.boxes[0].text, messageNaming(format, path));
            continue;
        }
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(boxes.boxes.empty());
        std::vector<std::uint32_t> expected(width * height, 0);
        // Data byte i belongs to row i / 12, plane (i mod 12) / 4 and column i mod 4, and plane p
        // lands at bit 16 − 8p. For example, i = 5 is the green of pixel (1, 0), shifted left by
        // 8.
        for (std::size_t i = 0; i < length - 128; ++i) {
            const int row = static_cast<int>(i) / (3 * width);
            const int plane = static_cast<int>(i) % (3 * width) / width;
            const int x = static_cast<int>(i) % width;
            expected[row * width + x] |= static_cast<std::uint32_t>(values[i]) << (16 - 8 * plane);
        }
        EXPECT_EQ(wordsOf(*image), expected);
        imageFree(image);
    }
}

} // namespace
