// Cross-fading channel pairs: notes alternate, the note before is keyed off, and the walk follows
// the order list across patterns.

#include "ModuleBuilder.h"
#include "SongParser.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace songgen {
namespace {

    // pad hands every other note to padb; the two channels pan apart and share one short sine
    // instrument.
    const char* const kHeader = R"(
channel pad ins=tone pan=40 relay=padb
channel padb ins=tone pan=210
instrument tone
  length 0.01
  osc sine
end
)";

    // These column indices assume channels are numbered in the order the header declares them.
    constexpr int kPad = 0;
    constexpr int kPadB = 1;

    // Tests supply only blocks, patterns and order; the shared header is put in front.
    XmModule build(const std::string& body)
    {
        return buildModule(parseSong(std::string(kHeader) + body, "relay.song"));
    }

    TEST(ChannelRelay, NotesAlternateAndEachKeysOffTheOneBefore)
    {
        const auto m = build(R"(
block chords 16
  cols pad
  0  | C-4
  4  | E-4
  8  | G-4
  12 | off
end
pattern p 16
  use chords
end
order p
)");
        // C-4, E-4 and G-4 are notes 49, 53 and 56. Row 0 plays on pad, row 4 moves to padb and
        // keys pad off, row 8 returns to pad and keys padb off.
        const XmPattern& p = m.patterns[0];
        EXPECT_EQ(p.at(0, kPad).note, 49);
        EXPECT_TRUE(p.at(0, kPadB).empty());
        EXPECT_EQ(p.at(4, kPadB).note, 53);     // second note on the relay channel ...
        EXPECT_EQ(p.at(4, kPad).note, kKeyOff); // ... releasing the first
        EXPECT_EQ(p.at(8, kPad).note, 56);
        EXPECT_EQ(p.at(8, kPadB).note, kKeyOff);
        EXPECT_EQ(p.at(12, kPad).note, kKeyOff); // the written key-off follows the latest note
        EXPECT_TRUE(p.at(12, kPadB).empty());
        // Each moved note carries its channel's own pan.
        EXPECT_EQ(p.at(0, kPad).param, 40);
        EXPECT_EQ(p.at(4, kPadB).param, 210);
    }

    TEST(ChannelRelay, CellsWithoutANoteReachBothChannels)
    {
        const auto m = build(R"(
block cut 8
  cols pad
  0 | C-4
  2 | D-4
  4 | v0
end
pattern p 8
  use cut
end
order p
)");
        const XmPattern& p = m.patterns[0];
        // v0 is volume byte 0x10; a cell with no note is copied to both channels, so it reaches
        // whichever one is sounding.
        EXPECT_EQ(p.at(4, kPad).volume, 0x10);
        EXPECT_EQ(p.at(4, kPadB).volume, 0x10);
    }

    TEST(ChannelRelay, NextPatternContinuesWhereTheOrderLeftThePair)
    {
        const auto m = build(R"(
block one 4
  cols pad
  0 | C-4
end
pattern a 4
  use one
end
pattern b 4
  use one tr 2
end
order a b
)");
        // Pattern b transposes by 2, so its C-4 becomes D-4 (51); because pattern a left its note
        // on pad, b starts on padb and keys pad off.
        EXPECT_EQ(m.patterns[0].at(0, kPad).note, 49);
        EXPECT_EQ(m.patterns[1].at(0, kPadB).note, 51);
        EXPECT_EQ(m.patterns[1].at(0, kPad).note, kKeyOff);
    }

    // Each refused song must throw a message containing its reason: notes written straight into
    // the relay channel, and a pattern listed twice in the order.
    TEST(ChannelRelay, RefusesWhatItCannotPlay)
    {
        const struct {
            const char* body;
            const char* reason;
        } cases[] = {
            {R"(
block direct 4
  cols pad | padb
  0 | C-4 | E-4
end
pattern p 4
  use direct
end
order p
)",
             "written directly"},
            {R"(
block one 4
  cols pad
  0 | C-4
end
pattern p 4
  use one
end
order p p
)",
             "played again"},
        };
        for (const auto& c : cases) {
            try {
                build(c.body);
                ADD_FAILURE() << "accepted: " << c.reason;
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            }
        }
        // A relay naming a channel that does not exist is refused as well.
        EXPECT_THROW(buildModule(parseSong(R"(
channel pad ins=tone relay=nowhere
instrument tone
  length 0.01
  osc sine
end
pattern p 4
end
order p
)",
                                           "bad.song")),
                     std::runtime_error);
    }

} // namespace
} // namespace songgen
