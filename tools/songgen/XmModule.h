#pragma once
// In-memory form of a FastTracker 2 extended module (version 0x0104), as the writer lays it out.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace songgen {

// One pattern cell. Zero fields are "empty", exactly as the packed pattern format treats them.
struct XmCell {
    std::uint8_t note = 0;       // 1..96 = C-0..B-7, 97 = key off
    std::uint8_t instrument = 0; // 1-based
    std::uint8_t volume = 0;     // volume column byte (0x10..0x50 = set volume 0..64)
    std::uint8_t effect = 0;
    std::uint8_t param = 0;

    bool empty() const { return note == 0 && instrument == 0 && volume == 0 && effect == 0 && param == 0; }
    bool operator==(const XmCell&) const = default;
};

constexpr std::uint8_t kKeyOff = 97;

struct XmPattern {
    int rows = 64;
    int channels = 0;
    std::vector<XmCell> cells; // rows * channels, row-major

    XmPattern() = default;
    XmPattern(int rowCount, int channelCount)
        : rows(rowCount)
        , channels(channelCount)
        , cells(static_cast<std::size_t>(rowCount * channelCount))
    {
    }
    XmCell& at(int row, int channel) { return cells[static_cast<std::size_t>(row * channels + channel)]; }
    const XmCell& at(int row, int channel) const { return cells[static_cast<std::size_t>(row * channels + channel)]; }
};

struct XmEnvelopePoint {
    std::uint16_t tick = 0;
    std::uint16_t value = 0; // 0..64
};

struct XmEnvelope {
    std::vector<XmEnvelopePoint> points; // at most 12, ticks strictly rising, first at tick 0
    int sustainPoint = -1;               // -1 = no sustain
    int loopStart = -1;                  // -1 = no loop
    int loopEnd = -1;
    bool enabled() const { return !points.empty(); }
};

struct XmSample {
    std::string name;
    std::vector<std::int16_t> data; // 16-bit mono PCM
    std::uint32_t loopStart = 0;    // in sample frames
    std::uint32_t loopLength = 0;   // 0 = no loop
    std::uint8_t volume = 64;
    std::int8_t finetune = 0; // 1/128 semitone
    std::uint8_t panning = 128;
    std::int8_t relativeNote = 0;
};

struct XmVibrato {
    std::uint8_t type = 0; // 0 sine, 1 square, 2 ramp down, 3 ramp up
    std::uint8_t sweep = 0;
    std::uint8_t depth = 0;
    std::uint8_t rate = 0;
};

struct XmInstrument {
    std::string name;
    XmSample sample; // every instrument of this tool carries exactly one sample, mapped to all notes
    XmEnvelope volumeEnvelope;
    XmEnvelope panningEnvelope;
    XmVibrato vibrato;
    std::uint16_t fadeout = 0;
};

struct XmModule {
    std::string name;
    std::string tracker = "songgen";
    int channels = 8; // even, 2..32
    int speed = 6;    // ticks per row
    int bpm = 125;
    int restartPosition = 0;
    bool linearFrequencies = true;
    std::vector<std::uint8_t> order; // pattern indices
    std::vector<XmPattern> patterns;
    std::vector<XmInstrument> instruments;
};

} // namespace songgen
