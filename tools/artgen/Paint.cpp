/*
 * Compositing helpers that lay colour onto an Image through a Mask. paint blends over with
 * coverage clamped to [0, 1]; glow and addGlow blur the mask first; addLight adds light from the
 * unclamped mask. Pixels are indexed by the image's size, so the mask must be at least as large.
 */
#include "Paint.h"

#include <algorithm>

namespace artgen {

void paint(Image& image, const Mask& mask, Rgb color, float opacity)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.blendOver(x, y, color, clamp01(mask.at(x, y)) * opacity);
}

void paint(Image& image, const Mask& mask, const Shader& shader, float opacity)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Mask values above 1 count as full coverage before opacity is applied.
            const float coverage = clamp01(mask.at(x, y)) * opacity;
            // Skips the shader where nothing is covered, so it runs only inside the shape.
            if (coverage > 0.0f)
                image.blendOver(x, y, shader(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), coverage);
        }
}

void glow(Image& image, const Mask& mask, float sigma, Rgb color, float strength, float maxAlpha)
{
    Mask halo = mask.blurred(sigma);
    for (int y = 0; y < halo.height(); ++y)
        for (int x = 0; x < halo.width(); ++x)
            halo.at(x, y) = std::min(maxAlpha, halo.at(x, y) * strength);
    paint(image, halo, color);
}

void addLight(Image& image, const Mask& mask, Rgb color, float amount)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.addLight(x, y, color, mask.at(x, y) * amount);
}

void addGlow(Image& image, const Mask& mask, float sigma, Rgb color, float amount, bool wrapX)
{
    addLight(image, mask.blurred(sigma, wrapX), color, amount);
}

Shader verticalRamp(float topY, Rgb top, float bottomY, Rgb bottom)
{
    // y is a pixel centre: rows above topY take top, rows below bottomY take bottom. topY equal to
    // bottomY divides by zero.
    return [=](float, float y) { return mix(top, bottom, clamp01((y - topY) / (bottomY - topY))); };
}

} // namespace artgen
