#pragma once
#include "image/Image.h"

// Picture files on disk; every failure is reported in a message box and gives null.
// A 24-bit PCX file: words red << 16 | green << 8 | blue, top row first.
Image* imageLoadPcx(const char* path);
// An uncompressed TGA file: the file's pixel bytes; 32-bit files have their rows reversed.
Image* imageLoadTga(const char* path);
// Shows a loader's failure with the caption "DUMP imageLoad()".
void imageLoadError(const char* message);
