/*
 * Wraps FreeType to measure text and rasterise it into coverage masks. The constructor starts the
 * library. face opens each font file on first use and caches it in faces_ by FontId, and the
 * destructor frees the faces and then the library. measure and draw decode UTF-8 and set the size
 * on every call; draw also applies xScale through a FreeType transform and a subpixel pen offset.
 * drawCentered composes the two, and renderHinted instead sets separate hinted sizes across and
 * up. Failure to start FreeType or to open a font prints a message and exits the process.
 */
#include "TextRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace artgen {

// Allocated by face, released in the destructor.
struct TextRenderer::Face {
    FT_Face handle = nullptr;
};

namespace {

    const char* fileOf(FontId id)
    {
        switch (id) {
        case FontId::SansBold:
            return "DejaVuSans-Bold.ttf";
        case FontId::SansBoldOblique:
            return "DejaVuSans-BoldOblique.ttf";
        case FontId::Sans:
            return "DejaVuSans.ttf";
        case FontId::SansExtraLight:
            return "DejaVuSans-ExtraLight.ttf";
        case FontId::SansCondensedBold:
            return "DejaVuSansCondensed-Bold.ttf";
        case FontId::SerifBold:
            return "DejaVuSerif-Bold.ttf";
        case FontId::SerifItalic:
            return "DejaVuSerif-Italic.ttf";
        case FontId::SerifBoldItalic:
            return "DejaVuSerif-BoldItalic.ttf";
        case FontId::SerifCondensedBold:
            return "DejaVuSerifCondensed-Bold.ttf";
        case FontId::MonoBold:
            return "DejaVuSansMono-Bold.ttf";
        case FontId::DisplayDemi:
            return "URWGothic-Demi.otf";
        case FontId::DisplayBook:
            return "URWGothic-Book.otf";
        case FontId::Script:
            return "Z003-MediumItalic.otf";
        }
        // Reached only for a value outside the enum.
        return "DejaVuSans.ttf";
    }

    bool isDisplayFace(FontId id)
    {
        return id == FontId::DisplayDemi || id == FontId::DisplayBook || id == FontId::Script;
    }

    [[noreturn]] void fail(const std::string& what)
    {
        std::fprintf(stderr, "artgen: %s\n", what.c_str());
        std::exit(1);
    }

    FT_Library lib(void* p)
    {
        return static_cast<FT_Library>(p);
    }

    // Copies FreeType's rendered bitmap (grey or one-bit) into float coverage.
    GlyphBitmap readBitmap(FT_GlyphSlot slot)
    {
        GlyphBitmap glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.height = static_cast<int>(bitmap.rows);
        glyph.coverage.assign(static_cast<size_t>(glyph.width) * glyph.height, 0.0f);
        for (int row = 0; row < glyph.height; ++row) {
            // Rows are stepped by pitch rather than width because FreeType may pad each row.
            const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            for (int col = 0; col < glyph.width; ++col) {
                float value;
                if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                    value = ((line[col >> 3] >> (7 - (col & 7))) & 1) ? 1.0f : 0.0f;
                else
                    value = static_cast<float>(line[col]) / 255.0f;
                glyph.coverage[static_cast<size_t>(row) * glyph.width + col] = value;
            }
        }
        // Advances are in 26.6 fixed point, 64 units per pixel.
        glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
        return glyph;
    }

} // namespace

std::vector<char32_t> decodeUtf8(std::string_view text)
{
    std::vector<char32_t> out;
    // The lead byte decides how many continuation bytes follow. For C3 A9 the code is 0x03, then
    // (0x03 << 6) | 0x29 = 0xE9. Bytes are not validated: a stray continuation byte is emitted as
    // its own value, and a sequence cut short by the end of the text keeps only the bits read so
    // far.
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t code = lead;
        if (lead >= 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else if (lead >= 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if (lead >= 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        }
        ++i;
        for (int k = 0; k < extra && i < text.size(); ++k, ++i)
            code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        out.push_back(code);
    }
    return out;
}

TextRenderer::TextRenderer(std::string textFontDirectory, std::string displayFontDirectory)
    : textDirectory_(std::move(textFontDirectory))
    , displayDirectory_(std::move(displayFontDirectory))
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        fail("cannot start FreeType");
    library_ = library;
}

TextRenderer::~TextRenderer()
{
    // Faces are freed before the library that owns them.
    for (auto& [id, face] : faces_) {
        FT_Done_Face(face->handle);
        delete face;
    }
    FT_Done_FreeType(lib(library_));
}

TextRenderer::Face& TextRenderer::face(FontId id)
{
    auto found = faces_.find(id);
    if (found != faces_.end())
        return *found->second;
    // Display faces come from the display folder and every other face from the text folder. A
    // failure exits, so a returned face always has a handle.
    const std::string path = (isDisplayFace(id) ? displayDirectory_ : textDirectory_) + "/" + fileOf(id);
    auto* face = new Face;
    if (FT_New_Face(lib(library_), path.c_str(), 0, &face->handle) != 0)
        fail("cannot open font " + path);
    faces_[id] = face;
    return *face;
}

float TextRenderer::measure(const TextStyle& style, std::string_view utf8)
{
    FT_Face f = face(style.font).handle;
    // The size is in 26.6 units at 72 dpi, so points equal pixels; size 16 gives 1024.
    FT_Set_Char_Size(f, 0, static_cast<FT_F26Dot6>(std::lround(style.size * 64.0f)), 72, 72);
    // Clears any transform left on this cached face, so advances come unsqueezed and are scaled by
    // xScale once at the end.
    FT_Set_Transform(f, nullptr, nullptr);
    float width = 0.0f;
    const std::vector<char32_t> codes = decodeUtf8(utf8);
    for (size_t i = 0; i < codes.size(); ++i) {
        if (FT_Load_Char(f, codes[i], FT_LOAD_NO_HINTING) != 0)
            continue;
        width += static_cast<float>(f->glyph->advance.x) / 64.0f;
        // Tracking goes only between letters, never after the last. Characters that fail to load
        // add nothing.
        if (i + 1 < codes.size())
            width += style.tracking;
    }
    return width * style.xScale;
}

void TextRenderer::draw(Mask& target, const TextStyle& style, std::string_view utf8, float x, float baseline)
{
    FT_Face f = face(style.font).handle;
    FT_Set_Char_Size(f, 0, static_cast<FT_F26Dot6>(std::lround(style.size * 64.0f)), 72, 72);
    // 16.16 fixed point, where 0x10000 is 1.0; only x is scaled.
    FT_Matrix squeeze{static_cast<FT_Fixed>(std::lround(style.xScale * 65536.0f)), 0, 0, 0x10000};

    long penX = std::lround(x * 64.0f);
    const long base = std::lround(baseline * 64.0f);
    // Splits the baseline into a whole row and a 1/64 fraction. For 100.3: base = 6419, whole =
    // 100, fraction = 19. The fraction is negated in the delta because FreeType's y points up and
    // the mask's y points down.
    const long baseWhole = base >> 6; // arithmetic shift: floor
    const long baseFraction = base - baseWhole * 64;

    for (char32_t code : decodeUtf8(utf8)) {
        const long penWhole = penX >> 6;
        // The fractional pen position is rendered into the glyph through the transform delta. Only
        // the whole part positions the bitmap.
        FT_Vector delta{penX - penWhole * 64, -baseFraction};
        FT_Set_Transform(f, &squeeze, &delta);
        if (FT_Load_Char(f, code, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0)
            continue;
        const GlyphBitmap glyph = readBitmap(f->glyph);
        for (int row = 0; row < glyph.height; ++row)
            for (int col = 0; col < glyph.width; ++col) {
                const int px = static_cast<int>(penWhole) + glyph.left + col;
                const int py = static_cast<int>(baseWhole) - glyph.top + row;
                if (px < 0 || py < 0 || px >= target.width() || py >= target.height())
                    continue;
                float& cell = target.at(px, py);
                // Taking the maximum keeps overlapping glyphs at or below full coverage.
                cell = std::max(cell, glyph.coverage[static_cast<size_t>(row) * glyph.width + col]);
            }
        // The transform set above also applies to the loaded advance, so only tracking needs
        // scaling here.
        penX += f->glyph->advance.x + std::lround(style.tracking * style.xScale * 64.0f);
    }
    // Leaves the cached face untransformed for later callers.
    FT_Set_Transform(f, nullptr, nullptr);
}

void TextRenderer::drawCentered(Mask& target, const TextStyle& style, std::string_view utf8, float centreX,
                                float baseline)
{
    // measure returns the squeezed pen travel, so half of it places the left edge.
    draw(target, style, utf8, centreX - measure(style, utf8) * 0.5f, baseline);
}

bool TextRenderer::hasGlyph(FontId font, char32_t code)
{
    // Glyph index 0 is the font's missing-glyph slot.
    return FT_Get_Char_Index(face(font).handle, code) != 0;
}

GlyphBitmap TextRenderer::renderHinted(FontId font, char32_t code, float widthPx, float heightPx, bool mono)
{
    FT_Face f = face(font).handle;
    FT_Set_Transform(f, nullptr, nullptr);
    // Width and height are set separately, and hinting stays on because FT_LOAD_NO_HINTING is not
    // passed. A load failure returns an empty, zero-sized bitmap.
    FT_Set_Char_Size(f, static_cast<FT_F26Dot6>(std::lround(widthPx * 64.0f)),
                     static_cast<FT_F26Dot6>(std::lround(heightPx * 64.0f)), 72, 72);
    const FT_Int32 flags = FT_LOAD_RENDER | (mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    if (FT_Load_Char(f, code, flags) != 0)
        return {};
    return readBitmap(f->glyph);
}

} // namespace artgen
