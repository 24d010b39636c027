// 102: the overlay's bitmap font. A 16 x 16 grid of 16 x 16 cells, code 0 at
// the top left; white glyphs (red = green = blue = coverage) on black, alpha 0
// everywhere. The overlay advances 12 pixels per character and keeps only
// texels whose coverage reaches 0.3 after linear filtering at 1:1, so glyphs
// are hinted one-bit renderings of DejaVu Sans Mono Bold, set in the cell's
// left 12 columns. Box drawing is drawn by hand so that lines meet across cells.
//   0        empty set (NUL)
//   1-31     the classic PC symbols (faces, suits, arrows, ...)
//   32-126   ASCII, 127 a house
//   128-149  single and double box drawing, 150-159 shades and blocks
//   160-255  Latin-1
#include "Pictures.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>
#include <vector>

namespace artgen {

namespace {

    constexpr int kCell = 16;
    constexpr int kPen = 12;
    constexpr int kBaseline = 12; // row of the cell that the baseline sits on (glyph rows above it)
    constexpr float kGlyphWidth = 18.0f;
    constexpr float kGlyphHeight = 14.0f;

    using CellBits = std::array<std::array<float, kCell>, kCell>; // [row][column]

    const char32_t kLowSymbols[32] = {0x2205, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                      0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                      0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                      0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

    void fillRect(CellBits& cell, int x0, int y0, int x1, int y1)
    {
        for (int y = std::max(0, y0); y < std::min(kCell, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(kPen, x1); ++x)
                cell[static_cast<size_t>(y)][static_cast<size_t>(x)] = 1.0f;
    }

    // Box drawing from its four arms (0 none, 1 single, 2 double). Single lines are
    // two pixels thick through the cell's centre; double lines are two one-pixel
    // lines, joined at corners and crossings the way frame makers expect.
    CellBits boxGlyph(int left, int right, int up, int down)
    {
        CellBits cell{};
        // Single: columns 5-6, rows 7-8. Double: columns 3 and 8, rows 5 and 10.
        constexpr int sv0 = 5, sv1 = 7, sh0 = 7, sh1 = 9;
        constexpr int dvA = 3, dvB = 8, dhA = 5, dhB = 10;
        if (right == 1)
            fillRect(cell, sv0, sh0, kPen, sh1);
        if (left == 1)
            fillRect(cell, 0, sh0, sv1, sh1);
        if (up == 1)
            fillRect(cell, sv0, 0, sv1, sh1);
        if (down == 1)
            fillRect(cell, sv0, sh0, sv1, kCell);
        if (right == 2) {
            fillRect(cell, up == 2 ? dvB : dvA, dhA, kPen, dhA + 1);
            fillRect(cell, down == 2 ? dvB : dvA, dhB, kPen, dhB + 1);
        }
        if (left == 2) {
            fillRect(cell, 0, dhA, (up == 2 ? dvA : dvB) + 1, dhA + 1);
            fillRect(cell, 0, dhB, (down == 2 ? dvA : dvB) + 1, dhB + 1);
        }
        if (up == 2) {
            fillRect(cell, dvA, 0, dvA + 1, (left == 2 ? dhA : dhB) + 1);
            fillRect(cell, dvB, 0, dvB + 1, (right == 2 ? dhA : dhB) + 1);
        }
        if (down == 2) {
            fillRect(cell, dvA, left == 2 ? dhB : dhA, dvA + 1, kCell);
            fillRect(cell, dvB, right == 2 ? dhB : dhA, dvB + 1, kCell);
        }
        return cell;
    }

    CellBits blockGlyph(int code)
    {
        CellBits cell{};
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kPen; ++x) {
                bool on = false;
                switch (code) {
                case 150:
                    on = (x % 2 == 0) && (y % 2 == (x / 2) % 2);
                    break; // light shade, 1 in 4
                case 151:
                    on = (x + y) % 2 == 0;
                    break; // medium shade
                case 152:
                    on = !((x % 2 == 1) && (y % 2 == ((x - 1) / 2) % 2));
                    break; // dark shade
                case 153:
                    on = true;
                    break;
                case 154:
                    on = y < 8;
                    break;
                case 155:
                    on = y >= 8;
                    break;
                case 156:
                    on = x < 6;
                    break;
                case 157:
                    on = x >= 6;
                    break;
                case 158:
                    on = x >= 2 && x < 10 && y >= 4 && y < 12;
                    break;
                case 159:
                    on = x >= 4 && x < 8 && y >= 6 && y < 10;
                    break;
                default:
                    break;
                }
                cell[static_cast<size_t>(y)][static_cast<size_t>(x)] = on ? 1.0f : 0.0f;
            }
        return cell;
    }

    CellBits drawnGlyph(int code)
    {
        // Arms (left, right, up, down) of 128-149: single set, then the double set.
        static const int arms[22][4] = {{1, 1, 0, 0}, {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}, {0, 1, 1, 0},
                                        {1, 0, 1, 0}, {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, 0},
                                        {1, 1, 1, 1}, {2, 2, 0, 0}, {0, 0, 2, 2}, {0, 2, 0, 2}, {2, 0, 0, 2},
                                        {0, 2, 2, 0}, {2, 0, 2, 0}, {0, 2, 2, 2}, {2, 0, 2, 2}, {2, 2, 0, 2},
                                        {2, 2, 2, 0}, {2, 2, 2, 2}};
        if (code >= 128 && code < 150) {
            const int* a = arms[code - 128];
            return boxGlyph(a[0], a[1], a[2], a[3]);
        }
        return blockGlyph(code);
    }

    char32_t characterFor(int code)
    {
        if (code < 32)
            return kLowSymbols[code];
        if (code == 127)
            return 0x2302;
        if (code == 173)
            return U'-'; // soft hyphen: show it
        return static_cast<char32_t>(code);
    }

    bool blank(const GlyphBitmap& glyph)
    {
        return std::none_of(glyph.coverage.begin(), glyph.coverage.end(), [](float v) { return v > 0.0f; });
    }

    // Renders one character into its cell, shrinking it if it would not fit.
    CellBits typesetGlyph(TextRenderer& text, char32_t ch)
    {
        CellBits cell{};
        const FontId font = text.hasGlyph(FontId::MonoBold, ch) ? FontId::MonoBold : FontId::SansBold;
        // Too wide: narrow it first; too tall: then shrink it as a whole.
        std::vector<std::pair<float, float>> attempts;
        for (float narrow = 1.0f; narrow > 0.74f; narrow -= 0.05f)
            attempts.emplace_back(narrow, 1.0f);
        for (float scale = 0.93f; scale > 0.55f; scale -= 0.07f)
            attempts.emplace_back(0.75f * scale, scale);
        for (const auto& [across, up] : attempts) {
            const GlyphBitmap glyph = text.renderHinted(font, ch, kGlyphWidth * across, kGlyphHeight * up, true);
            if (glyph.width == 0 || blank(glyph))
                return cell;
            // Centre the ink in the pen's 12 columns.
            int left = (kPen - glyph.width) / 2;
            int top = kBaseline - glyph.top;
            if (glyph.width > kPen - 1 || glyph.height > kCell - 1)
                continue;
            // Tall glyphs (accented capitals) slide down while their feet still fit, otherwise shrink.
            if (top < 1)
                top = std::min(1, kCell - 1 - glyph.height);
            if (top + glyph.height > kCell - 1)
                top = kCell - 1 - glyph.height;
            if (top < 0)
                continue;
            left = std::clamp(left, 0, kPen - glyph.width);
            for (int row = 0; row < glyph.height; ++row)
                for (int col = 0; col < glyph.width; ++col)
                    cell[static_cast<size_t>(top + row)][static_cast<size_t>(left + col)] =
                        glyph.coverage[static_cast<size_t>(row) * glyph.width + col];
            return cell;
        }
        std::fprintf(stderr, "artgen: glyph U+%04X does not fit its cell\n", static_cast<unsigned>(ch));
        return cell;
    }

} // namespace

Image makeBitmapFont(TextRenderer& text)
{
    Image image(256, 256);
    image.fill(Rgb{}, 0.0f);
    for (int code = 0; code < 256; ++code) {
        CellBits cell{};
        if (code >= 128 && code < 160)
            cell = drawnGlyph(code);
        else if (code != 32 && code != 160)
            cell = typesetGlyph(text, characterFor(code));
        const int cellX = (code % 16) * kCell, cellY = (code / 16) * kCell;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                const float v = cell[static_cast<size_t>(y)][static_cast<size_t>(x)];
                image.at(cellX + x, cellY + y) = {v, v, v, 0.0f};
            }
    }
    return image;
}

} // namespace artgen
