/*
 * Gives the overlay tests a top-down RGB picture of a frame and a predicted picture to compare it
 * with. readBackBuffer flips the bottom-up rows of glReadPixels into a Frame. ExpectedOverlay
 * starts from a background Frame. Each draw call paints the glyph pixels whose mask alpha clears
 * the threshold band in the text colour, and marks pixels inside the band as uncertain so that
 * differences skips them.
 */
#include "tests/overlay/OverlayFrame.h"

#include <GL/gl.h>

#include <cstdio>

#include "image/Image.h"
#include "process/MessageBoxRecorder.h"
#include "tests/overlay/GlyphPicture.h"

namespace {

// 0.3 of full alpha lies between 76 and 77; filtering may round either way there.
constexpr int thresholdLow = 75;
// Alpha 75 to 79 counts as uncertain, above 79 as drawn, and below 75 leaves the pixel as it was.
constexpr int thresholdHigh = 79;
constexpr int cellSize = 16;
// Cells are 16 pixels wide but the pen moves only 12, so neighbouring cells overlap by 4 columns
// and a later character's drawn pixels win there.
constexpr int advance = 12;

} // namespace

Frame::Frame(int width, int height, Rgb fill)
    : width(width)
    , height(height)
    , pixels(static_cast<std::size_t>(width) * height, fill)
{
}

void Frame::fillRect(int x0, int y0, int x1, int y1, Rgb colour)
{
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            at(x, y) = colour;
    }
}

Frame readBackBuffer(int width, int height)
{
    Frame frame(width, height);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 3);
    // Alignment 1 keeps each row exactly width*3 bytes, as the row offsets below assume. With the
    // default of 4, a width of 321 would pad each 963-byte row to 964.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Whatever the read framebuffer is: the back buffer, or the engine's offscreen frame.
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    for (int y = 0; y < height; ++y) {
        // GL returns the bottom row first, so Frame row y comes from stored row height-1-y. With
        // height 480, row 0 reads stored row 479.
        const std::uint8_t* row = rows.data() + static_cast<std::size_t>(height - 1 - y) * width * 3;
        for (int x = 0; x < width; ++x)
            frame.at(x, y) = {row[x * 3], row[x * 3 + 1], row[x * 3 + 2]};
    }
    return frame;
}

bool writePpm(const Frame& frame, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    std::fprintf(file, "P6\n%d %d\n255\n", frame.width, frame.height);
    for (const Rgb& pixel : frame.pixels) {
        const std::uint8_t bytes[3] = {pixel.r, pixel.g, pixel.b};
        std::fwrite(bytes, 1, 3, file);
    }
    return std::fclose(file) == 0;
}

ExpectedOverlay::ExpectedOverlay(Frame background)
    : expected(std::move(background))
    , uncertain(expected.pixels.size(), false)
{
}

void ExpectedOverlay::draw(const Image& mask, const DrawnText& text)
{
    for (std::size_t i = 0; i < text.text.size(); ++i) {
        const int code = static_cast<unsigned char>(text.text[i]);
        const int left = text.x + static_cast<int>(i) * advance;
        for (int cy = 0; cy < cellSize; ++cy) {
            for (int cx = 0; cx < cellSize; ++cx) {
                const int x = left + cx;
                const int y = text.y + cy;
                if (x < 0 || y < 0 || x >= expected.width || y >= expected.height)
                    continue;
                const int alpha = glyphAlpha(mask, code, cx, cy);
                const std::size_t index = static_cast<std::size_t>(y) * expected.width + x;
                // Inside the band the pixel is only marked, keeping whatever an earlier draw left
                // there. A later confident pixel paints over it and clears the mark.
                if (alpha >= thresholdLow && alpha <= thresholdHigh) {
                    uncertain[index] = true;
                } else if (alpha > thresholdHigh) {
                    expected.pixels[index] = text.colour;
                    uncertain[index] = false;
                }
            }
        }
    }
}

std::vector<std::string> ExpectedOverlay::differences(const Frame& frame, std::size_t limit) const
{
    std::vector<std::string> found;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const std::size_t index = static_cast<std::size_t>(y) * expected.width + x;
            if (uncertain[index] || frame.at(x, y) == expected.at(x, y))
                continue;
            // Checked before adding, so at most limit entries come back. With limit 0 the result
            // is empty even when pixels differ.
            if (found.size() == limit)
                return found;
            char text[128];
            const Rgb& want = expected.at(x, y);
            const Rgb& got = frame.at(x, y);
            std::snprintf(text, sizeof text, "(%d,%d) expected %d,%d,%d got %d,%d,%d", x, y, want.r, want.g, want.b,
                          got.r, got.g, got.b);
            found.emplace_back(text);
        }
    }
    return found;
}

bool regionHasColour(const Frame& frame, int x0, int y0, int x1, int y1, Rgb colour)
{
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (frame.at(x, y) == colour)
                return true;
        }
    }
    return false;
}

std::string firstBox(const MessageBoxRecorder& recorder)
{
    // Empty when no box was recorded, so it can always be streamed into an assertion message.
    return recorder.boxes.empty() ? std::string() : recorder.boxes.front().caption + ": " + recorder.boxes.front().text;
}
