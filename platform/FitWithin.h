#pragma once
#include <algorithm>

// Scales a size down, keeping its aspect, until it fits within maxWidth x maxHeight (each at
// least 1); false when it fitted already and nothing changed.
inline bool fitWithin(int& width, int& height, int maxWidth, int maxHeight)
{
    maxWidth = std::max(maxWidth, 1);
    maxHeight = std::max(maxHeight, 1);
    if (width <= maxWidth && height <= maxHeight)
        return false;
    // The smaller of the two scales, in integers: width/height kept as closely as they allow.
    if (static_cast<long long>(width) * maxHeight >= static_cast<long long>(height) * maxWidth) {
        height = static_cast<int>(static_cast<long long>(height) * maxWidth / width);
        width = maxWidth;
    } else {
        width = static_cast<int>(static_cast<long long>(width) * maxHeight / height);
        height = maxHeight;
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    return true;
}
