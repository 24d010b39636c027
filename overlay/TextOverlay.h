#pragma once
#include <cstdint>

#include "list/List.h"
#include "overlay/OverlayLine.h"
#include "resources/ResourceIds.h"

struct Image;

// Text over the rendered frame with the 256-glyph bitmap font (resource 102), in a fixed
// 640x480 space with the origin at the top left; a per-frame queue of coloured lines and a
// status line that stays on screen for 200 flushes after it changes.
//
// The functions marked "GL" need the GL context current in which buildFont last ran; the
// others make no GL call. Texts are cut at 255 bytes; every byte, control codes included,
// draws its own glyph cell. x and y are overlay pixels and may lie outside the 640x480
// space (the text is then clipped). Colour components are 0 to 1.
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
    // Always true: a font that fails to decode leaves the overlay loaded without a font,
    // drawing nothing.
    bool loadFont();
    // The same with a picture already decoded (white glyphs on black, coverage in red),
    // which the overlay adopts and later frees with imageFree; null leaves it without a
    // font. Frees a different picture adopted before. Always true.
    bool loadFont(Image* picture);
    // GL. Loads the font if it is not loaded, then makes the font texture and 256 display
    // lists in the current context; the caller's texture binding is kept. Without a font
    // it makes nothing. Call it once per context, after a destroyFont for the one before.
    void buildFont();
    // GL. Deletes the display lists and drops the queued lines; keeps the font picture,
    // so that buildFont can rebuild everything in the next context. The texture is left to
    // its context, which is about to be destroyed. Nothing when no font was loaded.
    void destroyFont();
    // GL. destroyFont, then frees the picture: the overlay is as new.
    void unloadFont();
    // GL. Draws printf-formatted text now at (x, y), the top left of its first cell, in the
    // current colour; null format draws nothing. Switches capabilities through the cache
    // and leaves lighting, depth test, blending and alpha test off and 2D texturing on; the
    // alpha test function stays GEQUAL 0.3. Both matrices and the texture binding are put
    // back; the matrix mode is left GL_MODELVIEW.
    void print(int x, int y, const char* format, ...) __attribute__((format(printf, 4, 5)));
    // Queues a printf-formatted line in colour (r, g, b) for the next flush; loads the font
    // if it is not loaded. A null format queues nothing but still counts as a frame's queue.
    void queueLine(int x, int y, float r, float g, float b, const char* format, ...)
        __attribute__((format(printf, 7, 8)));
    // Sets the status line from a printf format; a text that differs from the current one
    // shows for the next 200 flushes (a flush of a frame that queued nothing does not
    // count). Null is ignored.
    void setStatus(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // GL. Draws the status line while it lives, and the queued lines when debugVisible, as
    // print does, with glLoadIdentity before each; then drops the queue. A frame that queued
    // nothing draws nothing and leaves the status line's life where it was.
    void flush();

    Image* font = nullptr;              // the adopted picture as a white alpha mask; null without a font
    List<OverlayLine>* lines = nullptr; // this frame's queue; null until something is queued
    std::uint32_t texture = 0;          // from the last buildFont
    std::int32_t listBase = -1;         // first of the 256 display lists; -1 when none exist
    bool loaded = false;                // loadFont has run since the last unloadFont
    std::int32_t statusLife = 0;        // flushes left to show the status line
    char statusText[textCapacity] = {};
    bool debugVisible = false; // the queued lines are drawn

private:
    void dropLines();
    void drawText(int x, int y, const char* text);
};
