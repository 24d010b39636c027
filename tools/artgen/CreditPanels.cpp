// 103, 104, 117, 101, 105, 146, 139: the credits, one panel a second, each a
// 6 x 6 square laid at 75 % over the star in a quarter of the screen and
// reaching past its edges. Lettering stays inside the middle 60 % of the
// picture, on a soft dark cushion so it reads over the star's bright wires.
// All names are invented.
#include "Lettering.h"
#include "Pictures.h"
#include "Shapes.h"

#include <string>
#include <vector>

namespace artgen {

namespace {

constexpr float kLeft = 54.0f, kRight = 202.0f;  // the middle 60 %, with a little air

struct PanelTheme {
    Rgb label;
    Rgb halo;
    Rgb nameTop;
    Rgb nameBottom;
};

const PanelTheme kWarm{hex(0xFFC27A), hex(0xFF5A6A), hex(0xFFFFFF), hex(0xFFCF7A)};
const PanelTheme kCool{hex(0x9FE8FF), hex(0x4A6AFF), hex(0xFFFFFF), hex(0xB8E4FF)};
const PanelTheme kRose{hex(0xFFB0D0), hex(0xC03AA0), hex(0xFFFFFF), hex(0xFFC6E0)};

// Shrinks a style until the text fits the panel's lettering width.
TextStyle fitted(TextRenderer& text, TextStyle style, const std::string& line, float maxWidth = kRight - kLeft)
{
    const float width = text.measure(style, line);
    if (width > maxWidth)
        style.size *= maxWidth / width;
    return style;
}

// The cushion: a blurred dark shape under all the lettering.
void cushion(Image& image, const Mask& lettering)
{
    Mask shade = lettering.grown(5.0f).blurred(7.0f);
    shade.scale(1.6f).clamp();
    paint(image, shade, hex(0x0A0618), 0.55f);
}

void dressName(Image& image, const Mask& name, const PanelTheme& theme, float top, float bottom)
{
    LetteringLook look;
    look.fill = verticalRamp(top, theme.nameTop, bottom, theme.nameBottom);
    look.rim = hex(0x0C0618);
    look.rimRadius = 2.2f;
    look.rimAlpha = 1.0f;
    look.halo = theme.halo;
    look.haloSigma = 5.0f;
    look.haloStrength = 1.1f;
    look.haloMaxAlpha = 0.6f;
    dressLettering(image, name, look);
}

void dressLabel(Image& image, const Mask& label, const PanelTheme& theme)
{
    LetteringLook look;
    look.fill = [&](float, float) { return theme.label; };
    look.rim = hex(0x0C0618);
    look.rimRadius = 1.5f;
    look.rimAlpha = 0.9f;
    look.halo = theme.halo;
    look.haloSigma = 3.0f;
    look.haloStrength = 0.8f;
    look.haloMaxAlpha = 0.4f;
    dressLettering(image, label, look);
}

// A small tracked label between two short rules, centred on baseline.
Mask labelMask(TextRenderer& text, const std::string& words, float baseline)
{
    const DesignSpace space{256, 256, 1.0f};
    Mask mask(256, 256);
    const TextStyle style{FontId::SansCondensedBold, 16.0f, 1.0f, 3.5f};
    text.drawCentered(mask, style, words, 128.0f, baseline);
    const float half = text.measure(style, words) * 0.5f;
    const float v = baseline - 128.0f - 5.0f;
    const float outer = std::min(kRight - 128.0f, half + 34.0f);
    if (outer > half + 14.0f)
        mask.maxWith(rasterize(space, unite({box(-outer, v - 0.8f, -half - 8.0f, v + 0.8f),
                                             box(half + 8.0f, v - 0.8f, outer, v + 0.8f)})));
    return mask;
}

// The show's mark in small: a half sun cut by three gaps, standing on a line.
Mask sunMark(float centreY, float radius)
{
    const DesignSpace space{256, 256, 1.0f};
    const float v0 = centreY - 128.0f;
    auto gaps = [=](float, float v) {
        if (v > v0)
            return true;
        for (int i = 0; i < 3; ++i) {
            const float bottom = v0 - radius * (0.14f + 0.25f * static_cast<float>(i));
            if (v <= bottom && v > bottom - radius * (0.11f - 0.025f * static_cast<float>(i)))
                return true;
        }
        return false;
    };
    Mask mark = rasterize(space, cut(disc({0.0f, v0}, radius), gaps));
    mark.maxWith(rasterize(space, box(-radius * 1.9f, v0 + 1.5f, radius * 1.9f, v0 + 2.7f)));
    return mark;
}

void dressMark(Image& image, const Mask& mark)
{
    glow(image, mark, 4.0f, hex(0xFF6A3A), 1.0f, 0.5f);
    paint(image, mark, verticalRamp(60.0f, hex(0xFFE9A0), 90.0f, hex(0xFF7A4A)));
}

// Mark, role, then the name: the layout of the three maker panels.
Image rolePanel(TextRenderer& text, const std::string& role, const std::string& name, const PanelTheme& theme)
{
    Image image(256, 256);
    const Mask mark = sunMark(90.0f, 17.0f);
    const Mask label = labelMask(text, role, 116.0f);
    Mask nameMask(256, 256);
    const TextStyle style = fitted(text, TextStyle{FontId::DisplayDemi, 46.0f, 1.0f, 0.0f}, name);
    text.drawCentered(nameMask, style, name, 128.0f, 164.0f);
    Mask all = label;
    all.maxWith(nameMask).maxWith(mark);
    cushion(image, all);
    dressMark(image, mark);
    dressLabel(image, label, theme);
    dressName(image, nameMask, theme, 164.0f - style.size * 0.75f, 164.0f);
    return image;
}

// A heading and a list of names, centred.
Image listPanel(TextRenderer& text, const std::string& heading, const std::vector<std::string>& names,
                const PanelTheme& theme)
{
    Image image(256, 256);
    const float lineGap = 26.0f;
    const float headingBaseline = 128.0f - (static_cast<float>(names.size()) * lineGap) * 0.5f + 4.0f;
    const Mask label = labelMask(text, heading, headingBaseline);
    Mask list(256, 256);
    float baseline = headingBaseline + 28.0f;
    for (const std::string& name : names) {
        const TextStyle style = fitted(text, TextStyle{FontId::DisplayDemi, 22.0f, 1.0f, 0.3f}, name);
        text.drawCentered(list, style, name, 128.0f, baseline);
        baseline += lineGap;
    }
    Mask all = label;
    all.maxWith(list);
    cushion(image, all);
    dressLabel(image, label, theme);
    dressName(image, list, theme, headingBaseline + 10.0f, baseline);
    return image;
}

} // namespace

Image makeTitlePanel(TextRenderer& text)
{
    Image image(256, 256);
    Mask dawn(256, 256), sequence(256, 256);
    const TextStyle dawnStyle{FontId::DisplayDemi, 52.0f, 1.0f, -1.0f};
    text.drawCentered(dawn, dawnStyle, "dawn", 128.0f, 126.0f);
    const TextStyle sequenceStyle = fitted(text, TextStyle{FontId::DisplayDemi, 34.0f, 1.0f, 0.0f}, "Sequence");
    text.drawCentered(sequence, sequenceStyle, "Sequence", 128.0f, 160.0f);
    Mask all = dawn;
    all.maxWith(sequence);
    cushion(image, all);
    dressName(image, dawn, PanelTheme{{}, hex(0xFF6A3A), hex(0xFFF0A0), hex(0xFF9A3A)}, 88.0f, 126.0f);
    dressName(image, sequence, kRose, 134.0f, 160.0f);
    return image;
}

Image makeCodePanel(TextRenderer& text) { return rolePanel(text, "code", "ozmirel", kCool); }

Image makeGraphicsPanel(TextRenderer& text) { return rolePanel(text, "graphics", "tessavine", kRose); }

Image makeMusicPanel(TextRenderer& text) { return rolePanel(text, "music", "hobrenk", kWarm); }

Image makeGreetingsPanel(TextRenderer& text)
{
    return listPanel(text, "greetings to", {"glimmerforge", "moonbrine", "sablewick", "quillfish union"}, kCool);
}

Image makeMoreGreetingsPanel(TextRenderer& text)
{
    return listPanel(text, "and to", {"cobalt yarrow", "tundra loom", "vexel marsh", "and you"}, kRose);
}

Image makeFarewellPanel(TextRenderer& text)
{
    Image image(256, 256);
    Mask words(256, 256);
    const TextStyle style = fitted(text, TextStyle{FontId::Script, 36.0f, 1.0f, 0.0f}, "next time");
    text.drawCentered(words, style, "see you", 128.0f, 112.0f);
    text.drawCentered(words, style, "next time", 128.0f, 144.0f);
    const Mask label = labelMask(text, "quorvanex", 176.0f);
    Mask all = words;
    all.maxWith(label);
    cushion(image, all);
    dressName(image, words, kWarm, 88.0f, 144.0f);
    dressLabel(image, label, kCool);
    return image;
}

} // namespace artgen
