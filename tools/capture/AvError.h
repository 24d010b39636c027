#pragma once
#include <string>

extern "C" {
#include <libavutil/error.h>
}

// A libav error code as words, for one-line messages.
inline std::string avErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}
