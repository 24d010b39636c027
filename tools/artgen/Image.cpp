/*
 * Implements Image, a grid of premultiplied Rgba pixels that starts transparent black. It offers
 * whole-image fill, straight-colour "over" blending, additive light and two bilinear samplers that
 * differ only at the edges. compositeOver stacks one premultiplied image on another at an offset,
 * clipping to the destination.
 */
#include "Image.h"

#include <cmath>

namespace artgen {

Image::Image(int width, int height)
    : width_(width)
    , height_(height)
    , pixels_(static_cast<size_t>(width) * height)
{
}

void Image::fill(Rgb color, float alpha)
{
    // Stored premultiplied: fill with red at alpha 0.5 gives (0.5, 0, 0, 0.5).
    for (Rgba& p : pixels_)
        p = {color.r * alpha, color.g * alpha, color.b * alpha, alpha};
}

void Image::blendOver(int x, int y, Rgb color, float alpha)
{
    // Zero or negative coverage leaves the pixel untouched. Alpha above 1 is clamped below.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0.0f)
        return;
    alpha = clamp01(alpha);
    Rgba& p = at(x, y);
    const float keep = 1.0f - alpha;
    p.r = color.r * alpha + p.r * keep;
    p.g = color.g * alpha + p.g * keep;
    p.b = color.b * alpha + p.b * keep;
    // Coverage accumulates: alpha 0.5 over a pixel with a = 0 gives 0.5, and over a = 1 it stays
    // 1.
    p.a = alpha + p.a * keep;
}

void Image::addLight(int x, int y, Rgb color, float amount)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    Rgba& p = at(x, y);
    // Nothing is clamped, so channels may exceed 1.
    p.r += color.r * amount;
    p.g += color.g * amount;
    p.b += color.b * amount;
}

namespace {
    Rgba lerp(const Rgba& a, const Rgba& b, float t)
    {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
} // namespace

Rgba Image::sampleWrapX(float x, float y) const
{
    // Texel centres sit at +0.5. x = 1.0 gives fx = 0.5, x0 = 0 and tx = 0.5, halfway between
    // texels 0 and 1.
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    // Wrapping also handles negatives: -1 in a 128-wide image becomes 127.
    auto wrap = [&](int v) { return ((v % width_) + width_) % width_; };
    auto clampY = [&](int v) { return v < 0 ? 0 : (v >= height_ ? height_ - 1 : v); };
    const Rgba top = lerp(at(wrap(x0), clampY(y0)), at(wrap(x0 + 1), clampY(y0)), tx);
    const Rgba bottom = lerp(at(wrap(x0), clampY(y0 + 1)), at(wrap(x0 + 1), clampY(y0 + 1)), tx);
    return lerp(top, bottom, ty);
}

Rgba Image::sampleClamped(float x, float y) const
{
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    auto get = [&](int px, int py) {
        if (px < 0 || py < 0 || px >= width_ || py >= height_)
            return Rgba{};
        return at(px, py);
    };
    return lerp(lerp(get(x0, y0), get(x0 + 1, y0), tx), lerp(get(x0, y0 + 1), get(x0 + 1, y0 + 1), tx), ty);
}

void compositeOver(Image& dst, const Image& src, int left, int top)
{
    for (int y = 0; y < src.height(); ++y) {
        const int dy = top + y;
        if (dy < 0 || dy >= dst.height())
            continue;
        for (int x = 0; x < src.width(); ++x) {
            const int dx = left + x;
            if (dx < 0 || dx >= dst.width())
                continue;
            const Rgba& s = src.at(x, y);
            Rgba& d = dst.at(dx, dy);
            const float keep = 1.0f - s.a;
            // The source is premultiplied, so its colour is added unscaled over the dimmed
            // destination.
            d = {s.r + d.r * keep, s.g + d.g * keep, s.b + d.b * keep, s.a + d.a * keep};
        }
    }
}

} // namespace artgen
