#pragma once
#include <cstdint>
#include <vector>

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    int brightness() const { return r + g + b; }
};

// A frame read back from the GL framebuffer: 8-bit RGB, rows stored bottom first as GL
// reads them.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    // The pixel x columns from the left and y rows from the top of the screen.
    Rgb at(int x, int y) const;
    // Mean brightness (0 to 765) of the rectangle [x0, x1) x [y0, y1), rows from the top.
    double meanBrightness(int x0, int y0, int x1, int y1) const;
    double meanBrightness() const { return meanBrightness(0, 0, width, height); }
    bool empty() const { return rgb.empty(); }
};

// The frame in the current read framebuffer: the back buffer before its swap, or, in the
// swap observer, the engine's finished frame at its own size.
FrameImage readBackBuffer();
