#include <cstdio>

#include "image/ImageFileLoaders.h"
#include "process/MessageBox.h"

void imageLoadError(const char* message)
{
    showMessageBox(message != nullptr ? message : "", "DUMP imageLoad()", MessageBoxButtons::Ok, MessageBoxIcon::None);
}

void imageLoadErrorNaming(const char* format, const char* path)
{
    // snprintf cuts what does not fit and always terminates.
    char text[imageLoadMessageLimit + 1];
    std::snprintf(text, sizeof text, format, path);
    imageLoadError(text);
}
