/*
 * Serialises an XmModule into extended-module bytes. writeXm first runs validateModule, which
 * gathers every problem as a message instead of stopping at the first, and throws with all of them
 * if any exist. It then writes the header, the order table padded to 256 entries, each pattern
 * packed by packPattern, and each instrument with its single delta-encoded 16-bit sample.
 * packPattern runs twice per pattern, once in validation to check the size limit and once when
 * writing.
 */
#include "XmWriter.h"

#include "ByteWriter.h"

#include <stdexcept>

namespace songgen {

namespace {

    // Envelopes with no points skip all checks; that guarantee is what makes front() below valid.
    void checkEnvelope(const XmEnvelope& env, const std::string& where, std::vector<std::string>& problems)
    {
        if (!env.enabled())
            return;
        const int n = static_cast<int>(env.points.size());
        if (n > 12)
            problems.push_back(where + ": more than 12 envelope points");
        if (env.points.front().tick != 0)
            problems.push_back(where + ": first envelope point not at tick 0");
        // Each out-of-order pair is reported separately, so one envelope can add the same message
        // more than once.
        for (int i = 1; i < n; ++i)
            if (env.points[i].tick <= env.points[i - 1].tick)
                problems.push_back(where + ": envelope ticks not rising");
        for (const auto& p : env.points)
            if (p.value > 64)
                problems.push_back(where + ": envelope value above 64");
        if (env.sustainPoint >= n)
            problems.push_back(where + ": sustain point out of range");
        // Loop start and end must both be set or both be -1, with the end inside the points and
        // the start not after it.
        if ((env.loopStart >= 0) != (env.loopEnd >= 0) || env.loopEnd >= n || env.loopStart > env.loopEnd)
            problems.push_back(where + ": bad envelope loop");
    }

    // Always 12 point slots (48 bytes); unused slots are zero.
    void writeEnvelopePoints(ByteWriter& out, const XmEnvelope& env)
    {
        for (std::size_t i = 0; i < 12; ++i) {
            if (i < env.points.size()) {
                out.u16(env.points[i].tick);
                out.u16(env.points[i].value);
            } else {
                out.u16(0);
                out.u16(0);
            }
        }
    }

    // Bit 1 means enabled, 2 means sustain and 4 means loop, only for envelopes that have points.
    std::uint8_t envelopeFlags(const XmEnvelope& env)
    {
        if (!env.enabled())
            return 0;
        std::uint8_t flags = 1;
        if (env.sustainPoint >= 0)
            flags |= 2;
        if (env.loopStart >= 0)
            flags |= 4;
        return flags;
    }

    void writeInstrument(ByteWriter& out, const XmInstrument& ins)
    {
        const XmSample& s = ins.sample;
        out.u32(kXmInstrumentHeaderSize);
        out.text(ins.name, 22);
        out.u8(0);  // instrument type, always 0
        out.u16(1); // one sample
        out.u32(kXmSampleHeaderSize);
        out.zeros(96); // every note maps to sample 0
        writeEnvelopePoints(out, ins.volumeEnvelope);
        writeEnvelopePoints(out, ins.panningEnvelope);
        out.u8(static_cast<std::uint8_t>(ins.volumeEnvelope.points.size()));
        out.u8(static_cast<std::uint8_t>(ins.panningEnvelope.points.size()));
        // -1 (unused) is written as 0; the flag bits say whether the index counts.
        auto index = [](int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v); };
        out.u8(index(ins.volumeEnvelope.sustainPoint));
        out.u8(index(ins.volumeEnvelope.loopStart));
        out.u8(index(ins.volumeEnvelope.loopEnd));
        out.u8(index(ins.panningEnvelope.sustainPoint));
        out.u8(index(ins.panningEnvelope.loopStart));
        out.u8(index(ins.panningEnvelope.loopEnd));
        out.u8(envelopeFlags(ins.volumeEnvelope));
        out.u8(envelopeFlags(ins.panningEnvelope));
        out.u8(ins.vibrato.type);
        out.u8(ins.vibrato.sweep);
        out.u8(ins.vibrato.depth);
        out.u8(ins.vibrato.rate);
        out.u16(ins.fadeout);
        // The fields above take 241 bytes (4+22+1+2+4+96+48+48+2+6+2+4+2), so zeros fill up to the
        // declared size.
        out.zeros(kXmInstrumentHeaderSize - 241); // reserved tail up to the declared header size

        // Sample header; lengths are in bytes.
        const std::uint32_t frameBytes = 2;
        // Lengths are in bytes: 1000 frames are written as 2000.
        out.u32(static_cast<std::uint32_t>(s.data.size()) * frameBytes);
        out.u32(s.loopStart * frameBytes);
        out.u32(s.loopLength * frameBytes);
        out.u8(s.volume);
        out.u8(static_cast<std::uint8_t>(s.finetune));
        // Bit 0 is set only for a loop; 0x10 marks 16-bit data.
        out.u8(static_cast<std::uint8_t>((s.loopLength > 0 ? 1 : 0) | 0x10)); // forward loop, 16-bit
        out.u8(s.panning);
        out.u8(static_cast<std::uint8_t>(s.relativeNote));
        out.u8(0); // reserved
        out.text(s.name, 22);
        out.append(deltaEncode16(s.data));
    }

} // namespace

// Returns an empty list when the module can be written; writeXm relies on every range checked here
// to make its narrowing casts exact.
std::vector<std::string> validateModule(const XmModule& m)
{
    std::vector<std::string> problems;
    if (m.channels < 2 || m.channels > 32 || m.channels % 2 != 0)
        problems.push_back("channel count must be even, 2..32");
    if (m.order.empty() || m.order.size() > 256)
        problems.push_back("order list must hold 1..256 entries");
    if (m.patterns.empty() || m.patterns.size() > 256)
        problems.push_back("1..256 patterns needed");
    if (m.instruments.size() > 128)
        problems.push_back("at most 128 instruments");
    if (m.speed < 1 || m.speed > 31)
        problems.push_back("speed must be 1..31");
    if (m.bpm < 32 || m.bpm > 255)
        problems.push_back("bpm must be 32..255");
    // An empty order list also fails this check, alongside the order-size message.
    if (m.restartPosition < 0 || m.restartPosition >= static_cast<int>(m.order.size()))
        problems.push_back("restart position outside the order list");
    for (auto o : m.order)
        if (o >= m.patterns.size())
            problems.push_back("order entry names a missing pattern");
    for (std::size_t p = 0; p < m.patterns.size(); ++p) {
        const auto& pat = m.patterns[p];
        const std::string where = "pattern " + std::to_string(p);
        if (pat.rows < 1 || pat.rows > 256)
            problems.push_back(where + ": rows must be 1..256");
        if (pat.channels != m.channels)
            problems.push_back(where + ": channel count differs from the module's");
        for (const auto& c : pat.cells) {
            if (c.note > kKeyOff)
                problems.push_back(where + ": note out of range");
            if (c.instrument > m.instruments.size())
                problems.push_back(where + ": instrument out of range");
            if (c.effect > 35)
                problems.push_back(where + ": effect out of range");
            // Volume byte 0 is empty and 0x10..0x50 set volume; bytes 0x01..0x0F and 0x51..0x5F
            // are rejected, while 0x60 and above pass.
            if (c.volume != 0 && c.volume < 0x10)
                problems.push_back(where + ": bad volume column byte");
            if (c.volume > 0x50 && c.volume < 0x60)
                problems.push_back(where + ": volume above 64");
        }
        // The packed size must fit the 16-bit field the pattern header stores it in.
        if (packPattern(pat).size() > 0xFFFF)
            problems.push_back(where + ": packed data too large");
    }
    for (std::size_t i = 0; i < m.instruments.size(); ++i) {
        const auto& ins = m.instruments[i];
        const std::string where = "instrument " + std::to_string(i + 1) + " (" + ins.name + ")";
        checkEnvelope(ins.volumeEnvelope, where + " volume", problems);
        checkEnvelope(ins.panningEnvelope, where + " panning", problems);
        const auto& s = ins.sample;
        if (s.data.empty())
            problems.push_back(where + ": empty sample");
        if (s.volume > 64)
            problems.push_back(where + ": sample volume above 64");
        if (s.loopLength > 0 && static_cast<std::size_t>(s.loopStart) + s.loopLength > s.data.size())
            problems.push_back(where + ": loop past the end of the sample");
        if (ins.name.size() > 22 || s.name.size() > 22)
            problems.push_back(where + ": name longer than 22 characters");
    }
    if (m.name.size() > 20)
        problems.push_back("module name longer than 20 characters");
    return problems;
}

// A cell with all five fields nonzero is written raw as five bytes. Otherwise a flag byte 0x80 is
// written with one bit per present field, followed by those fields. An empty cell costs one byte,
// 0x80, and a cell with only note 49 and instrument 1 becomes 0x83, 49, 1.
std::vector<std::uint8_t> packPattern(const XmPattern& pattern)
{
    ByteWriter out;
    for (const auto& c : pattern.cells) {
        const bool all = c.note && c.instrument && c.volume && c.effect && c.param;
        if (all) {
            out.u8(c.note);
            out.u8(c.instrument);
            out.u8(c.volume);
            out.u8(c.effect);
            out.u8(c.param);
            continue;
        }
        std::uint8_t flags = 0x80;
        if (c.note)
            flags |= 0x01;
        if (c.instrument)
            flags |= 0x02;
        if (c.volume)
            flags |= 0x04;
        if (c.effect)
            flags |= 0x08;
        if (c.param)
            flags |= 0x10;
        out.u8(flags);
        if (c.note)
            out.u8(c.note);
        if (c.instrument)
            out.u8(c.instrument);
        if (c.volume)
            out.u8(c.volume);
        if (c.effect)
            out.u8(c.effect);
        if (c.param)
            out.u8(c.param);
    }
    return out.take();
}

// Each frame is stored as the difference from the previous one, starting from 0, with 16-bit
// wraparound.
std::vector<std::uint8_t> deltaEncode16(const std::vector<std::int16_t>& samples)
{
    ByteWriter out;
    std::int16_t previous = 0;
    for (auto s : samples) {
        // The unsigned subtraction wraps: 100 then 90 gives 100, then 0xFFF6 (-10).
        out.u16(static_cast<std::uint16_t>(static_cast<std::uint16_t>(s) - static_cast<std::uint16_t>(previous)));
        previous = s;
    }
    return out.take();
}

// Throws std::runtime_error listing every validation problem, one per line, before writing any
// bytes.
std::vector<std::uint8_t> writeXm(const XmModule& m)
{
    const auto problems = validateModule(m);
    if (!problems.empty()) {
        std::string text = "module is not writable:";
        for (const auto& p : problems)
            text += "\n  " + p;
        throw std::runtime_error(text);
    }

    ByteWriter out;
    // Fixed 17-byte signature, then the 20-byte name and the 0x1A byte.
    out.text("Extended Module: ", 17);
    out.text(m.name, 20);
    out.u8(0x1A);
    out.text(m.tracker, 20);
    out.u16(0x0104);
    out.u32(kXmHeaderSize);
    out.u16(static_cast<std::uint16_t>(m.order.size()));
    out.u16(static_cast<std::uint16_t>(m.restartPosition));
    out.u16(static_cast<std::uint16_t>(m.channels));
    out.u16(static_cast<std::uint16_t>(m.patterns.size()));
    out.u16(static_cast<std::uint16_t>(m.instruments.size()));
    out.u16(m.linearFrequencies ? 1 : 0);
    out.u16(static_cast<std::uint16_t>(m.speed));
    out.u16(static_cast<std::uint16_t>(m.bpm));
    // The order table always takes 256 bytes, padded with pattern 0.
    for (std::size_t i = 0; i < 256; ++i)
        out.u8(i < m.order.size() ? m.order[i] : 0);

    for (const auto& pat : m.patterns) {
        const auto packed = packPattern(pat);
        // Pattern header: size, packing type 0, row count and packed byte count, then the packed
        // data.
        out.u32(kXmPatternHeaderSize);
        out.u8(0); // packing type
        out.u16(static_cast<std::uint16_t>(pat.rows));
        out.u16(static_cast<std::uint16_t>(packed.size()));
        out.append(packed);
    }
    for (const auto& ins : m.instruments)
        writeInstrument(out, ins);
    return out.take();
}

} // namespace songgen
