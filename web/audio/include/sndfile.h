/* The browser build carries no libsndfile (it plays no sampled streams, see
   web/audio/NoStreams.cpp); audio/StreamSource.h still names these types. */
#pragma once
#include <stdint.h>

typedef int64_t sf_count_t;
typedef struct SNDFILE_tag SNDFILE;
typedef struct SF_INFO {
    sf_count_t frames;
    int samplerate;
    int channels;
    int format;
    int sections;
    int seekable;
} SF_INFO;
