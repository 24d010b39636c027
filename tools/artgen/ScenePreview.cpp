/*
 * Renders preview images of two textures as they are seen in motion. The tunnel wall is mapped
 * onto a cylinder viewed down its axis. The nebula sky is sampled in rotated directions, with two
 * layers summed. Each writer stacks several 640 x 480 views vertically into one binary PPM file.
 */
#include "ScenePreview.h"

#include "Noise.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace artgen {

namespace {

    Vec3 rotate(Vec3 v, float ax, float ay, float az)
    {
        const float cx = std::cos(ax), sx = std::sin(ax), cy = std::cos(ay), sy = std::sin(ay), cz = std::cos(az),
                    sz = std::sin(az);
        // Rotates about x, then y, then z; changing the order changes every sky view.
        v = {v.x, v.y * cx - v.z * sx, v.y * sx + v.z * cx};
        v = {v.x * cy + v.z * sy, v.y, -v.x * sy + v.z * cy};
        return {v.x * cz - v.y * sz, v.x * sz + v.y * cz, v.z};
    }

    Rgba sampleSky(const Image& sky, Vec3 d)
    {
        const float pi = std::numbers::pi_v<float>;
        // Inverts sphereDirection: longitude from atan2, wrapped into [0, 2pi), and latitude from
        // z.
        float longitude = std::atan2(d.y, d.x);
        if (longitude < 0)
            longitude += 2 * pi;
        const float latitude = std::asin(std::clamp(d.z, -1.0f, 1.0f));
        const float x = longitude / (2 * pi) * static_cast<float>(sky.width());
        // Latitude +pi/2 maps to row 0 and -pi/2 to the bottom row, matching top-first rows where
        // t=1 is the top pole.
        const float y = (0.5f - latitude / pi) * static_cast<float>(sky.height());
        // Only x wraps; y is passed through as computed.
        return sky.sampleWrapX(x, y);
    }

} // namespace

namespace {

    bool savePpm(const std::string& path, int w, int h, const std::vector<unsigned char>& rgb)
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr)
            return false;
        // P6 header, then raw RGB bytes, top row first.
        std::fprintf(file, "P6\n%d %d\n255\n", w, h);
        const bool ok = std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
        // The file is closed even after a short write; success needs both the write and the close.
        return std::fclose(file) == 0 && ok;
    }

} // namespace

bool writeTunnelPreview(TextRenderer& text, const std::string& path)
{
    const Image wall = makeTunnelWall(text);
    const int w = 640, h = 480;
    const float depths[] = {-990.0f, -700.0f, -300.0f, -40.0f};
    const int views = 4;
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * views * 3);
    // Focal length in pixels for a 45-degree vertical field of view: half the height over tan 22.5
    // degrees, about 579 for h=480.
    const float focal = static_cast<float>(h) * 0.5f / std::tan(22.5f * std::numbers::pi_v<float> / 180.0f);
    for (int view = 0; view < views; ++view)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Ray direction on the image plane at unit distance, with y pointing up.
                const float dx = static_cast<float>(x - w / 2) / focal, dy = static_cast<float>(h / 2 - y) / focal;
                const float r = std::sqrt(dx * dx + dy * dy);
                float c[3] = {0, 0, 0};
                // The wall has radius 3.5, so a pixel at screen radius r meets it at distance 3.5
                // / r; the centre pixel looks straight down the axis.
                const float depth = r > 0 ? 3.5f / r : 1e9f;
                // Beyond 90 units the wall is left black: r=0.05 gives depth 70 and is drawn,
                // while r=0.03 gives about 117 and is not.
                if (depth < 90.0f) {
                    // The wall point lies at the view's z minus depth, and along is its negation.
                    // View 0 at -990 with depth 10 gives along 1000, so t=1.
                    const float along = -depth - depths[view];
                    // Each view turns the texture by another tenth of a turn; the floor then keeps
                    // s in [0, 1).
                    float s = std::atan2(dy, dx) / (2 * std::numbers::pi_v<float>)+0.1f * view;
                    s -= std::floor(s);
                    const float t = along / 1000.0f;
                    // t=1 maps to row 0, matching the top-first rows.
                    const Rgba p = wall.sampleWrapX(s * 128.0f, (1.0f - t) * 128.0f);
                    c[0] = p.r;
                    c[1] = p.g;
                    c[2] = p.b;
                }
                for (int i = 0; i < 3; ++i)
                    rgb[((static_cast<size_t>(view) * h + y) * w + x) * 3 + i] =
                        static_cast<unsigned char>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
            }
    return savePpm(path, w, h * views, rgb);
}

bool writeSkyPreview(TextRenderer& text, const std::string& path)
{
    const Image sky = makeNebulaSphere(text);
    const int w = 640, h = 480, views = 3;
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * views * 3);
    const float focal = static_cast<float>(h) * 0.5f / std::tan(22.5f * std::numbers::pi_v<float> / 180.0f);
    for (int view = 0; view < views; ++view) {
        // Views use k = 0.4, 1.7 and 3.0.
        const float k = static_cast<float>(view) * 1.3f + 0.4f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Vec3 d{static_cast<float>(x - w / 2), static_cast<float>(h / 2 - y), -focal};
                const float n = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
                d = {d.x / n, d.y / n, d.z / n};
                // The two rotations differ only in their y and z angles, giving two independently
                // turned sky layers.
                const Rgba a = sampleSky(sky, rotate(d, k * 0.4f, k * 0.6f, k * 1.0f));
                const Rgba b = sampleSky(sky, rotate(d, k * 0.4f, k * 0.8f, k * 1.2f));
                // The second layer is added at 60 %, and the sum is clamped only when bytes are
                // written, so bright overlaps saturate.
                const float c[3] = {a.r + 0.6f * b.r, a.g + 0.6f * b.g, a.b + 0.6f * b.b};
                for (int i = 0; i < 3; ++i)
                    rgb[((static_cast<size_t>(view) * h + y) * w + x) * 3 + i] =
                        static_cast<unsigned char>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
            }
    }
    return savePpm(path, w, h * views, rgb);
}

} // namespace artgen
