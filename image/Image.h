#pragma once
#include <cstddef>
#include <cstdint>

// A decoded picture. A pixel word holds red in bits 0-7, green 8-15, blue 16-23 and
// alpha 24-31, so its bytes in memory read R, G, B, A: ready for GL_RGBA / GL_UNSIGNED_BYTE.
// Row 0 is the first row stored in the source (the bottom row for bottom-left TGA pictures).
struct Image {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitsPerPixel = 0;
    std::int32_t bytesPerRow = 0;    // width * ((bitsPerPixel + 1) / 8)
    std::uint32_t* pixels = nullptr; // owned; released by imageFree
};

// A picture of zeroed storage (bytesPerRow * height bytes), or null when it cannot be allocated.
Image* imageCreate(int width, int height, int bitsPerPixel);
// Adopts storage allocated with std::malloc; imageFree releases it with the record.
Image* imageWrap(int width, int height, int bitsPerPixel, std::uint32_t* storage);
// Decodes the embedded TGA picture with this resource id; null on any failure. Silent.
Image* imageFromTgaResource(int resourceId);
// Decodes TGA bytes of the given length; null on any failure. Silent.
Image* imageFromTgaData(const std::uint8_t* data, std::size_t size);
// Releases the record and its storage; null is accepted.
void imageFree(Image* image);
