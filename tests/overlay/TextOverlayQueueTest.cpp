// The queue, the status line and the format rules, watched through the GL calls that reach
// the driver: every glCallLists is one string drawn, logged with its colour and position.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "overlay/TextOverlay.h"
#include "platform/GLStateCache.h"
#include "process/MessageBoxRecorder.h"
#include "tests/overlay/GlyphPicture.h"
#include "tests/overlay/OverlayFrame.h"
#include "tests/support/GLTestWindow.h"

namespace {

// One string that reached the driver: its bytes as text, the x and y translation of the modelview
// matrix cut to int, and the RGB of the current colour when glCallLists was called.
struct DrawCall {
    std::string text;
    int x;
    int y;
    float r;
    float g;
    float b;
};

// One glEnable or glDisable call that reached the driver; the defaulted == lets EXPECT_EQ compare
// whole recorded sequences.
struct Switch {
    bool enable;
    GLenum capability;
    bool operator==(const Switch&) const = default;
};

// Filled by the extern "C" wrappers below, which cannot reach the fixture; SetUp clears both after
// the font is built, so each test sees only the calls it caused.
std::vector<DrawCall> drawCalls;
std::vector<Switch> switches;

} // namespace

extern "C" {
void __real_glCallLists(GLsizei n, GLenum type, const GLvoid* lists);
void __real_glEnable(GLenum capability);
void __real_glDisable(GLenum capability);

// Stands in for glCallLists through the __wrap_/__real_ linker pairing. Colour and matrix are read
// before forwarding, so the entry shows the state the string is drawn with; elements 12 and 13 of
// the column-major modelview matrix are its x and y translation.
void __wrap_glCallLists(GLsizei n, GLenum type, const GLvoid* lists)
{
    GLfloat colour[4] = {};
    GLfloat modelview[16] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    std::string text;
    // Only byte lists are read as text, n bytes of them; a call with any other list type is logged
    // with an empty text.
    if (type == GL_UNSIGNED_BYTE)
        text.assign(static_cast<const char*>(lists), static_cast<std::size_t>(n));
    drawCalls.push_back(
        {text, static_cast<int>(modelview[12]), static_cast<int>(modelview[13]), colour[0], colour[1], colour[2]});
    // Forwarded so the real drawing still happens and GL state stays as the overlay left it.
    __real_glCallLists(n, type, lists);
}

void __wrap_glEnable(GLenum capability)
{
    // Appended in call order, which is what the sequence comparisons in
    // PrintSwitchesCapabilitiesThroughTheCache rely on.
    switches.push_back({true, capability});
    __real_glEnable(capability);
}

void __wrap_glDisable(GLenum capability)
{
    switches.push_back({false, capability});
    __real_glDisable(capability);
}
}

namespace {

// 300 characters, 45 more than the 255 the texts are cut to.
const std::string longText(300, 'x');

class TextOverlayQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An assertion in SetUp ends the test before the body runs; firstBox shows what the window
        // reported when it failed.
        ASSERT_TRUE(gl.ok()) << firstBox(boxes);
        Image* picture = makeGlyphPicture({{'A', 2, 2, 10, 8}});
        ASSERT_NE(picture, nullptr) << "imageCreate gave no picture";
        // The font is loaded from a one-glyph picture, and only then built.
        overlay.loadFont(picture);
        overlay.buildFont();
        drawCalls.clear();
        switches.clear();
    }

    // Runs before the members are destroyed, so the font goes while its window and context still
    // exist.
    void TearDown() override { overlay.unloadFont(); }

    // A frame that queued one line before its flush.
    void queuedFrame()
    {
        // The queued line is what makes a flush count as a frame for the status. With debugVisible
        // left false, the line itself is not drawn.
        overlay.queueLine(0, 48, 1.0f, 1.0f, 0.0f, "row");
        overlay.flush();
    }

    // Counts only calls whose text matches exactly.
    int drawsOf(const std::string& text) const
    {
        int count = 0;
        for (const DrawCall& call : drawCalls)
            count += call.text == text ? 1 : 0;
        return count;
    }

    // Counts calls drawn in the status row, whatever their text.
    int statusDraws() const
    {
        int count = 0;
        for (const DrawCall& call : drawCalls)
            count += call.y == TextOverlay::statusY ? 1 : 0;
        return count;
    }

    // Declared first, so it is built before the window and records the window's failures. It is
    // destroyed last.
    MessageBoxRecorder boxes; // a failing window reports here instead of waiting for a click
    GLTestWindow gl;
    TextOverlay overlay;
};

TEST_F(TextOverlayQueueTest, StatusIsDrawnWhiteInTheBottomRowOnTheNext200FlushesThenNoMore)
{
    // The status is formatted once, here, into "Debug mode enabled".
    overlay.setStatus("Debug mode %s", "enabled");
    // 250 frames against a life of 200: the last 50 must draw no status.
    for (int frame = 0; frame < 250; ++frame)
        queuedFrame();

    EXPECT_EQ(drawsOf("Debug mode enabled"), 200);
    ASSERT_FALSE(drawCalls.empty());
    const DrawCall& first = drawCalls.front();
    EXPECT_EQ(first.text, "Debug mode enabled");
    EXPECT_EQ(first.x, 0);
    EXPECT_EQ(first.y, 464);
    EXPECT_EQ(first.r, 1.0f);
    EXPECT_EQ(first.g, 1.0f);
    EXPECT_EQ(first.b, 1.0f);
    EXPECT_EQ(overlay.statusLife, 0);
    EXPECT_STREQ(overlay.statusText, "Debug mode enabled") << "the text stays stored after its life";
}

// One case for StatusLifeTest: the second status text, the frames flushed before it is set, and
// the status draws expected afterwards.
struct StatusChange {
    const char* second;
    int flushesBefore;
    int drawsAfter; // status draws in the 300 queued frames after the second setStatus
};

class StatusLifeTest : public TextOverlayQueueTest, public ::testing::WithParamInterface<StatusChange> { };

// Trace for "first" after 50 flushes: the life is at 150, and setting the same text leaves it
// there, so 150 of the next 300 frames draw it. After 200 flushes the life is 0 and stays 0.
TEST_P(StatusLifeTest, OnlyAChangedTextRestartsTheLife)
{
    const StatusChange& change = GetParam();
    overlay.setStatus("first");
    for (int frame = 0; frame < change.flushesBefore; ++frame)
        queuedFrame();
    // Cleared so that only draws after the second setStatus are counted.
    drawCalls.clear();

    // Passed through "%s" so the case text is used as it stands.
    overlay.setStatus("%s", change.second);
    for (int frame = 0; frame < 300; ++frame)
        queuedFrame();
    EXPECT_EQ(statusDraws(), change.drawsAfter);
    EXPECT_EQ(drawsOf(change.second), change.drawsAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusLifeTest,
                         ::testing::Values(StatusChange{"first", 50, 150},  // keeps counting down
                                           StatusChange{"second", 50, 200}, // restarts at 200
                                           StatusChange{"First", 50, 200},  // the comparison is exact
                                           StatusChange{"first", 200, 0},   // an expired text stays expired
                                           StatusChange{"second", 200, 200}),
                         [](const testing::TestParamInfo<StatusChange>& info) {
                             // Builds names such as "FirstAfter50Flushes". The five cases give
                             // five distinct names because the comparison of names keeps case.
                             return std::string(info.param.second) + "After" +
                                    std::to_string(info.param.flushesBefore) + "Flushes";
                         });

// A flush with no queued line neither draws the status nor uses up its life.
TEST_F(TextOverlayQueueTest, FlushesOfEmptyFramesDrawNothingAndDoNotCount)
{
    overlay.setStatus("hello");
    for (int frame = 0; frame < 30; ++frame)
        overlay.flush();
    EXPECT_TRUE(drawCalls.empty());
    EXPECT_EQ(overlay.statusLife, 200);

    queuedFrame();
    EXPECT_EQ(drawsOf("hello"), 1);
    EXPECT_EQ(overlay.statusLife, 199);
}

// debugVisible starts false here, so this line is dropped unseen.
TEST_F(TextOverlayQueueTest, LinesQueuedWhileHiddenAreDiscardedSoTheToggleShowsOnlyLaterLines)
{
    overlay.queueLine(0, 48, 1.0f, 1.0f, 1.0f, "hidden");
    overlay.flush();
    EXPECT_TRUE(drawCalls.empty());
    EXPECT_EQ(overlay.lines, nullptr) << "the queue is emptied whether or not it was drawn";

    overlay.debugVisible = true;
    overlay.queueLine(0, 64, 1.0f, 1.0f, 1.0f, "shown");
    overlay.flush();
    ASSERT_EQ(drawCalls.size(), 1u);
    EXPECT_EQ(drawCalls[0].text, "shown");
}

// The status is drawn before the queued lines, and they follow in queue order. "first %02d" with 1
// becomes "first 01".
TEST_F(TextOverlayQueueTest, VisibleLinesAreDrawnAfterTheStatusInQueueOrderWithTheirColourAndPosition)
{
    overlay.debugVisible = true;
    overlay.setStatus("status");
    overlay.queueLine(0, 48, 1.0f, 1.0f, 0.0f, "first %02d", 1);
    overlay.queueLine(24, 16, 0.0f, 1.0f, 0.0f, "%s", "second");
    overlay.flush();

    ASSERT_EQ(drawCalls.size(), 3u);
    EXPECT_EQ(drawCalls[0].text, "status");
    EXPECT_EQ(drawCalls[1].text, "first 01");
    EXPECT_EQ(drawCalls[1].x, 0);
    EXPECT_EQ(drawCalls[1].y, 48);
    EXPECT_EQ(drawCalls[1].r, 1.0f);
    EXPECT_EQ(drawCalls[1].g, 1.0f);
    EXPECT_EQ(drawCalls[1].b, 0.0f);
    EXPECT_EQ(drawCalls[2].text, "second");
    EXPECT_EQ(drawCalls[2].x, 24);
    EXPECT_EQ(drawCalls[2].y, 16);
    EXPECT_EQ(drawCalls[2].r, 0.0f);
    EXPECT_EQ(drawCalls[2].b, 0.0f);
}

// Each text is formatted once, when it is stored. The result is never used as a format again, so
// "%d" and "%s%n" reach glCallLists unchanged.
TEST_F(TextOverlayQueueTest, StoredTextIsDrawnLiterally)
{
    overlay.debugVisible = true;
    overlay.setStatus("%s", "100%d");
    overlay.queueLine(0, 0, 1.0f, 1.0f, 1.0f, "%s", "%s%n");
    overlay.flush();
    ASSERT_EQ(drawCalls.size(), 2u);
    EXPECT_EQ(drawCalls[0].text, "100%d");
    EXPECT_EQ(drawCalls[1].text, "%s%n");
}

// A null format is the point of this test, not a mistake.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
TEST_F(TextOverlayQueueTest, ANoneFormatDoesNothingButQueueLineStillOpensTheFrame)
{
    const char* none = nullptr;
    overlay.setStatus("kept");
    // A null format leaves the earlier status text in place.
    overlay.setStatus(none);
    EXPECT_STREQ(overlay.statusText, "kept");

    // With a null format nothing is added, but the queue is still created. That counts the frame,
    // so the flush below draws the status.
    overlay.queueLine(0, 0, 1.0f, 1.0f, 1.0f, none);
    ASSERT_NE(overlay.lines, nullptr);
    EXPECT_EQ(overlay.lines->count, 0);
    overlay.flush();
    ASSERT_EQ(drawCalls.size(), 1u);
    EXPECT_EQ(drawCalls[0].text, "kept");

    drawCalls.clear();
    switches.clear();
    // print with a null format switches no state and draws nothing.
    overlay.print(0, 0, none);
    EXPECT_TRUE(drawCalls.empty());
    EXPECT_TRUE(switches.empty());
}
#pragma GCC diagnostic pop

TEST_F(TextOverlayQueueTest, TextsLongerThan255CharactersAreCutAt255)
{
    overlay.debugVisible = true;
    overlay.setStatus("%s", longText.c_str());
    EXPECT_EQ(std::string(overlay.statusText), longText.substr(0, 255));
    // The 300-character argument must stop at 255 inside statusText, leaving the following field
    // as it was.
    EXPECT_TRUE(overlay.debugVisible) << "the field after the status text is untouched";

    overlay.queueLine(0, 0, 1.0f, 1.0f, 1.0f, "%s%s", longText.c_str(), longText.c_str());
    ASSERT_NE(overlay.lines, nullptr);
    EXPECT_EQ(std::string(overlay.lines->head->item->text), longText.substr(0, 255));

    // The flush draws the status and the line, and print draws one more: three calls, each cut to
    // 255.
    overlay.flush();
    overlay.print(0, 0, "%s-%s", longText.c_str(), longText.c_str());
    ASSERT_EQ(drawCalls.size(), 3u);
    for (const DrawCall& call : drawCalls)
        EXPECT_EQ(call.text, longText.substr(0, 255));
}

TEST_F(TextOverlayQueueTest, PrintSwitchesCapabilitiesThroughTheCache)
{
    // An empty cache makes every first switch reach the driver.
    stateReset();
    overlay.print(0, 0, "A");
    const std::vector<Switch> firstPrint = {
        {false, GL_LIGHTING},  {false, GL_DEPTH_TEST}, {false, GL_BLEND},
        {true, GL_ALPHA_TEST}, {true, GL_TEXTURE_2D},  {false, GL_ALPHA_TEST},
    };
    EXPECT_EQ(switches, firstPrint);

    switches.clear();
    overlay.print(0, 16, "A");
    // The cache already holds lighting, depth test, blend and texture in their print state, so
    // only alpha test moves. print left it off, so it goes on again and then off.
    const std::vector<Switch> secondPrint = {{true, GL_ALPHA_TEST}, {false, GL_ALPHA_TEST}};
    EXPECT_EQ(switches, secondPrint) << "unchanged capabilities cost no GL call";
}

// An empty string can only log empty texts. Alpha testing is still switched on during print and
// left off afterwards.
TEST_F(TextOverlayQueueTest, AnEmptyTextDrawsNoGlyphsButStillSwitchesState)
{
    overlay.print(5, 5, "%s", "");
    for (const DrawCall& call : drawCalls)
        EXPECT_TRUE(call.text.empty());
    EXPECT_NE(std::find(switches.begin(), switches.end(), Switch{true, GL_ALPHA_TEST}), switches.end());
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
}

} // namespace
