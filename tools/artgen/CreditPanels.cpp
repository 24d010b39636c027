// 103, 104, 117, 101, 105, 146, 139: the credits, one panel a second, each a
// 6 x 6 square at depth -10 laid at 75 % over the star, its centre in a
// quarter of the screen, reaching past the screen's edges. From 65 s nothing
// clears the screen, so a panel's lettering stays there after its second until
// the sphere's lines cover it.
//
// Each panel is a single block of bold lettering on a solid dark plate, pushed
// to the outer edge of the screen in its panel's corner, and the blocks of the
// seven panels are laid out together on the screen so that no plate covers
// the names of another panel (except the title and the first greetings, four
// seconds apart, which share the top right corner). Everything else in the
// pictures is transparent. At most three names to a panel. All names are
// invented.
#include "Paint.h"
#include "Pictures.h"
#include "Shapes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace artgen {

namespace {

    // The screen at depth -10, in scene units: 4:3, 45 degrees high.
    constexpr float kScreenRight = 5.52f;
    constexpr float kScreenTop = 4.14f;
    // The blocks keep this much clear of the screen's edges.
    constexpr float kEdgeMargin = 0.2f;
    constexpr float kPanelHalf = 3.0f;
    constexpr float kPixelsPerUnit = 256.0f / (2.0f * kPanelHalf);

    constexpr float kPad = 8.0f; // plate margin round the lettering, in texels
    // The accent bar along the plate's outer side, a little inside its edge.
    constexpr float kBarInset = 5.0f, kBarWidth = 3.0f;
    // The widest line: a block and its plate stay within one half of the screen.
    constexpr float kMaxTextWidth = (kScreenRight - kEdgeMargin) * kPixelsPerUnit - 2.0f * kPad - kBarInset - kBarWidth;

    constexpr float kRoleName = 42.0f; // the one name of a role panel

    struct Theme {
        Rgb label;  // role and heading lines
        Rgb accent; // the bar on the plate's outer side
        Rgb nameTop;
        Rgb nameBottom;
    };

    const Theme kWarm{hex(0xFFC27A), hex(0xFF8A3A), hex(0xFFFFFF), hex(0xFFD890)};
    const Theme kCool{hex(0x9FE0FF), hex(0x4A8AFF), hex(0xFFFFFF), hex(0xC8E8FF)};
    const Theme kRose{hex(0xFFB0D0), hex(0xE0509A), hex(0xFFFFFF), hex(0xFFD0E4)};

    enum class Role { Label, Name };

    struct Line {
        std::string text;
        TextStyle style;
        Role role;
    };

    Line label(const std::string& text)
    {
        return {text, TextStyle{FontId::SansCondensedBold, 22.0f, 1.0f, 1.5f}, Role::Label};
    }
    Line name(const std::string& text, float size = 31.0f)
    {
        return {text, TextStyle{FontId::SansCondensedBold, size, 1.0f, 0.0f}, Role::Name};
    }

    // Where a panel's block goes: its panel's centre on the screen, the side of the screen
    // the block is pushed to (sx: +1 right, -1 left), whether it hangs from its top edge
    // (sy = +1) or stands on its bottom edge (sy = -1), and the height of that edge on the
    // screen: the screen's own edge for a corner block, lower for a block stacked under
    // another.
    struct Placement {
        float centreX, centreY;
        int sx, sy;
        float edgeY; // screen units
    };

    float ascentOf(const TextStyle& style)
    {
        return style.size * 0.76f;
    }
    float descentOf(const TextStyle& style)
    {
        return style.size * 0.24f;
    }
    float gapAfter(const Line& line)
    {
        return line.role == Role::Label ? 5.0f : 3.0f;
    }

    Image creditBlock(TextRenderer& text, const std::vector<Line>& wanted, const Theme& theme, const Placement& at)
    {
        Image image(256, 256);

        // Lines wider than the screen's half leaves room for shrink to fit.
        std::vector<Line> lines = wanted;
        for (Line& line : lines) {
            const float w = text.measure(line.style, line.text);
            if (w > kMaxTextWidth)
                line.style.size *= kMaxTextWidth / w;
        }

        // Measure the block.
        float width = 0.0f, height = 0.0f;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            width = std::max(width, text.measure(lines[i].style, lines[i].text));
            height += ascentOf(lines[i].style) + descentOf(lines[i].style) +
                      (i + 1 < lines.size() ? gapAfter(lines[i]) : 0.0f);
        }
        const float plateWidth = width + 2.0f * kPad + kBarInset + kBarWidth;
        const float plateHeight = height + 2.0f * kPad;

        // Screen units to texels of this panel (texel row 0 is the panel's top).
        auto toX = [&](float x) { return (x - at.centreX + kPanelHalf) * kPixelsPerUnit; };
        auto toY = [&](float y) { return (at.centreY + kPanelHalf - y) * kPixelsPerUnit; };
        const float outerX = toX(static_cast<float>(at.sx) * (kScreenRight - kEdgeMargin));
        const float left = at.sx > 0 ? outerX - plateWidth : outerX;
        const float right = left + plateWidth;
        const float edge = toY(at.edgeY);
        const float top = at.sy > 0 ? edge : edge - plateHeight;
        const float bottom = top + plateHeight;

        // The plate: opaque, rounded, with a bar of the theme's colour on its outer side.
        const DesignSpace pixels{256, 256, 1.0f};
        auto inPixels = [&](float px, float py) { return Point{px - 128.0f, py - 128.0f}; };
        const float r = 6.0f;
        const Point tl = inPixels(left, top), br = inPixels(right, bottom);
        const Region plateShape = unite({box(tl.u + r, tl.v, br.u - r, br.v), box(tl.u, tl.v + r, br.u, br.v - r),
                                         disc({tl.u + r, tl.v + r}, r), disc({br.u - r, tl.v + r}, r),
                                         disc({tl.u + r, br.v - r}, r), disc({br.u - r, br.v - r}, r)});
        const Mask plate = rasterize(pixels, plateShape);
        paint(image, plate, verticalRamp(top, hex(0x141030), bottom, hex(0x0A0818)));
        const float barLeft = at.sx > 0 ? right - kBarInset - kBarWidth : left + kBarInset;
        Mask bar = rasterize(pixels, box(inPixels(barLeft, top).u, tl.v + 2.0f * r,
                                         inPixels(barLeft + kBarWidth, top).u, br.v - 2.0f * r));
        paint(image, bar, theme.accent);

        // The lettering, flush with the outer side.
        float baseline = top + kPad;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            baseline += ascentOf(line.style);
            Mask letters(256, 256);
            const float lineWidth = text.measure(line.style, line.text);
            const float x =
                at.sx > 0 ? right - kBarInset - kBarWidth - kPad - lineWidth : left + kBarInset + kBarWidth + kPad;
            text.draw(letters, line.style, line.text, x, baseline);
            if (line.role == Role::Label)
                paint(image, letters, theme.label);
            else
                paint(image, letters,
                      verticalRamp(baseline - ascentOf(line.style), theme.nameTop, baseline, theme.nameBottom));
            baseline += descentOf(line.style) + gapAfter(line);
        }
        return image;
    }

    // The blocks' places, in the panels' display order; the edges are chosen so that
    // the blocks of one column of the screen stack without touching.
    const Placement kTitle{2.5f, 2.0f, +1, +1, kScreenTop - kEdgeMargin};     // 103
    const Placement kCode{-3.0f, -2.0f, -1, -1, -kScreenTop + kEdgeMargin};   // 104
    const Placement kGraphics{-3.0f, 2.0f, -1, +1, kScreenTop - kEdgeMargin}; // 117
    const Placement kMusic{3.0f, -2.0f, +1, -1, -kScreenTop + kEdgeMargin};   // 101
    const Placement kGreetings{3.0f, 2.0f, +1, +1, kScreenTop - kEdgeMargin}; // 105
    const Placement kMoreGreetings{-3.0f, 1.0f, -1, +1, 1.88f};               // 146
    const Placement kFarewell{3.0f, -1.0f, +1, +1, 0.55f};                    // 139

} // namespace

Image makeTitlePanel(TextRenderer& text)
{
    const std::vector<Line> lines = {{"dawn", TextStyle{FontId::DisplayDemi, 54.0f, 1.0f, -0.5f}, Role::Name},
                                     {"Sequence", TextStyle{FontId::DisplayDemi, 40.0f, 1.0f, 0.0f}, Role::Name}};
    return creditBlock(text, lines, Theme{{}, hex(0xFF8A3A), hex(0xFFF0A0), hex(0xFFA040)}, kTitle);
}

Image makeCodePanel(TextRenderer& text)
{
    return creditBlock(text, {label("code"), name("ozmirel", kRoleName)}, kCool, kCode);
}

Image makeGraphicsPanel(TextRenderer& text)
{
    return creditBlock(text, {label("graphics"), name("tessavine", kRoleName)}, kRose, kGraphics);
}

Image makeMusicPanel(TextRenderer& text)
{
    return creditBlock(text, {label("music"), name("hobrenk", kRoleName)}, kWarm, kMusic);
}

Image makeGreetingsPanel(TextRenderer& text)
{
    return creditBlock(text, {label("greetings to"), name("glimmerforge"), name("moonbrine"), name("sablewick")}, kCool,
                       kGreetings);
}

Image makeMoreGreetingsPanel(TextRenderer& text)
{
    return creditBlock(text, {label("and to"), name("quillfish union"), name("tundra loom"), name("and you")}, kRose,
                       kMoreGreetings);
}

Image makeFarewellPanel(TextRenderer& text)
{
    return creditBlock(text, {name("see you"), name("next time"), label("quorvanex")}, kWarm, kFarewell);
}

} // namespace artgen
