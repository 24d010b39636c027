#pragma once
#include <string>

#include "runner/FrameImage.h"

// A frame read back from the show as a picture file: deflate-compressed PNG (the tools' PNG
// encoder) or binary PPM, rows top first. False when the file cannot be written.
bool writePng(const FrameImage& frame, const std::string& path);
bool writePpm(const FrameImage& frame, const std::string& path);
