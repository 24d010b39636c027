// The HUD's queued strings, checked cell by cell: the white, yellow and green strings of a row
// are laid over each other, and only their non-blank cells mark the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "overlay/DebugHud.h"
#include "overlay/TextOverlay.h"

namespace {

// One queued overlay string, reduced to position, colour letter and text.
struct Line {
    int x;
    int y;
    char colour; // 'W'hite, 'Y'ellow, 'G'reen, '?' anything else
    std::string text;
};

// Only these exact components map to a letter; any other mix gives '?'.
char colourOf(const OverlayLine& line)
{
    if (line.r == 1.0f && line.g == 1.0f && line.b == 1.0f)
        return 'W';
    if (line.r == 1.0f && line.g == 1.0f && line.b == 0.0f)
        return 'Y';
    if (line.r == 0.0f && line.g == 1.0f && line.b == 0.0f)
        return 'G';
    return '?';
}

// The show clock as a list of readings, taken in order; the last one repeats.
DebugHud::ShowClock readings(std::vector<std::int32_t> values, int* taken = nullptr)
{
    // The position lives behind a shared pointer, so the non-mutable lambda can advance it and
    // every copy of the clock shares it.
    auto index = std::make_shared<std::size_t>(0);
    return [values, index, taken]() {
        // Calls past the list repeat the last value, so values must hold at least one reading.
        const std::int32_t value = values[std::min(*index, values.size() - 1)];
        ++*index;
        // Counts every reading taken, so a test can check how many times the clock was read.
        if (taken != nullptr)
            ++*taken;
        return value;
    };
}

// What a row looks like on screen: each cell holds the non-blank character of the string
// that marks it, and the colour letter of that string. Two strings marking one cell fail.
struct Composite {
    std::string text;
    std::string colours;
};

// Lays each string from cell 0 without using x, and pads with blanks to the longest string. Blank
// characters mark nothing, so a cell takes the first non-blank string that reaches it.
Composite overlay(const std::vector<Line>& row)
{
    Composite composite;
    for (const Line& line : row) {
        if (composite.text.size() < line.text.size()) {
            composite.text.resize(line.text.size(), ' ');
            composite.colours.resize(line.text.size(), ' ');
        }
        for (std::size_t cell = 0; cell < line.text.size(); ++cell) {
            if (line.text[cell] == ' ')
                continue;
            // A clash is recorded as a failure but the later string still overwrites the cell, so
            // the rest of the comparison goes on.
            EXPECT_EQ(composite.text[cell], ' ') << "cell " << cell << " marked twice";
            composite.text[cell] = line.text[cell];
            composite.colours[cell] = line.colour;
        }
    }
    return composite;
}

class DebugHudTest : public ::testing::Test {
protected:
    // No picture and no GL: queueing needs neither.
    void SetUp() override { overlayText.loadFont(nullptr); }

    // Walks the overlay's list from head in queue order; an overlay with no list gives an empty
    // result.
    std::vector<Line> queued() const
    {
        std::vector<Line> result;
        if (overlayText.lines == nullptr)
            return result;
        for (auto* node = overlayText.lines->head; node != nullptr; node = node->next)
            result.push_back({node->item->x, node->item->y, colourOf(*node->item), node->item->text});
        return result;
    }

    std::vector<Line> queuedAt(int y) const
    {
        std::vector<Line> result;
        for (const Line& line : queued()) {
            if (line.y == y)
                result.push_back(line);
        }
        return result;
    }

    // The white values of the time row.
    std::string timeValues() const
    {
        // The time table's values lie at y 16.
        for (const Line& line : queuedAt(16)) {
            if (line.colour == 'W')
                return line.text;
        }
        return {};
    }

    TextOverlay overlayText;
    DebugHud hud;
};

TEST_F(DebugHudTest, SceneRowLaysValuesSeparatorsAndMarksIntoTheirCells)
{
    // Scene index 1 is shown as 02 and placed at y 48 + 16 × 1 = 64. White holds the values,
    // yellow the separators and green the marks.
    DebugHud::queueSceneRow(overlayText, 1, "Star", 41000, 58000, 1234);

    const std::vector<Line> row = queued();
    ASSERT_EQ(row.size(), 3u);
    for (const Line& line : row) {
        EXPECT_EQ(line.x, 0);
        EXPECT_EQ(line.y, 64) << "row r lies at 48 + 16 r";
    }
    EXPECT_EQ(row[0].colour, 'W');
    EXPECT_EQ(row[1].colour, 'Y');
    EXPECT_EQ(row[2].colour, 'G');
    EXPECT_EQ(row[0].text, " 02  Star                   41000   58000    1234 ");

    const Composite screen = overlay(row);
    // The number sits in cells 1 to 2 and the name from cell 5. Each value is right-aligned in a
    // 7-cell field closed by a bar, at 33, 41 and 49.
    EXPECT_EQ(screen.text, "#02:|Star                |  41000|  58000|   1234|");
    EXPECT_EQ(screen.colours, "GWWGYWWWW                Y  WWWWWY  WWWWWY   WWWWY");
    for (int cell : {4, 25, 33, 41, 49})
        EXPECT_EQ(screen.text[cell], '|') << cell;
}

TEST_F(DebugHudTest, ALongSceneNameIsPrintedWholeAndPushesTheValuesRight)
{
    // A 26-letter name overflows its field uncut, and every later column shifts right by the
    // overflow.
    DebugHud::queueSceneRow(overlayText, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1, 2, 3);
    const std::vector<Line> row = queued();
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[0].text, " 01  ABCDEFGHIJKLMNOPQRSTUVWXYZ       1       2       3 ");
}

TEST_F(DebugHudTest, SceneTableHeaderPutsLabelsOverTheColumnsJoinedByDashes)
{
    // The scene table header is queued at y 32 as a yellow string and a green string.
    hud.queueTables(overlayText, 2, readings({0}));
    const std::vector<Line> header = queuedAt(32);
    ASSERT_EQ(header.size(), 2u);
    EXPECT_EQ(header[0].colour, 'Y');
    EXPECT_EQ(header[1].colour, 'G');
    const Composite screen = overlay(header);
    EXPECT_EQ(screen.text, "num--name-----------------start---end-----count---");
    // The labels sit over the row's columns: number, name, start, end, local time.
    EXPECT_EQ(screen.text.substr(5, 4), "name");
    EXPECT_EQ(screen.text.substr(26, 5), "start");
    EXPECT_EQ(screen.text.substr(34, 3), "end");
    EXPECT_EQ(screen.text.substr(42, 5), "count");
}

TEST_F(DebugHudTest, TablesAreQueuedInOrderWithTheClosingDashesUnderTheLastRow)
{
    // For any row count, the queue holds the header pair at 32 and the closing dashes at 48 + 16 ×
    // rows, then the time labels at 0 and the time values at 16. queueTables queues no scene rows
    // itself.
    for (int rows : {0, 2, 5}) {
        TextOverlay fresh;
        fresh.loadFont(nullptr);
        hud.queueTables(fresh, rows, readings({65042}));
        std::vector<std::pair<int, char>> placed;
        for (auto* node = fresh.lines->head; node != nullptr; node = node->next)
            placed.emplace_back(node->item->y, colourOf(*node->item));
        const std::vector<std::pair<int, char>> expected = {
            {32, 'Y'}, {32, 'G'}, {48 + 16 * rows, 'Y'}, {0, 'Y'}, {0, 'G'}, {16, 'W'}, {16, 'Y'},
        };
        EXPECT_EQ(placed, expected) << rows << " rows";
        // The third queued string is the 50-dash closing line.
        EXPECT_STREQ(fresh.lines->head->next->next->item->text, "--------------------------------------------------");
    }
}

TEST_F(DebugHudTest, TimeTableSplitsOneReadingAndTotalsALaterOne)
{
    // The window opened at 64500 with 10 frames, so the first reading, 65000, gives 10 frames in
    // 500 ms = 20.00 fps.
    hud.fpsWindowStart = 64500;
    hud.fpsFrames = 10;
    int taken = 0;
    // Readings: the frame-rate window, the split, the total.
    hud.queueTables(overlayText, 0, readings({65000, 65042, 65050}, &taken));
    EXPECT_EQ(taken, 3);

    // The second reading, 65042, is split into 00:01:05 and 42 ms, and the third, 65050, is shown
    // as the total.
    EXPECT_EQ(timeValues(), "00:01:05      42        65050 20.00");
    const Composite row = overlay(queuedAt(16));
    EXPECT_EQ(row.text, "00:01:05|     42|       65050|20.00");
    for (int cell : {8, 16, 29})
        EXPECT_EQ(row.text[cell], '|') << cell;
    EXPECT_EQ(row.colours[8], 'Y');

    const Composite labels = overlay(queuedAt(0));
    EXPECT_EQ(labels.text, "-time----ms.-----ms.total-----fps-----------------");
}

TEST_F(DebugHudTest, TimeSplitIntoHoursMinutesSecondsAndMilliseconds)
{
    struct Case {
        std::int32_t ms;
        const char* shown;
    };
    for (const Case& c :
         {Case{0, "00:00:00       0            0"}, Case{65042, "00:01:05      42        65042"},
          Case{7'322'999, "02:02:02     999      7322999"}, Case{360'000'000, "100:00:00       0    360000000"}}) {
        TextOverlay fresh;
        fresh.loadFont(nullptr);
        DebugHud clean;
        clean.queueTables(fresh, 0, readings({c.ms}));
        std::string white;
        for (auto* node = fresh.lines->head; node != nullptr; node = node->next) {
            if (node->item->y == 16 && colourOf(*node->item) == 'W')
                white = node->item->text;
        }
        // The last field, the frame rate, is dropped, so only time, milliseconds and total are
        // compared.
        EXPECT_EQ(white.substr(0, white.rfind(' ')), c.shown) << c.ms;
    }
}

// The window start and frame count before one queueTables call, the reading it takes, the rate it
// shows, and the window state afterwards.
struct RateCase {
    std::int32_t windowStart;
    std::int32_t frames;
    std::int32_t now;
    const char* shown;
    std::int32_t windowStartAfter;
    std::int32_t framesAfter;
};

class FrameRateTest : public DebugHudTest, public ::testing::WithParamInterface<RateCase> { };

TEST_P(FrameRateTest, FramesSinceTheWindowOpenedOverItsSeconds)
{
    const RateCase& c = GetParam();
    hud.fpsWindowStart = c.windowStart;
    hud.fpsFrames = c.frames;
    hud.queueTables(overlayText, 0, readings({c.now}));
    const std::string values = timeValues();
    EXPECT_EQ(values.substr(values.rfind(' ') + 1), c.shown);
    EXPECT_EQ(hud.fpsWindowStart, c.windowStartAfter);
    EXPECT_EQ(hud.fpsFrames, c.framesAfter);
    // fpsWindowMs stays the reading minus the old window start, even when a new window opens.
    EXPECT_EQ(hud.fpsWindowMs, c.now - c.windowStart) << "the window's length keeps its value";
}

// The rate is frames × 1000 / elapsed ms with two decimals, and 0 ms elapsed shows 0.00. A window
// of exactly 1000 ms stays open, while 1001 ms reopens it at the reading with zero frames. For
// example, 7 frames in 3 ms shows 2333.33.
INSTANTIATE_TEST_SUITE_P(Cases, FrameRateTest,
                         ::testing::Values(RateCase{0, 0, 0, "0.00", 0, 0}, // nothing elapsed
                                           RateCase{1000, 30, 1500, "60.00", 1000, 30},
                                           RateCase{1000, 59, 2000, "59.00", 1000, 59}, // 1000 ms still open
                                           RateCase{1000, 60, 2001, "0.00", 2001, 0},   // a new window opens
                                           RateCase{0, 7, 3, "2333.33", 0, 7}),
                         [](const testing::TestParamInfo<RateCase>& info) {
                             // Gives names such as Frames30In500Ms.
                             return "Frames" + std::to_string(info.param.frames) + "In" +
                                    std::to_string(info.param.now - info.param.windowStart) + "Ms";
                         });

TEST_F(DebugHudTest, ANewWindowOpensAtAFreshReading)
{
    hud.fpsWindowStart = 1000;
    hud.fpsFrames = 60;
    // The reading 2001 closes the window, and the reopened window starts at the next reading,
    // 2004, not at the one that closed it.
    hud.queueTables(overlayText, 0, readings({2001, 2004, 2010, 2011}));
    EXPECT_EQ(hud.fpsWindowStart, 2004);
    EXPECT_EQ(hud.fpsWindowMs, 1001);
}

TEST_F(DebugHudTest, CountedFramesMakeTheRateAndEachWindowStartsAtZero)
{
    std::vector<std::string> shown;
    // One frame is counted every 100 ms. Nothing has elapsed at 0, and from 100 to 1000 each
    // reading shows 10.00. At 1100 the 1000 ms window reopens and shows 0.00, and at 1200 one
    // frame in 100 ms again gives 10.00.
    for (std::int32_t now = 0; now <= 1200; now += 100) {
        TextOverlay fresh;
        fresh.loadFont(nullptr);
        hud.queueTables(fresh, 0, readings({now}));
        for (auto* node = fresh.lines->head; node != nullptr; node = node->next) {
            const std::string text = node->item->text;
            if (node->item->y == 16 && colourOf(*node->item) == 'W')
                shown.push_back(text.substr(text.rfind(' ') + 1));
        }
        // The frame is counted after queueing, so each reading sees only the frames of earlier
        // iterations.
        hud.countFrame();
    }
    const std::vector<std::string> expected = {"0.00",  "10.00", "10.00", "10.00", "10.00", "10.00", "10.00",
                                               "10.00", "10.00", "10.00", "10.00", "0.00",  "10.00"};
    EXPECT_EQ(shown, expected);
}

TEST_F(DebugHudTest, AnnouncementsSetTheStatusLine)
{
    overlayText.debugVisible = true;
    // The message follows debugVisible, and each announcement keeps the status line for 200.
    DebugHud::announceDebugMode(overlayText);
    EXPECT_STREQ(overlayText.statusText, "Debug mode enabled");
    EXPECT_EQ(overlayText.statusLife, 200);

    overlayText.debugVisible = false;
    DebugHud::announceDebugMode(overlayText);
    EXPECT_STREQ(overlayText.statusText, "Debug mode disabled");

    DebugHud::announceModeSwitch(overlayText, false);
    EXPECT_STREQ(overlayText.statusText, "Switching to windowed mode");
    DebugHud::announceModeSwitch(overlayText, true);
    EXPECT_STREQ(overlayText.statusText, "Switching to fullscreen mode");
    EXPECT_EQ(overlayText.statusLife, 200);
}

} // namespace
