#pragma once

#include "Color.h"

#include <cstddef>
#include <vector>

namespace artgen {

// Premultiplied colour with coverage.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// A picture in linear float, premultiplied, row 0 at the TOP as the picture is
// seen; the TGA writer turns it bottom-up.
class Image {
public:
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    Rgba& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Rgba& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    void fill(Rgb color, float alpha = 1.0f);

    // Porter-Duff "over" of a straight colour with the given coverage.
    void blendOver(int x, int y, Rgb color, float alpha);
    // Adds light without touching coverage (for opaque pictures).
    void addLight(int x, int y, Rgb color, float amount);

    // Bilinear read with horizontal wrap (for textures that tile in s).
    Rgba sampleWrapX(float x, float y) const;
    // Bilinear read, transparent outside.
    Rgba sampleClamped(float x, float y) const;

private:
    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

// Draws src over dst at (left, top).
void compositeOver(Image& dst, const Image& src, int left, int top);

} // namespace artgen
