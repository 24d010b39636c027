/*
 * Checks the bytes from writeXm against the XM layout at fixed offsets. It also covers
 * packPattern's cell compression and deltaEncode16's wrapping, and requires validateModule and
 * writeXm to refuse the same broken modules. u16 and u32 read little-endian values back out of the
 * written bytes. smallModule builds the two-channel, one-pattern, one-instrument module that every
 * test starts from or breaks.
 */
#include "XmWriter.h"

#include <gtest/gtest.h>

namespace songgen {
namespace {

    std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at)
    {
        // Little-endian: the low byte comes first.
        return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
    }
    std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at)
    {
        return static_cast<std::uint32_t>(u16(b, at) | (u16(b, at + 2) << 16));
    }

    XmModule smallModule()
    {
        XmModule m;
        m.name = "test";
        m.channels = 2;
        m.speed = 4;
        m.bpm = 80;
        // Four rows of two channels; at() takes row, then channel.
        XmPattern p(4, 2);
        // The fields in order are note, instrument, volume, effect and parameter.
        p.at(0, 0) = XmCell{49, 1, 0x50, 0x0F, 0x04};
        p.at(1, 1) = XmCell{kKeyOff, 0, 0, 0, 0};
        m.patterns.push_back(p);
        m.order = {0, 0};
        XmInstrument ins;
        ins.name = "tone";
        // Five 16-bit samples with a loop from sample 1 to the end. The sample header expects
        // these counts doubled into bytes: length 10, loop start 2, loop length 8.
        ins.sample.data = {0, 100, -100, 32767, -32767};
        ins.sample.loopStart = 1;
        ins.sample.loopLength = 4;
        ins.sample.relativeNote = -3;
        ins.sample.finetune = -16;
        ins.volumeEnvelope.points = {{0, 0}, {10, 64}};
        ins.volumeEnvelope.sustainPoint = 1;
        ins.fadeout = 1234;
        m.instruments.push_back(ins);
        return m;
    }

    TEST(XmWriter, ModuleHeaderFieldsSitWhereTrackersReadThem)
    {
        const auto b = writeXm(smallModule());
        EXPECT_EQ(std::string(b.begin(), b.begin() + 17), "Extended Module: ");
        EXPECT_EQ(b[37], 0x1A);
        EXPECT_EQ(u16(b, 58), 0x0104);
        // The header size counts from offset 60 itself, so the first pattern starts at 60 + 276 =
        // 336.
        EXPECT_EQ(u32(b, 60), 276u);
        EXPECT_EQ(u16(b, 64), 2);  // song length
        EXPECT_EQ(u16(b, 66), 0);  // restart
        EXPECT_EQ(u16(b, 68), 2);  // channels
        EXPECT_EQ(u16(b, 70), 1);  // patterns
        EXPECT_EQ(u16(b, 72), 1);  // instruments
        EXPECT_EQ(u16(b, 74), 1);  // linear frequency table
        EXPECT_EQ(u16(b, 76), 4);  // speed
        EXPECT_EQ(u16(b, 78), 80); // bpm
    }

    TEST(XmWriter, PatternAndInstrumentHeadersHaveTheirDeclaredSizes)
    {
        const auto b = writeXm(smallModule());
        // A pattern header is 9 bytes: 4 for its size, 1 for packing, 2 for rows, then 2 for the
        // packed size. The instrument header follows the packed data.
        const std::size_t pattern = 60 + 276;
        EXPECT_EQ(u32(b, pattern), 9u);
        EXPECT_EQ(b[pattern + 4], 0);
        EXPECT_EQ(u16(b, pattern + 5), 4);
        const std::size_t packed = u16(b, pattern + 7);
        const std::size_t ins = pattern + 9 + packed;
        EXPECT_EQ(u32(b, ins), 263u);
        EXPECT_EQ(u16(b, ins + 27), 1);   // samples
        EXPECT_EQ(u32(b, ins + 29), 40u); // sample header size
        EXPECT_EQ(u16(b, ins + 129), 0);  // first envelope point
        EXPECT_EQ(u16(b, ins + 133), 10);
        EXPECT_EQ(u16(b, ins + 135), 64);
        EXPECT_EQ(b[ins + 225], 2); // volume points
        EXPECT_EQ(b[ins + 227], 1); // sustain point
        EXPECT_EQ(b[ins + 233], 3); // envelope on, with sustain
        EXPECT_EQ(u16(b, ins + 239), 1234);
        // One 40-byte sample header follows the 263-byte instrument header, and the 10 bytes of
        // sample data end the file.
        const std::size_t sample = ins + 263;
        EXPECT_EQ(u32(b, sample), 10u);    // length in bytes
        EXPECT_EQ(u32(b, sample + 4), 2u); // loop start in bytes
        EXPECT_EQ(u32(b, sample + 8), 8u); // loop length in bytes
        EXPECT_EQ(b[sample + 14], 0x11);   // forward loop, 16-bit
        EXPECT_EQ(static_cast<std::int8_t>(b[sample + 13]), -16);
        EXPECT_EQ(static_cast<std::int8_t>(b[sample + 16]), -3);
        EXPECT_EQ(b.size(), sample + 40 + 10);
    }

    TEST(XmWriter, PacksCellsWithFlagsAndWritesFullCellsRaw)
    {
        // A cell with all five fields set is written raw, five bytes. An empty cell becomes the
        // lone flag byte 0x80. A cell with only effect and parameter gets 0x80 + 0x08 + 0x10 =
        // 0x98 followed by those two bytes.
        XmPattern p(1, 3);
        p.at(0, 0) = XmCell{49, 1, 0x50, 0x0F, 0x04};
        p.at(0, 1) = XmCell{};
        p.at(0, 2) = XmCell{0, 0, 0, 0x08, 0x80};
        const std::vector<std::uint8_t> expected = {49, 1, 0x50, 0x0F, 0x04, 0x80, 0x98, 0x08, 0x80};
        EXPECT_EQ(packPattern(p), expected);
    }

    TEST(XmWriter, DeltaEncodingWrapsAroundLikeTheDecoderExpects)
    {
        // Each 16-bit word is the step from the previous sample, modulo 2^16. For example, -100 to
        // 32767 is a step of 32867, stored as -32669; -32767 after 32767 is stored as +2.
        const std::vector<std::int16_t> samples = {0, 100, -100, 32767, -32767};
        const auto bytes = deltaEncode16(samples);
        ASSERT_EQ(bytes.size(), 10u);
        std::int16_t value = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            value = static_cast<std::int16_t>(value + static_cast<std::int16_t>(u16(bytes, i * 2)));
            EXPECT_EQ(value, samples[i]);
        }
    }

    struct BrokenCase {
        const char* what;
        void (*breakIt)(XmModule&);
    };

    TEST(XmWriter, RefusesModulesThatWouldLoadBadly)
    {
        // Each case changes one thing in a fresh module. Loop length 5 from start 1 runs past the
        // five samples, instrument 2 exceeds the single instrument, and restart position 2 equals
        // the order's length.
        const BrokenCase cases[] = {
            {"odd channel count", [](XmModule& m) { m.channels = 3; }},
            {"order past patterns", [](XmModule& m) { m.order.push_back(5); }},
            {"empty order", [](XmModule& m) { m.order.clear(); }},
            {"restart past order", [](XmModule& m) { m.restartPosition = 2; }},
            {"envelope not from tick 0", [](XmModule& m) { m.instruments[0].volumeEnvelope.points[0].tick = 3; }},
            {"envelope ticks falling", [](XmModule& m) { m.instruments[0].volumeEnvelope.points[1].tick = 0; }},
            {"envelope level above 64", [](XmModule& m) { m.instruments[0].volumeEnvelope.points[1].value = 65; }},
            {"sustain past points", [](XmModule& m) { m.instruments[0].volumeEnvelope.sustainPoint = 2; }},
            {"loop past sample end", [](XmModule& m) { m.instruments[0].sample.loopLength = 5; }},
            {"instrument out of range", [](XmModule& m) { m.patterns[0].at(2, 0).instrument = 2; }},
            {"volume byte 0x55", [](XmModule& m) { m.patterns[0].at(2, 0).volume = 0x55; }},
            {"pattern of 0 rows", [](XmModule& m) { m.patterns[0] = XmPattern(0, 2); }},
            {"bpm too low", [](XmModule& m) { m.bpm = 31; }},
        };
        // The untouched module must validate clean, so each failure below comes from its one
        // change.
        EXPECT_TRUE(validateModule(smallModule()).empty());
        for (const auto& c : cases) {
            XmModule m = smallModule();
            c.breakIt(m);
            EXPECT_FALSE(validateModule(m).empty()) << c.what;
            EXPECT_THROW(writeXm(m), std::runtime_error) << c.what;
        }
    }

} // namespace
} // namespace songgen
