#pragma once

#include "Color.h"
#include "Image.h"
#include "Mask.h"

#include <functional>

namespace artgen {

// Colour of a pixel, given its centre in pixel coordinates.
using Shader = std::function<Rgb(float x, float y)>;

// Lays a colour over the picture through a mask.
void paint(Image& image, const Mask& mask, Rgb color, float opacity = 1.0f);
void paint(Image& image, const Mask& mask, const Shader& shader, float opacity = 1.0f);

// Soft halo: the blurred mask, scaled by strength and capped at maxAlpha, laid under what follows.
void glow(Image& image, const Mask& mask, float sigma, Rgb color, float strength, float maxAlpha = 1.0f);

// Additive light for opaque pictures: colour times mask times amount.
void addLight(Image& image, const Mask& mask, Rgb color, float amount);
void addGlow(Image& image, const Mask& mask, float sigma, Rgb color, float amount, bool wrapX = false);

// Vertical linear gradient between two design rows, as a shader.
Shader verticalRamp(float topY, Rgb top, float bottomY, Rgb bottom);

} // namespace artgen
