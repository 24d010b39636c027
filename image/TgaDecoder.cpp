#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "image/Image.h"
#include "image/ImageStorage.h"
#include "image/LoaderBytes.h"

// Uncompressed true-colour (2) and greyscale (3) TGA pictures, converted straight from the
// read-only source bytes into pixel words. Rows stay in stored order whatever the origin bits
// of the descriptor say; type and depth are checked independently of each other.

static_assert(std::endian::native == std::endian::little,
              "pixel words read R, G, B, A in memory only on little-endian hosts");

static constexpr std::size_t headerSize = 18;

struct TgaDecodeHeader {
    std::size_t pixelOffset;
    int width;
    int height;
    int bitsPerPixel;
};

static bool readHeader(const std::uint8_t* data, std::size_t size, TgaDecodeHeader& header)
{
    if (size < headerSize)
        return false;
    const int colourMapType = data[1];
    const int imageType = data[2];
    if (colourMapType != 0 || (imageType != 2 && imageType != 3))
        return false;
    header.pixelOffset = headerSize + data[0];
    header.width = readLittle16(data + 12);
    header.height = readLittle16(data + 14);
    header.bitsPerPixel = data[16];
    return header.bitsPerPixel == 32 || header.bitsPerPixel == 24 || header.bitsPerPixel == 8;
}

// Bytes of pixel data and of decoded storage, or false when either overflows a size_t.
static bool pixelByteCounts(const TgaDecodeHeader& header, std::size_t& sourceBytes, std::size_t& storageBytes)
{
    std::size_t pixelCount = 0;
    if (__builtin_mul_overflow(static_cast<std::size_t>(header.width), static_cast<std::size_t>(header.height),
                               &pixelCount))
        return false;
    if (__builtin_mul_overflow(pixelCount, static_cast<std::size_t>(header.bitsPerPixel / 8), &sourceBytes))
        return false;
    return !__builtin_mul_overflow(pixelCount, sizeof(std::uint32_t), &storageBytes);
}

static std::uint32_t swapRedBlue(std::uint32_t bgra)
{
    return (bgra & 0xFF00FF00u) | ((bgra >> 16) & 0xFFu) | ((bgra & 0xFFu) << 16);
}

// B, G, R, A bytes to words R | G << 8 | B << 16 | A << 24, four pixels per step: the
// start-up decodes eighteen 256x256 pictures this way.
static void convert32(const std::uint8_t* source, std::uint32_t* target, std::size_t count)
{
    typedef std::uint32_t Words4 __attribute__((vector_size(16)));
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        Words4 words;
        std::memcpy(&words, source + 4 * i, sizeof words);
        words = (words & 0xFF00FF00u) | ((words >> 16) & 0xFFu) | ((words & 0xFFu) << 16);
        std::memcpy(target + i, &words, sizeof words);
    }
    for (; i < count; ++i) {
        std::uint32_t word;
        std::memcpy(&word, source + 4 * i, sizeof word);
        target[i] = swapRedBlue(word);
    }
}

// B, G, R bytes to words with alpha 0.
static void convert24(const std::uint8_t* source, std::uint32_t* target, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i, source += 3)
        target[i] = std::uint32_t{source[2]} | std::uint32_t{source[1]} << 8 | std::uint32_t{source[0]} << 16;
}

// Grey levels to opaque grey words, so that every depth yields four bytes per pixel.
static void convert8(const std::uint8_t* source, std::uint32_t* target, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        target[i] = std::uint32_t{source[i]} * 0x00010101u | 0xFF000000u;
}

Image* imageFromTgaData(const std::uint8_t* data, std::size_t size)
{
    if (data == nullptr)
        return nullptr;
    TgaDecodeHeader header{};
    if (!readHeader(data, size, header))
        return nullptr;
    std::size_t sourceBytes = 0;
    std::size_t storageBytes = 0;
    if (!pixelByteCounts(header, sourceBytes, storageBytes))
        return nullptr;
    if (header.pixelOffset > size || sourceBytes > size - header.pixelOffset)
        return nullptr;

    Image* image = imageAllocateRecord(header.width, header.height, header.bitsPerPixel);
    if (image == nullptr)
        return nullptr;
    image->pixels = static_cast<std::uint32_t*>(std::malloc(storageBytes == 0 ? 1 : storageBytes));
    if (image->pixels == nullptr) {
        imageFree(image);
        return nullptr;
    }

    const std::uint8_t* source = data + header.pixelOffset;
    const std::size_t count = storageBytes / sizeof(std::uint32_t);
    if (header.bitsPerPixel == 32)
        convert32(source, image->pixels, count);
    else if (header.bitsPerPixel == 24)
        convert24(source, image->pixels, count);
    else
        convert8(source, image->pixels, count);
    return image;
}
