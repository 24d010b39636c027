/*
 * Describes shapes as yes-or-no tests on design coordinates and turns them into per-pixel
 * coverage. Each factory returns a Region closure that holds its parameters by value. unite and
 * cut wrap other closures, so a composite shape is a tree of lambdas run afresh for every sample.
 * rasterize maps each subsample's pixel position back into design space through DesignSpace and
 * averages the answers into a Mask.
 */
#include "Shapes.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace artgen {

Mask rasterize(const DesignSpace& space, const Region& region, int samplesPerAxis)
{
    Mask mask(space.width, space.height);
    // Each pixel is split into samplesPerAxis² cells, each sampled at its centre. With 6 per axis,
    // pixel x = 10 is sampled at 10.083 … 10.917, and its coverage is hits / 36. samplesPerAxis
    // must be at least 1.
    const float step = 1.0f / static_cast<float>(samplesPerAxis);
    const float total = static_cast<float>(samplesPerAxis * samplesPerAxis);
    for (int y = 0; y < space.height; ++y)
        for (int x = 0; x < space.width; ++x) {
            int hits = 0;
            for (int sy = 0; sy < samplesPerAxis; ++sy)
                for (int sx = 0; sx < samplesPerAxis; ++sx) {
                    const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) * step;
                    const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) * step;
                    // Sample positions are in pixels and are converted to design units here, so a
                    // card's xScale stretches every region across the pixels.
                    if (region(space.toDesignU(px), space.toDesignV(py)))
                        ++hits;
                }
            mask.at(x, y) = static_cast<float>(hits) / total;
        }
    return mask;
}

Region disc(Point centre, float radius)
{
    return [=](float u, float v) {
        const float du = u - centre.u, dv = v - centre.v;
        return du * du + dv * dv <= radius * radius;
    };
}

Region ring(Point centre, float innerRadius, float outerRadius)
{
    return [=](float u, float v) {
        const float du = u - centre.u, dv = v - centre.v;
        const float d2 = du * du + dv * dv;
        return d2 >= innerRadius * innerRadius && d2 <= outerRadius * outerRadius;
    };
}

Region box(float left, float top, float right, float bottom)
{
    return [=](float u, float v) { return u >= left && u <= right && v >= top && v <= bottom; };
}

Region polygon(std::vector<Point> corners)
{
    return [corners = std::move(corners)](float u, float v) {
        bool inside = false;
        const size_t n = corners.size();
        // Even-odd crossing test along a ray towards +u. Starting j at n − 1 includes the closing
        // edge from the last corner to the first. With no corners the loop never runs and the
        // region is empty.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Point& a = corners[i];
            const Point& b = corners[j];
            // The division is reached only when the edge straddles v, so horizontal edges never
            // divide by zero.
            if ((a.v > v) != (b.v > v) && u < (b.u - a.u) * (v - a.v) / (b.v - a.v) + a.u)
                inside = !inside;
        }
        return inside;
    };
}

Region segment(Point a, Point b, float halfWidth)
{
    return [=](float u, float v) {
        const float du = b.u - a.u, dv = b.v - a.v;
        const float lengthSquared = du * du + dv * dv;
        // t is the projection of the point onto the line. Clamping it to [0, 1] measures the
        // distance to the nearest point of the segment, which gives a capsule with round ends. A
        // zero-length segment becomes a disc around a.
        float t = lengthSquared > 0.0f ? ((u - a.u) * du + (v - a.v) * dv) / lengthSquared : 0.0f;
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        const float eu = u - (a.u + du * t), ev = v - (a.v + dv * t);
        return eu * eu + ev * ev <= halfWidth * halfWidth;
    };
}

Region spokes(Point centre, int count, float innerRadius, float outerRadius, float halfAngle, float phase)
{
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    return [=](float u, float v) {
        const float du = u - centre.u, dv = v - centre.v;
        const float r = std::sqrt(du * du + dv * dv);
        if (r < innerRadius || r > outerRadius)
            return false;
        const float sector = twoPi / static_cast<float>(count);
        float angle = std::atan2(dv, du) - phase;
        // Folds the angle to its offset from the nearest spoke axis, within ±sector/2. For count =
        // 8 the sector is 0.785, and an angle of 1.0 becomes 1.0 − 0.785 = 0.215.
        angle -= sector * std::round(angle / sector);
        // Goes linearly from 1 at the inner radius to 0 at the outer, so each wedge narrows to a
        // point.
        const float taper = 1.0f - (r - innerRadius) / (outerRadius - innerRadius);
        return std::fabs(angle) <= halfAngle * taper;
    };
}

Region unite(std::vector<Region> parts)
{
    // Stops at the first part that contains the point. An empty list contains nothing.
    return [parts = std::move(parts)](float u, float v) {
        for (const Region& part : parts)
            if (part(u, v))
                return true;
        return false;
    };
}

Region cut(Region from, Region hole)
{
    return [from = std::move(from), hole = std::move(hole)](float u, float v) { return from(u, v) && !hole(u, v); };
}

} // namespace artgen
