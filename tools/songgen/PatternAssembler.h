#pragma once
// Lays a pattern's blocks into its rows, then derives the echo channels and the channel pans.

#include "SongDocument.h"
#include "XmModule.h"

#include <map>
#include <string>

namespace songgen {

struct SongNames {
    std::map<std::string, int> channel;    // name -> channel index
    std::map<std::string, int> instrument; // id -> XM instrument number (1-based)
    std::map<std::string, int> defaultVolume; // id -> sample volume, for echoes of notes without a volume
};

SongNames resolveNames(const SongDocument& doc);

// Throws std::runtime_error naming the pattern and the offending line.
XmPattern assemblePattern(const SongDocument& doc, const SongNames& names, const PatternSpec& definition, int moduleChannels);

} // namespace songgen
