#pragma once
#include <cstdint>

#include "engine/List.h"
#include "overlay/OverlayLine.h"

struct Image;

// Text over the rendered frame with the 256-glyph bitmap font (resource 102), in a fixed
// 640x480 space with the origin at the top left; a per-frame queue of coloured lines and a
// status line that stays on screen for 200 flushes after it changes.
class TextOverlay {
public:
    static constexpr int fontResourceId = 102;
    static constexpr int statusFlushes = 200;

    TextOverlay() = default;
    ~TextOverlay();
    TextOverlay(const TextOverlay&) = delete;
    TextOverlay& operator=(const TextOverlay&) = delete;

    bool loadFont();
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
    char statusText[256] = {};
    bool debugVisible = false;
};
