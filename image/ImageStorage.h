#pragma once
#include <cstdint>

#include "image/Image.h"

// Shared by the constructors and the decoder; not part of the picture interface.

// width * ((bitsPerPixel + 1) / 8), wide enough not to overflow for any int arguments.
std::int64_t imageBytesPerRow(std::int64_t width, std::int64_t bitsPerPixel);
// A record allocated with std::malloc, fields set, no storage yet; null when out of memory.
Image* imageAllocateRecord(int width, int height, int bitsPerPixel);
