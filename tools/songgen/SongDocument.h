#pragma once
// The parsed song text: channels, synthesised instruments, blocks of rows, patterns built from blocks,
// and the order list. Names are resolved later, when the module is built.

#include "SynthRecipe.h"
#include "XmModule.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace songgen {

struct ChannelSpec {
    std::string name;
    std::string instrument;  // used for notes that name no instrument
    std::optional<int> pan;  // 0..255, applied to every note that leaves its effect column free
    std::string echoOf;      // non-empty: this channel repeats that channel's notes ...
    int echoDelay = 0;       // ... this many rows later ...
    double echoVolume = 0.5; // ... at this fraction of their volume ...
    int echoTranspose = 0;   // ... shifted by this many semitones
    std::string relay;       // non-empty: notes written here alternate with that channel (ChannelRelay.h)
    int line = 0;
};

struct InstrumentSpec {
    std::string id;
    std::string title;
    SynthRecipe recipe;
    int volume = 64;
    int panning = 128;
    XmEnvelope volumeEnvelope;
    std::uint16_t fadeout = 0;
    XmVibrato vibrato;
    int line = 0;
};

// One cell as written: the instrument is still a name.
struct CellSpec {
    int note = 0; // 0 none, 1..96, 97 key off
    std::string instrument;
    std::uint8_t volume = 0; // volume column byte
    std::uint8_t effect = 0;
    std::uint8_t param = 0;
    bool hasEffect = false;
    bool empty() const { return note == 0 && instrument.empty() && volume == 0 && !hasEffect; }
};

struct BlockEntry {
    int row = 0;
    std::string channel;
    CellSpec cell;
    int line = 0;
};

struct Block {
    std::string name;
    int rows = 0;
    std::vector<BlockEntry> entries;
    int line = 0;
};

struct Layer {
    std::string block;
    int at = 0;             // first row in the pattern
    int repeat = 1;         // copies laid end to end
    int transpose = 0;      // semitones added to every note
    double volume = 1.0;    // scales every note's volume (its own, or its instrument's)
    std::string instrument; // plays notes that name no instrument, instead of the channel's
    int line = 0;
};

struct PatternSpec {
    std::string name;
    int rows = 64;
    std::vector<Layer> layers;
    int line = 0;
};

struct SongDocument {
    std::string title;
    int speed = 6;
    int bpm = 125;
    int restart = 0;
    int rowsPerBeat = 4;
    int beatsPerBar = 4;
    std::vector<ChannelSpec> channels;
    std::vector<InstrumentSpec> instruments; // XM instrument numbers follow this order, from 1
    std::map<std::string, Block> blocks;
    std::vector<PatternSpec> patterns; // XM pattern numbers follow this order, from 0
    std::vector<std::string> order;
};

} // namespace songgen
