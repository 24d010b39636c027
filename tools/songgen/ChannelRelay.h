#pragma once
// Cross-fading channel pairs. A channel declared with `relay=OTHER` hands every second note to OTHER:
// each new note goes to the channel of the pair that is not playing the latest one, and that one is
// keyed off on the same row, so the old chord fades out (envelope release and fadeout) under the new
// one instead of being cut off. Key-offs follow the latest note; cells without a note (a volume, an
// effect) go to both channels. The walk follows the order list, since where a pattern's first note
// lands depends on the pattern played before it.

#include "PatternAssembler.h"
#include "SongDocument.h"
#include "XmModule.h"

namespace songgen {

// Throws std::runtime_error when a relay channel is written directly, or when a pattern played twice
// would need its notes on different channels each time.
void relayNotes(const SongDocument& doc, const SongNames& names, XmModule& module);

} // namespace songgen
