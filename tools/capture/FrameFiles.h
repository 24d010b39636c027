#pragma once
#include <cstdint>
#include <vector>

#include "runner/FrameImage.h"

// A frame read back from the show as the bytes of a picture file, rows top first:
// deflate-compressed PNG (the tools' PNG encoder; empty when compression fails) or binary
// PPM. The capture writes them itself, so that it can say why a write failed.
std::vector<std::uint8_t> pngBytes(const FrameImage& frame);
std::vector<std::uint8_t> ppmBytes(const FrameImage& frame);
