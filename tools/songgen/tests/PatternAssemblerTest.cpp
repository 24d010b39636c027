/*
 * Checks assemblePattern on patterns parsed from song text: how a use line places, repeats,
 * transposes, scales and re-instruments a block, how an echo channel copies a lead channel later,
 * softer and higher, how each channel's pan is written into note cells, and which layouts throw.
 * The helper parses the shared header plus a body, resolves names, and assembles the one named
 * pattern.
 */
#include "PatternAssembler.h"
#include "SongParser.h"

#include <gtest/gtest.h>

namespace songgen {
namespace {

    // Channels take columns 0, 1 and 2 in this order and instruments numbers 1, 2 and 3, which the
    // tests rely on: bell is 3.
    const char* const kHeader = R"(
channel lead ins=saw pan=200
channel echo ins=saw pan=40 echo=lead delay=3 volume=0.5 transpose=12
channel drum ins=hit
instrument saw
  volume 40
end
instrument hit
  volume 60
end
instrument bell
  volume 20
end
)";

    // Throws when the document has no pattern of that name.
    XmPattern assemble(const std::string& body, const std::string& pattern = "p")
    {
        const SongDocument doc = parseSong(std::string(kHeader) + body, "t.song");
        const SongNames names = resolveNames(doc);
        for (const auto& definition : doc.patterns)
            if (definition.name == pattern)
                return assemblePattern(doc, names, definition, 4);
        throw std::runtime_error("no pattern");
    }

    TEST(PatternAssembler, LaysBlocksWithOffsetRepeatTransposeVolumeAndInstrument)
    {
        const auto p = assemble(R"(
block riff 4
  cols lead | drum
  0 | A-4 v32 | C-4
  2 | C-5     | .
end
pattern p 16
  use riff at 4 x 2 tr -12 vol 0.5 ins bell
end
)");
        EXPECT_TRUE(p.at(0, 0).empty());
        // at 4 x 2 lays the 4-row block at rows 4 and 8; tr -12 turns A-4 into A-3 (46), vol 0.5
        // halves v32 to 0x10 + 16, and C-5, having no volume, gets half of bell's 20. Row 12 stays
        // empty after the two repeats.
        for (int row : {4, 8}) {
            EXPECT_EQ(p.at(row, 0).note, 46) << row;      // A-3 after -12
            EXPECT_EQ(p.at(row, 0).instrument, 3) << row; // bell instead of the channel's saw
            EXPECT_EQ(p.at(row, 0).volume, 0x10 + 16) << row;
            EXPECT_EQ(p.at(row + 2, 0).volume, 0x10 + 10) << row; // half of bell's own 20
            EXPECT_EQ(p.at(row, 2).instrument, 3) << row;
        }
        EXPECT_TRUE(p.at(12, 0).empty());
    }

    TEST(PatternAssembler, EchoChannelRepeatsNotesLaterSofterAndTransposed)
    {
        const auto p = assemble(R"(
block tune 8
  cols lead
  0 | C-4 v40
  2 | E-4
  4 | off
  6 | G-4
end
pattern p 8
  use tune
end
)");
        // Delay 3 puts the echo of row 0 at row 3, with C-4 (49) raised 12 to 61 and v40 halved to
        // 20; the off at row 4 lands at row 7.
        const XmCell& first = p.at(3, 1);
        EXPECT_EQ(first.note, 49 + 12);
        EXPECT_EQ(first.instrument, 1);
        EXPECT_EQ(first.volume, 0x10 + 20);
        EXPECT_EQ(p.at(5, 1).note, 53 + 12);
        EXPECT_EQ(p.at(5, 1).volume, 0x10 + 20); // half of saw's own 40
        EXPECT_EQ(p.at(7, 1).note, kKeyOff);
        for (int row : {0, 1, 2, 4, 6})
            EXPECT_TRUE(p.at(row, 1).empty()) << row; // G-4 at row 6 echoes past the end
    }

    TEST(PatternAssembler, EveryNoteCarriesItsChannelsPan)
    {
        const auto p = assemble(R"(
block b 4
  cols lead | drum
  0 | C-4 | C-4
  1 | D-4 A0F
  2 | E-4 v30 A0F
end
pattern p 4
  use b
end
)");
        // The pan goes in as effect 0x08 with the pan as parameter; where the cell already has an
        // effect it moves to the volume column as 0xC0 + 200 / 17 = 0xCB, and with both columns
        // taken it is left out.
        EXPECT_EQ(p.at(0, 0).effect, 0x08);
        EXPECT_EQ(p.at(0, 0).param, 200);
        EXPECT_EQ(p.at(1, 0).effect, 0x0A);            // its own effect stays
        EXPECT_EQ(p.at(1, 0).volume, 0xC0 + 200 / 17); // the pan moves to the volume column
        EXPECT_EQ(p.at(2, 0).volume, 0x10 + 30);       // no room: the note keeps its volume
        EXPECT_EQ(p.at(0, 2).effect, 0);               // a channel without pan gets none
    }

    TEST(PatternAssembler, ReportsOverlapsAndOverruns)
    {
        const char* const blocks = R"(
block one 4
  cols lead
  0 | C-4
end
)";
        try {
            assemble(std::string(blocks) + "pattern p 4\n  use one\n  use one\nend\n");
            ADD_FAILURE() << "overlap accepted";
        } catch (const std::runtime_error& e) {
            // Two uses writing the same cell must name the other line in the message.
            EXPECT_NE(std::string(e.what()).find("also written at line"), std::string::npos) << e.what();
        }
        // A 4-row block at row 3 would write row 6, past the last row 5; none names no block; tr
        // 60 lifts C-4 to 109, beyond B-7's 96.
        EXPECT_THROW(assemble(std::string(blocks) + "pattern p 6\n  use one at 3\nend\n"), std::runtime_error);
        EXPECT_THROW(assemble(std::string(blocks) + "pattern p 4\n  use none\nend\n"), std::runtime_error);
        EXPECT_THROW(assemble(std::string(blocks) + "pattern p 4\n  use one tr 60\nend\n"), std::runtime_error);
    }

} // namespace
} // namespace songgen
