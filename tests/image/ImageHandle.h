/*
 * Test helpers that hold a decoded image in a unique_ptr whose deleter calls imageFree, and copy
 * its pixels out as words.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "image/Image.h"

// Owns a decoded picture for the length of a test.
struct ImageDeleter {
    void operator()(Image* image) const { imageFree(image); }
};
using ImageHandle = std::unique_ptr<Image, ImageDeleter>;

inline ImageHandle decodeTga(const std::vector<std::uint8_t>& bytes)
{
    return ImageHandle(imageFromTgaData(bytes.data(), bytes.size()));
}

inline std::vector<std::uint32_t> pixelWords(const Image& image)
{
    // Reads one 32-bit word per pixel whatever bitsPerPixel says; the size_t cast comes before the
    // multiply.
    return std::vector<std::uint32_t>(image.pixels, image.pixels + std::size_t(image.width) * image.height);
}
