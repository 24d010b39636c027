#pragma once
#include "image/Image.h"

// Picture files on disk; every failure is reported in a message box and gives null.
// Part of the engine's interface, kept on purpose: the show itself reads no picture file.
// A 24-bit PCX file: words red << 16 | green << 8 | blue, top row first.
Image* imageLoadPcx(const char* path);
// An uncompressed TGA file: the file's pixel bytes; 32-bit files have their rows reversed.
Image* imageLoadTga(const char* path);
// Shows a loader's failure with the caption "DUMP imageLoad()".
void imageLoadError(const char* message);

// Longest message text a loader shows; a longer one (a very long path) is cut to this length.
constexpr int imageLoadMessageLimit = 5000;
// Shows format with its one "%s" filled by path, through imageLoadError.
void imageLoadErrorNaming(const char* format, const char* path);
