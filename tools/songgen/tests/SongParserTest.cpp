/*
 * Tests parseSong on one song text that uses every kind of section, on a table of malformed texts,
 * and on a note name that contains '#'. Each text is parsed straight from a string with a file
 * name, which the error messages must carry. Bad input is expected to come back as a thrown
 * std::runtime_error whose message names the line of the first error.
 */
#include "SongParser.h"

#include <gtest/gtest.h>

namespace songgen {
namespace {

    // Covers a header, two channels (the second an echo of the first), one instrument using every
    // recipe key, a block placed with bar.beat.step positions, a pattern layering that block
    // twice, and an order that plays the pattern twice.
    const char* const kSong = R"(
title "demo"   # a comment
speed 4
bpm 80
channel lead ins=tone pan=200
channel echo ins=tone echo=lead delay=2 volume=0.25
instrument tone
  title "Tone"
  rate 32000
  pitch A-4
  loop 0.5
  osc saw voices=3 spread=10 level=0.7
  filter lowpass cutoff=2000 env=1 time=0.1 poles=4
  envelope 0:0 4:64 sustain=1
  fadeout 800
  vibrato sine sweep=10 depth=2 rate=8
end
block tune 32
  cols lead
  1.1     | C#4
  1.2.3   | E-4 v32
  2.4.4   | off
end
pattern p 64
  use tune at 2.1 tr 2 vol 0.5
  use tune at 0
end
order p p
)";

    TEST(SongParser, ReadsHeaderChannelsInstrumentsBlocksAndPatterns)
    {
        const SongDocument doc = parseSong(kSong, "demo.song");
        EXPECT_EQ(doc.title, "demo");
        EXPECT_EQ(doc.speed, 4);
        EXPECT_EQ(doc.bpm, 80);
        ASSERT_EQ(doc.channels.size(), 2u);
        EXPECT_EQ(doc.channels[0].pan, 200);
        EXPECT_EQ(doc.channels[1].echoOf, "lead");
        EXPECT_EQ(doc.channels[1].echoDelay, 2);
        EXPECT_DOUBLE_EQ(doc.channels[1].echoVolume, 0.25);

        ASSERT_EQ(doc.instruments.size(), 1u);
        const auto& ins = doc.instruments[0];
        EXPECT_EQ(ins.title, "Tone");
        // Notes are numbered so that A-4 comes out as 58, which puts C-4 at 58 - 9 = 49; 'off' in
        // the block is expected as 97.
        EXPECT_EQ(ins.recipe.pitchNote, 58);
        EXPECT_DOUBLE_EQ(ins.recipe.loopSeconds, 0.5);
        ASSERT_EQ(ins.recipe.oscillators.size(), 1u);
        EXPECT_EQ(ins.recipe.oscillators[0].voices, 3);
        ASSERT_EQ(ins.recipe.filters.size(), 1u);
        EXPECT_EQ(ins.recipe.filters[0].poles, 4);
        ASSERT_EQ(ins.volumeEnvelope.points.size(), 2u);
        // The envelope line gives two points, 0:0 and 4:64, so sustain=1 names the second point,
        // counting from zero.
        EXPECT_EQ(ins.volumeEnvelope.sustainPoint, 1);
        EXPECT_EQ(ins.fadeout, 800);
        EXPECT_EQ(ins.vibrato.rate, 8);

        const Block& tune = doc.blocks.at("tune");
        // Positions are 1-based bar.beat.step, and the expected rows imply 16 rows a bar and 4 a
        // beat: 1.2.3 gives 0·16 + 1·4 + 2 = 6, and 2.4.4 gives 16 + 12 + 3 = 31.
        ASSERT_EQ(tune.entries.size(), 3u);
        EXPECT_EQ(tune.entries[0].row, 0);
        EXPECT_EQ(tune.entries[1].row, 6);  // bar 1, beat 2, step 3
        EXPECT_EQ(tune.entries[2].row, 31); // bar 2, beat 4, step 4
        EXPECT_EQ(tune.entries[2].cell.note, 97);

        ASSERT_EQ(doc.patterns.size(), 1u);
        ASSERT_EQ(doc.patterns[0].layers.size(), 2u);
        // 'at 2.1' resolves to row 16, the first row of bar 2 under the same 16-row bar; 'tr' and
        // 'vol' fill transpose and volume.
        EXPECT_EQ(doc.patterns[0].layers[0].at, 16);
        EXPECT_EQ(doc.patterns[0].layers[0].transpose, 2);
        EXPECT_DOUBLE_EQ(doc.patterns[0].layers[0].volume, 0.5);
        EXPECT_EQ(doc.order, (std::vector<std::string>{"p", "p"}));
    }

    struct ErrorCase {
        const char* text;
        const char* expected; // part of the message, with the line number
    };

    TEST(SongParser, ReportsTheLineOfTheFirstError)
    {
        // Each expected text only has to appear somewhere in the message. Where it starts with
        // "x.song:N:", it also pins the reported line; for a duplicate, that is the line of the
        // second definition.
        const ErrorCase cases[] = {
            {"speed 6\nbogus line\n", "x.song:2:"},
            {"instrument a\n  osc saw levle=1\nend\n", "x.song:2: unknown key 'levle'"},
            {"instrument a\n  osc kazoo\nend\n", "unknown waveform"},
            {"block b 16\n  1 | C-4\nend\n", "x.song:2: a 'cols' line"},
            {"block b 16\n  cols x\n  16 | C-4\nend\n", "outside the block"},
            {"block b 16\n  cols x\n  1.5 | C-4\nend\n", "past the bar"},
            {"block b 16\n  cols x\n  0 | C-4\n  0 | D-4\nend\n", "x.song:4: channel 'x' written twice"},
            {"block b 16\n  cols x\n  0 | C-4 | D-4\nend\n", "more cells than columns"},
            {"pattern p 64\n  use b at\nend\n", "needs a value"},
            {"instrument a\n", "missing 'end'"},
            {"end\n", "without an open section"},
            {"channel c pan=300\n", "pan is 0..255"},
            {"instrument a\nend\ninstrument a\nend\n", "x.song:3: instrument 'a' defined twice"},
        };
        for (const auto& c : cases) {
            try {
                parseSong(c.text, "x.song");
                // ADD_FAILURE records the miss but keeps the loop going, so every case is still
                // tried.
                ADD_FAILURE() << "no error for: " << c.text;
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            }
        }
    }

    TEST(SongParser, HashInsideANoteNameIsNotAComment)
    {
        // The '#' in F#3 is a sharp, and only the later '#' starts a comment; F#3 is expected as
        // 43, six below C-4's 49.
        const SongDocument doc = parseSong("block b 4\n  cols x\n  0 | F#3   # sharp, then a comment\nend\n", "x.song");
        ASSERT_EQ(doc.blocks.at("b").entries.size(), 1u);
        EXPECT_EQ(doc.blocks.at("b").entries[0].cell.note, 43);
    }

} // namespace
} // namespace songgen
