/*
 * Builds small font pictures in the artwork's layout for overlay tests and reads glyph alpha back
 * from them. Both go through one cell-addressing helper, so the bottom-up row order is handled in
 * one place.
 */
#include "tests/overlay/GlyphPicture.h"

#include "image/Image.h"

namespace {

constexpr int pictureSize = 256;
constexpr int cellSize = 16;

// For code 65 and cell pixel (3,2) in a 256-high picture: column 1*16+3 = 19, row from top 4*16+2
// = 66, stored row 255-66 = 189.
std::uint32_t& pixelOfCell(const Image& picture, int code, int cellX, int cellY)
{
    const int column = (code % 16) * cellSize + cellX;
    const int rowFromTop = (code / 16) * cellSize + cellY;
    const int storedRow = picture.height - 1 - rowFromTop;
    return picture.pixels[storedRow * picture.width + column];
}

} // namespace

Image* makeGlyphPicture(std::initializer_list<GlyphBlock> blocks)
{
    Image* picture = imageCreate(pictureSize, pictureSize, 32);
    if (picture == nullptr)
        return nullptr;
    // Black, and the picture's own alpha channel left at 0 as in the artwork.
    for (const GlyphBlock& block : blocks) {
        for (int y = block.y0; y < block.y1; ++y) {
            for (int x = block.x0; x < block.x1; ++x)
                pixelOfCell(*picture, block.code, x, y) = 0x00FFFFFFu;
        }
    }
    return picture;
}

std::uint8_t glyphAlpha(const Image& mask, int code, int cellX, int cellY)
{
    return static_cast<std::uint8_t>(pixelOfCell(mask, code, cellX, cellY) >> 24);
}
