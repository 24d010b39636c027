/*
 * Implements Mask, a float coverage grid. It provides a zero-padded read, a separable Gaussian
 * blur, anti-aliased dilation, in-place combining operations that return *this for chaining, and
 * inversion. The combining operations walk by index, so the other mask must hold at least as many
 * values.
 */
#include "Mask.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Mask::Mask(int width, int height, float value)
    : width_(width)
    , height_(height)
    , values_(static_cast<size_t>(width) * height, value)
{
}

float Mask::get(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0.0f;
    return at(x, y);
}

namespace {

    std::vector<float> gaussianKernel(float sigma)
    {
        // The kernel reaches ceil(3σ), with at least one tap each side: σ = 2 gives radius 6, 13
        // taps.
        const int radius = std::max(1, static_cast<int>(std::ceil(sigma * 3.0f)));
        std::vector<float> kernel(static_cast<size_t>(2 * radius + 1));
        double sum = 0.0;
        for (int i = -radius; i <= radius; ++i) {
            const double w = std::exp(-(static_cast<double>(i) * i) / (2.0 * sigma * sigma));
            kernel[static_cast<size_t>(i + radius)] = static_cast<float>(w);
            sum += w;
        }
        // Normalising makes the weights sum to 1, so a flat area keeps its value away from the
        // edges.
        for (float& w : kernel)
            w = static_cast<float>(w / sum);
        return kernel;
    }

} // namespace

Mask Mask::blurred(float sigma, bool wrapX) const
{
    // A sigma of zero or less returns an unblurred copy.
    if (sigma <= 0.0f)
        return *this;
    const std::vector<float> kernel = gaussianKernel(sigma);
    const int radius = static_cast<int>(kernel.size() / 2);
    Mask horizontal(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float sum = 0.0f;
            for (int i = -radius; i <= radius; ++i) {
                int sx = x + i;
                // Without wrapX, reads past the sides return 0 through get, which darkens the
                // edges. The vertical pass below always pads with 0.
                if (wrapX)
                    sx = ((sx % width_) + width_) % width_;
                sum += kernel[static_cast<size_t>(i + radius)] * get(sx, y);
            }
            horizontal.at(x, y) = sum;
        }
    Mask result(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float sum = 0.0f;
            for (int i = -radius; i <= radius; ++i)
                sum += kernel[static_cast<size_t>(i + radius)] * horizontal.get(x, y + i);
            result.at(x, y) = sum;
        }
    return result;
}

Mask Mask::grown(float radius) const
{
    // Morphological dilation by a disc whose rim is anti-aliased.
    const int reach = static_cast<int>(std::ceil(radius + 0.5f));
    Mask result(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float best = 0.0f;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    // With radius 2, a texel at distance 2.5 contributes 0, at 2.0 contributes
                    // 0.5, and at 1.5 or less contributes fully.
                    const float rim = std::clamp(radius + 0.5f - distance, 0.0f, 1.0f);
                    if (rim > 0.0f)
                        best = std::max(best, rim * std::min(1.0f, get(x + dx, y + dy)));
                }
            result.at(x, y) = best;
        }
    return result;
}

Mask& Mask::maxWith(const Mask& other)
{
    for (size_t i = 0; i < values_.size(); ++i)
        values_[i] = std::max(values_[i], other.values_[i]);
    return *this;
}

Mask& Mask::multiplyBy(const Mask& other)
{
    for (size_t i = 0; i < values_.size(); ++i)
        values_[i] *= other.values_[i];
    return *this;
}

Mask& Mask::subtract(const Mask& other)
{
    for (size_t i = 0; i < values_.size(); ++i)
        values_[i] = std::max(0.0f, values_[i] - other.values_[i]);
    return *this;
}

Mask& Mask::scale(float k)
{
    for (float& v : values_)
        v *= k;
    return *this;
}

Mask& Mask::clamp()
{
    for (float& v : values_)
        v = std::clamp(v, 0.0f, 1.0f);
    return *this;
}

Mask Mask::inverted() const
{
    Mask result(width_, height_);
    for (size_t i = 0; i < values_.size(); ++i)
        result.values_[i] = 1.0f - std::clamp(values_[i], 0.0f, 1.0f);
    return result;
}

} // namespace artgen
