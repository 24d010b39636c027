#pragma once

#include "Quantize.h"

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// Uncompressed 32-bit true-colour TGA: 18-byte header (type 2, descriptor 0x08:
// eight alpha bits, origin bottom left), pixels B,G,R,A bottom row first, then
// the 26-byte TGA 2.0 footer.
std::vector<std::uint8_t> encodeTga(const Picture8& picture);

constexpr std::size_t tgaFileSize(int width, int height)
{
    return 18 + static_cast<std::size_t>(width) * height * 4 + 26;
}

// Writes the file and reads it back to check its size; false on any failure.
bool writeTga(const std::string& path, const Picture8& picture);

} // namespace artgen
