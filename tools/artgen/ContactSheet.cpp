/*
 * Builds two preview images as binary PPM files. The first shows every catalogue picture in a
 * grid; the second is a font test. Sheet is an 8-bit RGB canvas whose set clips and rounds, and
 * save writes the header and bytes. place copies a picture into a cell by nearest-neighbour
 * scaling, putting shaped pictures over a checkerboard. label rasterises a caption through the
 * TextRenderer into a Mask and stamps it in grey. writeFontSample instead copies glyph cells
 * straight out of a rendered 256-pixel-wide atlas.
 */
#include "ContactSheet.h"

#include "PictureCatalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace artgen {

namespace {

    struct Sheet {
        int width;
        int height;
        std::vector<std::uint8_t> rgb;

        // The buffer holds w*h*3 bytes, every channel starting at the given grey level.
        Sheet(int w, int h, std::uint8_t grey)
            : width(w)
            , height(h)
            , rgb(static_cast<size_t>(w) * h * 3, grey)
        {
        }

        void set(int x, int y, float r, float g, float b)
        {
            // Out-of-range coordinates are ignored silently, so callers may draw past the canvas
            // edges.
            if (x < 0 || y < 0 || x >= width || y >= height)
                return;
            std::uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            // Each channel is clamped and then rounded, so 0.5 maps to lround(127.5) = 128.
            p[0] = static_cast<std::uint8_t>(std::lround(std::clamp(r, 0.0f, 1.0f) * 255.0f));
            p[1] = static_cast<std::uint8_t>(std::lround(std::clamp(g, 0.0f, 1.0f) * 255.0f));
            p[2] = static_cast<std::uint8_t>(std::lround(std::clamp(b, 0.0f, 1.0f) * 255.0f));
        }

        bool save(const std::string& path) const
        {
            std::FILE* file = std::fopen(path.c_str(), "wb");
            if (file == nullptr)
                return false;
            // The header gives width, height and maxval 255. Raw RGB bytes follow, row 0 first.
            std::fprintf(file, "P6\n%d %d\n255\n", width, height);
            const bool ok = std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
            // fclose runs even after a short write. Either failure makes the result false.
            return std::fclose(file) == 0 && ok;
        }
    };

    void label(Sheet& sheet, TextRenderer& text, const std::string& caption, int x, int baseline)
    {
        // The text is drawn at baseline 15 of a 20-row strip. Row y of the strip then lands at
        // baseline - 15 + y on the sheet.
        Mask mask(sheet.width, 20);
        text.draw(mask, TextStyle{FontId::Sans, 13.0f}, caption, static_cast<float>(x), 15.0f);
        for (int y = 0; y < mask.height(); ++y)
            for (int px = 0; px < mask.width(); ++px)
                if (mask.at(px, y) > 0.0f) {
                    // Coverage maps to grey between 0.25 and 0.95. Pixels with zero coverage are
                    // skipped so the background stays.
                    const float v = 0.25f + 0.7f * mask.at(px, y);
                    sheet.set(px, baseline - 15 + y, v, v, v);
                }
    }

    // Nearest-neighbour placement of a picture, scaled to a target size.
    void place(Sheet& sheet, const Picture8& picture, AlphaUse alpha, int left, int top, int targetW, int targetH)
    {
        for (int y = 0; y < targetH; ++y)
            for (int x = 0; x < targetW; ++x) {
                // Integer division keeps source indices in range. For a 256-wide picture in a
                // 326-wide target, x = 325 gives sx = 255.
                const int sx = x * picture.width / targetW;
                const int sy = y * picture.height / targetH;
                const std::uint8_t* p = &picture.rgba[(static_cast<size_t>(sy) * picture.width + sx) * 4];
                float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
                if (alpha == AlphaUse::Shaped) {
                    const float a = p[3] / 255.0f;
                    // The checker has 8-pixel squares of grey 0.16 and 0.26, so transparent areas
                    // stay visible once blended.
                    const float check = (((x / 8) + (y / 8)) & 1) ? 0.16f : 0.26f;
                    r = r * a + check * (1 - a);
                    g = g * a + check * (1 - a);
                    b = b * a + check * (1 - a);
                }
                sheet.set(left + x, top + y, r, g, b);
            }
    }

} // namespace

bool writeContactSheet(TextRenderer& text, const std::string& path)
{
    // The sheet is 5 × 346 + 10 = 1740 pixels wide. The extra margin sits on the right and bottom
    // edges.
    constexpr int columns = 5, cellW = 346, cellH = 292, margin = 10;
    const auto& catalogue = pictureCatalogue();
    // The row count rounds up: 23 entries give (23 + 4) / 5 = 5 rows.
    const int rows = static_cast<int>((catalogue.size() + columns - 1) / columns);
    Sheet sheet(columns * cellW + margin, rows * cellH + margin, 24);
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const PictureEntry& entry = catalogue[i];
        const Picture8 picture = quantize(entry.render(text), entry.alpha, entry.alpha != AlphaUse::Zero);
        const int left = margin + static_cast<int>(i % columns) * cellW;
        const int top = margin + static_cast<int>(i / columns) * cellH;
        // Card pictures are stretched to 326 × 256 and the rest are 256 × 256. The 292-pixel cell
        // height leaves room for the caption at top + h + 18.
        int w = 256, h = 256;
        if (entry.presentation == Presentation::Card)
            w = 326;
        place(sheet, picture, entry.alpha, left, top, w, h);
        label(sheet, text, std::to_string(entry.id) + "  " + entry.title, left, top + h + 18);
    }
    return sheet.save(path);
}

bool writeFontSample(TextRenderer& text, const std::string& path)
{
    const PictureEntry* fontEntry = nullptr;
    // The loop does not break, so the last matching entry wins. With no match the function returns
    // false.
    for (const PictureEntry& entry : pictureCatalogue())
        if (entry.id == 102)
            fontEntry = &entry;
    if (fontEntry == nullptr)
        return false;
    const Picture8 font = quantize(fontEntry->render(text), AlphaUse::Zero, false);
    // The canvas starts black. Only the lower half, from y = 240, gets the colour gradient.
    Sheet sheet(640, 480, 0);
    // Background with some colour so the glyphs are judged over a scene, not only black.
    for (int y = 240; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            sheet.set(x, y, 0.15f + 0.25f * x / 640.0f, 0.08f, 0.3f - 0.2f * (y - 240) / 240.0f);
    auto print = [&](int x, int y, const std::string& line, float r, float g, float b) {
        for (unsigned char c : line) {
            // The atlas holds 16 cells of 16 × 16 per row. Code 65 ('A') gives cellX = 16, cellY =
            // 64.
            const int cellX = (c % 16) * 16, cellY = (c / 16) * 16;
            for (int gy = 0; gy < 16; ++gy)
                for (int gx = 0; gx < 16; ++gx)
                    if (font.rgba[(static_cast<size_t>(cellY + gy) * 256 + cellX + gx) * 4] >= 77)
                        sheet.set(x + gx, y + gy, r, g, b);
            // Glyphs advance 12 pixels, narrower than their 16-pixel cells.
            x += 12;
        }
    };
    print(0, 0, "00:01:12.345  72345 ms  59.9 fps", 1, 1, 1);
    print(0, 16, "1 Begin     0 21000      0", 1, 1, 0.3f);
    print(0, 32, "2 Sphere 20000 45500  25000", 0.3f, 1, 0.3f);
    print(0, 48, "The quick brown fox jumps over the lazy dog.", 1, 1, 1);
    print(0, 64, "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG!", 0.5f, 0.8f, 1);
    print(0, 80, "0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", 1, 0.6f, 0.3f);
    print(0, 96, "gjpqy Qg ,;: il1I| O0o ([{}]) @ & %", 1, 1, 1);
    std::string all;
    // All 256 codes are printed as 8 lines of 32, from y = 120 to y = 232.
    for (int c = 0; c < 256; ++c) {
        all.push_back(static_cast<char>(c));
        if (c % 32 == 31) {
            print(0, 120 + (c / 32) * 16, all, 0.9f, 0.9f, 0.9f);
            all.clear();
        }
    }
    // The lines from here down fall over the coloured lower half.
    print(0, 260, "Debug mode enabled", 1, 1, 1);
    print(0, 276, "Switching to windowed mode", 1, 1, 1);
    print(0, 292,
          "Ol\xe9 Gr\xfc\xdf"
          "e \xe0 bient\xf4t, \xa9 \xbd \xb1 \xb0",
          1, 1, 0.5f);
    std::string boxes =
        "\x82\x80\x80\x88\x80\x80\x83  \x8d\x8b\x8b\x93\x8b\x8b\x8e  \x96\x97\x98\x99\x9a\x9b\x9c\x9d\x9e\x9f";
    // These five lines are 16 pixels apart, the cell height, so glyphs on neighbouring lines meet
    // with no gap between them.
    print(0, 316, boxes, 1, 1, 1);
    print(0, 332, "\x81  \x81  \x81  \x8c  \x8c  \x8c", 1, 1, 1);
    print(0, 348, "\x86\x80\x80\x8a\x80\x80\x87  \x91\x8b\x8b\x95\x8b\x8b\x92", 1, 1, 1);
    print(0, 364, "\x81  \x81  \x81  \x8c  \x8c  \x8c", 1, 1, 1);
    print(0, 380, "\x84\x80\x80\x89\x80\x80\x85  \x8f\x8b\x8b\x94\x8b\x8b\x90", 1, 1, 1);
    print(0, 464, "Debug mode disabled", 1, 1, 1);
    return sheet.save(path);
}

} // namespace artgen
