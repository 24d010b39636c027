/*
 * Checks parseCell on a table of cell texts, one per kind of token and a few combinations,
 * comparing note number, instrument name, encoded volume byte and effect with parameter, then
 * checks that malformed cells throw std::runtime_error.
 */
#include "CellParser.h"

#include <gtest/gtest.h>

namespace songgen {
namespace {

    struct CellCase {
        const char* text;
        int note;
        const char* instrument;
        int volume;
        int effect; // -1 = none
        int param;
    };

    TEST(CellParser, ReadsEveryKindOfToken)
    {
        // Notes count from C-0 = 1 in twelve steps per octave: A-3 = 1 + 3*12 + 9 = 46, B-7 = 96,
        // and off is 97. Volumes become 0x10 + value (v48 = 0x40), v+N becomes 0x70 + N and v-N
        // 0x60 + N. An all-zero effect such as 000 still counts as an effect.
        const CellCase cases[] = {
            {"A-3", 46, "", 0, -1, 0},
            {"C-0", 1, "", 0, -1, 0},
            {"B-7", 96, "", 0, -1, 0},
            {"C#4 lead v48", 50, "lead", 0x40, -1, 0},
            {"off", 97, "", 0, -1, 0},
            {"v0", 0, "", 0x10, -1, 0},
            {"v64", 0, "", 0x50, -1, 0},
            {"v+3", 0, "", 0x73, -1, 0},
            {"v-15", 0, "", 0x6F, -1, 0},
            {"F50", 0, "", 0, 15, 0x50},
            {"E92", 0, "", 0, 14, 0x92},
            {"000", 0, "", 0, 0, 0},
            {"C-3 riser v64 103", 37, "riser", 0x50, 1, 0x03},
            {".", 0, "", 0, -1, 0},
            {"", 0, "", 0, -1, 0},
        };
        for (const auto& c : cases) {
            const CellSpec cell = parseCell(c.text);
            EXPECT_EQ(cell.note, c.note) << c.text;
            EXPECT_EQ(cell.instrument, c.instrument) << c.text;
            EXPECT_EQ(cell.volume, c.volume) << c.text;
            // hasEffect must match whether an effect was expected, so 000 has to set it; effect
            // and param are compared only then.
            EXPECT_EQ(cell.hasEffect, c.effect >= 0) << c.text;
            if (c.effect >= 0) {
                EXPECT_EQ(cell.effect, c.effect) << c.text;
                EXPECT_EQ(cell.param, c.param) << c.text;
            }
        }
    }

    TEST(CellParser, RejectsMalformedCells)
    {
        // Each is refused: an unknown letter, a note above B-7, two notes, two volumes or two
        // effects in one cell, volumes out of range, a short or lowercase effect, an instrument
        // without a note or after off, and stray characters.
        const char* bad[] = {"H-3", "C-8",         "C-4 D-4", "v65",  "v+16",     "F5",
                             "f50", "A-3 v10 v20", "F50 A0F", "lead", "off lead", "X?!"};
        for (const char* text : bad)
            EXPECT_THROW(parseCell(text), std::runtime_error) << text;
    }

} // namespace
} // namespace songgen
