#include "tests/audio/TinyModule.h"

#include <cstring>
#include <string>

namespace {

class Bytes {
public:
    void u8(unsigned value) { data.push_back(static_cast<std::uint8_t>(value)); }
    void u16(unsigned value)
    {
        u8(value & 0xff);
        u8((value >> 8) & 0xff);
    }
    void u32(unsigned value)
    {
        u16(value & 0xffff);
        u16(value >> 16);
    }
    void text(const std::string& value, std::size_t width)
    {
        for (std::size_t i = 0; i < width; ++i)
            u8(i < value.size() ? static_cast<unsigned char>(value[i]) : 0);
    }
    void zeros(std::size_t count) { data.insert(data.end(), count, 0); }

    std::vector<std::uint8_t> data;
};

constexpr int sampleSteps = 32;
constexpr unsigned noteC4 = 49;

void writeHeader(Bytes& out)
{
    out.text("Extended Module: ", 17);
    out.text("tiny square", 20);
    out.u8(0x1a);
    out.text("test writer", 20);
    out.u16(0x0104);
    out.u32(276);   // header size, counted from this field
    out.u16(1);     // song length in orders
    out.u16(0);     // restart position
    out.u16(1);     // channels
    out.u16(1);     // patterns
    out.u16(1);     // instruments
    out.u16(1);     // linear frequency table
    out.u16(6);     // ticks per row
    out.u16(125);   // BPM
    out.zeros(256); // order table: pattern 0 once
}

void writePattern(Bytes& out, int rows)
{
    Bytes cells;
    for (int row = 0; row < rows; ++row) {
        if (row == 0) {
            cells.u8(0x80 | 0x01 | 0x02); // packed: note and instrument follow
            cells.u8(noteC4);
            cells.u8(1);
        } else {
            cells.u8(0x80); // packed, empty
        }
    }
    out.u32(9); // pattern header length
    out.u8(0);  // packing type
    out.u16(static_cast<unsigned>(rows));
    out.u16(static_cast<unsigned>(cells.data.size()));
    out.data.insert(out.data.end(), cells.data.begin(), cells.data.end());
}

void writeInstrument(Bytes& out)
{
    out.u32(263); // instrument header size
    out.text("square", 22);
    out.u8(0);
    out.u16(1);         // samples
    out.u32(40);        // sample header size
    out.zeros(96);      // every note plays sample 0
    out.zeros(48 + 48); // envelopes, unused
    out.zeros(2 + 3 + 3);
    out.u8(0);     // volume envelope off
    out.u8(0);     // panning envelope off
    out.zeros(4);  // vibrato
    out.u16(0);    // fadeout
    out.zeros(22); // reserved up to the header size

    out.u32(sampleSteps); // length
    out.u32(0);           // loop start
    out.u32(sampleSteps); // loop length
    out.u8(64);           // volume
    out.u8(0);            // finetune
    out.u8(1);            // forward loop, 8-bit
    out.u8(128);          // panning
    out.u8(0);            // relative note
    out.u8(0);
    out.text("square", 22);

    // 8-bit samples are stored as deltas.
    int previous = 0;
    for (int i = 0; i < sampleSteps; ++i) {
        const int value = i < sampleSteps / 2 ? 100 : -100;
        out.u8(static_cast<unsigned>((value - previous) & 0xff));
        previous = value;
    }
}

} // namespace

std::vector<std::uint8_t> squareWaveModule(int rows)
{
    Bytes out;
    writeHeader(out);
    writePattern(out, rows);
    writeInstrument(out);
    return out.data;
}
