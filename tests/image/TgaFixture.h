#pragma once
#include <cstdint>
#include <vector>

// A small TGA picture built in memory: header, optional image id, the stored pixel bytes
// exactly as given, then any trailing bytes (where a file's extension area and footer go).
struct TgaFixture {
    int colourMapType = 0;
    int imageType = 2;
    int width = 1;
    int height = 1;
    int depth = 32;
    std::uint8_t descriptor = 0x08;
    std::vector<std::uint8_t> imageId = {};
    std::vector<std::uint8_t> pixels = {};
    std::vector<std::uint8_t> trailing = {};

    std::vector<std::uint8_t> bytes() const
    {
        std::vector<std::uint8_t> out(18, 0);
        out[0] = static_cast<std::uint8_t>(imageId.size());
        out[1] = static_cast<std::uint8_t>(colourMapType);
        out[2] = static_cast<std::uint8_t>(imageType);
        out[12] = static_cast<std::uint8_t>(width & 0xFF);
        out[13] = static_cast<std::uint8_t>(width >> 8);
        out[14] = static_cast<std::uint8_t>(height & 0xFF);
        out[15] = static_cast<std::uint8_t>(height >> 8);
        out[16] = static_cast<std::uint8_t>(depth);
        out[17] = descriptor;
        out.insert(out.end(), imageId.begin(), imageId.end());
        out.insert(out.end(), pixels.begin(), pixels.end());
        out.insert(out.end(), trailing.begin(), trailing.end());
        return out;
    }
};
