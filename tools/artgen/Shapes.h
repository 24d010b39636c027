#pragma once

#include "Mask.h"

#include <functional>
#include <vector>

namespace artgen {

// Design coordinates: isotropic, origin at the picture's centre, one unit per
// texture row. Pictures shown on a non-square card squeeze x by xScale so that
// a circle drawn here is round on screen.
struct DesignSpace {
    int width;
    int height;
    float xScale = 1.0f;

    float toPixelX(float u) const { return static_cast<float>(width) * 0.5f + u * xScale; }
    float toPixelY(float v) const { return static_cast<float>(height) * 0.5f + v; }
    float toDesignU(float x) const { return (x - static_cast<float>(width) * 0.5f) / xScale; }
    float toDesignV(float y) const { return y - static_cast<float>(height) * 0.5f; }
};

// The 5.6 x 4.4 picture card stretches a square texture by this much across.
inline constexpr float kCardSqueeze = 4.4f / 5.6f;

struct Point {
    float u, v;
};

using Region = std::function<bool(float u, float v)>;

// Coverage of a region, supersampled per pixel.
Mask rasterize(const DesignSpace& space, const Region& region, int samplesPerAxis = 6);

Region disc(Point centre, float radius);
Region ring(Point centre, float innerRadius, float outerRadius);
Region box(float left, float top, float right, float bottom);
Region polygon(std::vector<Point> corners);
Region segment(Point a, Point b, float halfWidth);
// Sun-ray wedges: `count` spokes between two radii, each `halfAngle` radians wide at its root, tapering to a point.
Region spokes(Point centre, int count, float innerRadius, float outerRadius, float halfAngle, float phase = 0.0f);
Region unite(std::vector<Region> parts);
Region cut(Region from, Region hole);

} // namespace artgen
