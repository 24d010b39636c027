#pragma once

#include "Mask.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace artgen {

enum class FontId {
    SansBold,
    SansBoldOblique,
    Sans,
    SansExtraLight,
    SansCondensedBold,
    SerifBold,
    SerifItalic,
    SerifBoldItalic,
    SerifCondensedBold,
    MonoBold,
    // The display typeface for titles and credits: a geometric sans and a calligraphic italic.
    DisplayDemi,
    DisplayBook,
    Script,
};

struct TextStyle {
    FontId font = FontId::SansBold;
    float size = 16.0f;    // pixel height of the em square
    float xScale = 1.0f;   // horizontal squeeze applied to the outlines
    float tracking = 0.0f; // extra space between letters, in unsqueezed pixels
};

std::vector<char32_t> decodeUtf8(std::string_view text);

// A one-bit or grey glyph as FreeType rendered it, with its placement.
struct GlyphBitmap {
    int left = 0; // pixels right of the pen
    int top = 0;  // pixels above the baseline
    int width = 0;
    int height = 0;
    std::vector<float> coverage; // row-major, top row first
    float advance = 0.0f;
};

// Owns the FreeType library and the faces it opens on demand: DejaVu for text,
// the display faces for titles, each from its own folder.
class TextRenderer {
public:
    TextRenderer(std::string textFontDirectory, std::string displayFontDirectory);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Width of the pen's travel for the text.
    float measure(const TextStyle& style, std::string_view utf8);
    // Max-composites the text's coverage into the mask with its baseline at y, starting at x.
    void draw(Mask& target, const TextStyle& style, std::string_view utf8, float x, float baseline);
    void drawCentered(Mask& target, const TextStyle& style, std::string_view utf8, float centreX, float baseline);

    // Grid-fitted glyph for small bitmap fonts: hinted outlines, then either one-bit
    // rendering (mono) or grey. Sizes in pixels, possibly different across and up.
    bool hasGlyph(FontId font, char32_t code);
    GlyphBitmap renderHinted(FontId font, char32_t code, float widthPx, float heightPx, bool mono);

private:
    struct Face;
    Face& face(FontId id);

    std::string textDirectory_;
    std::string displayDirectory_;
    void* library_ = nullptr; // FT_Library, kept opaque so FreeType stays out of this header
    std::map<FontId, Face*> faces_;
};

} // namespace artgen
