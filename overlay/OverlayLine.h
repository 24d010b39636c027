#pragma once
#include <cstdint>

// One queued overlay line: position in the 640x480 top-left overlay space, colour, text.
struct OverlayLine {
    std::int32_t x = 0;
    std::int32_t y = 0;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    char text[256] = {};
};
