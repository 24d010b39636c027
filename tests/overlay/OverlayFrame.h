#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Image;

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

// A picture of the window, rows from the top.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    Frame() = default;
    Frame(int width, int height, Rgb fill = {});
    Rgb& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Rgb& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    void fillRect(int x0, int y0, int x1, int y1, Rgb colour);
};

// The back buffer of the current GL context as it stands (the frame before its swap).
Frame readBackBuffer(int width, int height);
// Binary PPM; `convert` turns it into PNG.
bool writePpm(const Frame& frame, const std::string& path);

// One string drawn by the overlay: position in overlay pixels, colour, text.
struct DrawnText {
    int x;
    int y;
    Rgb colour;
    std::string text;
};

// What the overlay should leave on a 640x480 window over a known background: each glyph pixel
// whose mask alpha passes the 0.3 alpha test takes the text's colour, later text over earlier.
// Pixels whose alpha sits at the threshold may go either way and are not compared.
class ExpectedOverlay {
public:
    explicit ExpectedOverlay(Frame background);
    void draw(const Image& mask, const DrawnText& text);
    // Describes up to `limit` differing pixels; empty when the frame matches.
    std::vector<std::string> differences(const Frame& frame, std::size_t limit = 10) const;
    const Frame& picture() const { return expected; }

private:
    Frame expected;
    std::vector<bool> uncertain;
};

// Whether any pixel of the rectangle has this colour.
bool regionHasColour(const Frame& frame, int x0, int y0, int x1, int y1, Rgb colour);

class MessageBoxRecorder;
// The text of the first box a recorder saw, to explain a window that did not open.
std::string firstBox(const MessageBoxRecorder& recorder);
