#pragma once
// Reads the song text into a SongDocument. The format, line by line ('#' after a blank starts a comment):
//
//   title "name"            speed 6            bpm 120            restart 0
//   channel NAME ins=ID pan=0..255 [echo=CHANNEL delay=ROWS volume=0.4 transpose=12] [relay=CHANNEL]
//                           relay: every second note moves to CHANNEL, cross-fading (ChannelRelay.h)
//   instrument ID ... end   a synthesis recipe (see parseInstrumentLine in SongParser.cpp)
//   block NAME ROWS         rows of cells: "cols a | b | c" names the channels, then
//     ROW | cell | cell       ROW is a row number or bar.beat[.step], counted from 1.1.1
//   end
//   pattern NAME ROWS       use BLOCK [at ROW] [x COUNT] [tr SEMITONES] [vol SCALE] [ins ID] ... end
//   order NAME NAME ...

#include "SongDocument.h"

#include <string>

namespace songgen {

// Throws std::runtime_error naming "<source>:<line>" on the first error.
SongDocument parseSong(const std::string& text, const std::string& sourceName);

} // namespace songgen
