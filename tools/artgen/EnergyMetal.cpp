// 138: skin of the spinning cones and the small solid sphere, turned metal in
// anodised bands. Both turn about the screen's horizontal axis and are drawn
// without depth writes, so wherever the back of the sphere is drawn after its
// front, the back shows. A pattern that differed front to back would tear the
// sphere along the line where the drawing order changes sides (the meridian
// where s wraps, always upright in the middle of the sphere).
//
// So everything here is a function of one number: the distance along that
// axis, u = -sin(2 pi s) sin(pi t), which front and back points of the small
// sphere on one line of sight share (up to the perspective), which closes
// seamlessly at s = 0 and 1 and is constant along the pole rows. On the sphere the bands are rings round
// its axis, like lathe work, and it turns without a seam; on the cones, whose
// own mapping winds s round their length, the same bands swirl as they spin.
#include "Pictures.h"

#include <cmath>
#include <numbers>

namespace artgen {

namespace {

    // The colour and light for a point at u (-1 .. 1) along the turning axis: one broad
    // warm band round the middle fading to steel blue towards the ends, with faint
    // turned rings. The sphere stands only 20 units away, so where its back shows
    // through its front, the back is seen at about 1.6 times the scale: the picture
    // therefore changes slowly and softly with u, so the two read alike.
    Rgb turnedMetal(float u)
    {
        const float pi = std::numbers::pi_v<float>;
        const float band = 0.5f + 0.5f * std::cos(u * pi);
        const Rgb tint =
            ramp({{0.0f, hex(0x6468B4)}, {0.5f, hex(0x9A6CAC)}, {0.8f, hex(0xC87A98)}, {1.0f, hex(0xDCA080)}}, band);
        const float rings = 0.5f + 0.5f * std::cos(u * 9.0f * pi);
        const float value = 0.78f + 0.04f * rings + 0.14f * band;
        return tint * value;
    }

} // namespace

Image makeEnergyMetal(TextRenderer&)
{
    const int size = 128;
    const float pi = std::numbers::pi_v<float>;
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float s = (static_cast<float>(x) + 0.5f) / size;
            const float t = 1.0f - (static_cast<float>(y) + 0.5f) / size;
            const float u = -std::sin(2.0f * pi * s) * std::sin(pi * t);
            const Rgb c = turnedMetal(u);
            image.at(x, y) = {c.r, c.g, c.b, 1.0f};
        }
    return image;
}

} // namespace artgen
