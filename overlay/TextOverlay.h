#pragma once
#include <cstdint>

#include "engine/List.h"
#include "overlay/OverlayLine.h"
#include "resources/ResourceIds.h"

struct Image;

// Text over the rendered frame with the 256-glyph bitmap font (resource 102), in a fixed
// 640x480 space with the origin at the top left; a per-frame queue of coloured lines and a
// status line that stays on screen for 200 flushes after it changes.
class TextOverlay {
public:
    static constexpr int fontResourceId = ::fontResourceId;
    static constexpr int statusFlushes = 200;
    static constexpr int glyphCount = 256;
    static constexpr int glyphSize = 16;    // a cell is 16x16 overlay pixels
    static constexpr int glyphAdvance = 12; // neighbouring cells overlap by 4 pixels
    static constexpr int overlayWidth = 640;
    static constexpr int overlayHeight = 480;
    static constexpr int statusX = 0;
    static constexpr int statusY = 464;
    static constexpr int textCapacity = 256; // 255 characters and the terminator

    TextOverlay() = default;
    // Frees the queue and the font picture; makes no GL call, the context may be gone.
    ~TextOverlay();
    TextOverlay(const TextOverlay&) = delete;
    TextOverlay& operator=(const TextOverlay&) = delete;

    // Decodes the font picture and turns it into a white alpha mask; debug mode goes off.
    bool loadFont();
    // The same with a picture already decoded (white glyphs on black, coverage in red),
    // which the overlay adopts; null leaves it without a font.
    bool loadFont(Image* picture);
    void buildFont();
    void destroyFont();
    void unloadFont();
    void print(int x, int y, const char* format, ...) __attribute__((format(printf, 4, 5)));
    void queueLine(int x, int y, float r, float g, float b, const char* format, ...)
        __attribute__((format(printf, 7, 8)));
    void setStatus(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void flush();

    Image* font = nullptr;
    List<OverlayLine>* lines = nullptr;
    std::uint32_t texture = 0;
    std::int32_t listBase = -1;
    bool loaded = false;
    std::int32_t statusLife = 0;
    char statusText[textCapacity] = {};
    bool debugVisible = false;

private:
    void dropLines();
    void drawText(int x, int y, const char* text);
};
