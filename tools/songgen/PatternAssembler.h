#pragma once
// Lays a pattern's blocks into its rows, then derives the echo channels and the channel pans.

#include "SongDocument.h"
#include "XmModule.h"

#include <map>
#include <string>

namespace songgen {

struct SongNames {
    std::map<std::string, int> channel;       // name -> channel index
    std::map<std::string, int> instrument;    // id -> XM instrument number (1-based)
    std::map<std::string, int> defaultVolume; // id -> sample volume, for echoes of notes without a volume
};

SongNames resolveNames(const SongDocument& doc);

// The blocks laid into rows, with the echo channels derived; no pans yet.
// Throws std::runtime_error naming the pattern and the offending line.
XmPattern placePattern(const SongDocument& doc, const SongNames& names, const PatternSpec& definition,
                       int moduleChannels);

// Every note with an instrument on a channel that has a pan gets that pan.
void applyChannelPans(const SongDocument& doc, const SongNames& names, XmPattern& pattern);

// placePattern, then applyChannelPans: a pattern complete in itself.
XmPattern assemblePattern(const SongDocument& doc, const SongNames& names, const PatternSpec& definition,
                          int moduleChannels);

} // namespace songgen
