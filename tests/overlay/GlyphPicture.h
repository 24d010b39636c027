#pragma once
#include <cstdint>
#include <initializer_list>

struct Image;

// A filled rectangle of a glyph, in pixels of its 16x16 cell counted from the cell's top-left
// corner; x1 and y1 excluded.
struct GlyphBlock {
    int code;
    int x0;
    int y0;
    int x1;
    int y1;
};

// A font picture as the artwork stores it: 256x256, 32 bits, a 16x16 grid of cells in code
// order from the top-left, white glyphs on black, rows stored bottom row first.
Image* makeGlyphPicture(std::initializer_list<GlyphBlock> blocks);

// Alpha of a glyph pixel in a mask picture (after TextOverlay::loadFont's rewrite).
std::uint8_t glyphAlpha(const Image& mask, int code, int cellX, int cellY);
