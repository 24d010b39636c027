#pragma once

#include <cstddef>
#include <vector>

namespace artgen {

// One float channel of coverage (0..1, may exceed 1 before clamping), row 0 at the top.
class Mask {
public:
    Mask(int width, int height, float value = 0.0f);

    int width() const { return width_; }
    int height() const { return height_; }

    float& at(int x, int y) { return values_[static_cast<std::size_t>(y) * width_ + x]; }
    float at(int x, int y) const { return values_[static_cast<std::size_t>(y) * width_ + x]; }
    // Zero outside.
    float get(int x, int y) const;

    // Gaussian blur; wrapX treats the left and right edges as neighbours.
    Mask blurred(float sigma, bool wrapX = false) const;
    // Grows the shape by radius pixels (soft-edged, via blur and re-threshold).
    Mask grown(float radius) const;

    Mask& maxWith(const Mask& other);
    Mask& multiplyBy(const Mask& other);
    Mask& subtract(const Mask& other);
    Mask& scale(float k);
    Mask& clamp();
    Mask inverted() const;

private:
    int width_;
    int height_;
    std::vector<float> values_;
};

} // namespace artgen
