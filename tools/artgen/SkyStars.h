#pragma once

#include "Image.h"

#include <cstdint>

namespace artgen {

// Scatters stars uniformly over the sphere that a GLU sphere texture wraps and
// adds them as light, each spread so its energy is the same wherever it falls
// between texels (s wraps across the picture's left and right edges).
void addSphereStars(Image& image, int count, std::uint64_t seed, float brightness);

} // namespace artgen
