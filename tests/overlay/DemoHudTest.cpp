// The HUD end to end: a Demo in a real window, keys pressed as real SDL events, the finished
// frames read back before their swap and compared with the glyphs of the embedded font.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/Demo.h"
#include "image/Image.h"
#include "platform/GLStateCache.h"
#include "platform/GLWindow.h"
#include "process/MessageBoxRecorder.h"
#include "process/ProcessHooks.h"
#include "tests/overlay/OverlayFrame.h"
#include "tests/support/SdlEvents.h"

namespace {

constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};
constexpr Rgb yellow{255, 255, 0};
constexpr Rgb green{0, 255, 0};
constexpr Rgb blue{40, 60, 200};
constexpr Rgb red{200, 40, 40};

constexpr std::int64_t clockAtStart = 1'000'000;
std::int64_t clockMs = clockAtStart;
std::int64_t readClock()
{
    return clockMs;
}

struct Rect {
    int x0;
    int y0;
    int x1;
    int y1;
};

// A scene that fills one rectangle of overlay space, clear of the HUD's corner and bottom row;
// the first scene of a frame clears the screen.
class PanelScene : public Scene {
public:
    PanelScene(const char* sceneName, Rgb colour, Rect rect, bool clears)
        : sceneName(sceneName)
        , colour(colour)
        , rect(rect)
        , clears(clears)
    {
    }

    std::int32_t init(std::int32_t) override
    {
        std::strncpy(name, sceneName, sizeof name - 1);
        return 1;
    }

    std::int32_t render(std::int32_t) override
    {
        if (clears) {
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        stateDisable(GL_TEXTURE_2D);
        stateDisable(GL_LIGHTING);
        stateDisable(GL_BLEND);
        stateDisable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0, 640, 480, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glColor3ub(colour.r, colour.g, colour.b);
        glRecti(rect.x0, rect.y0, rect.x1, rect.y1);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        return 1;
    }

    void release() override { }

    void paint(Frame& frame) const { frame.fillRect(rect.x0, rect.y0, rect.x1, rect.y1, colour); }

    const char* sceneName;
    Rgb colour;
    Rect rect;
    bool clears;
};

// One HUD row as the three strings the overlay lays over each other.
struct Layers {
    int y;
    const char* white;
    const char* yellow;
    const char* green;
};

// The overlay frees its font picture when the show ends: the test keeps a copy.
struct MaskCopy {
    std::vector<std::uint32_t> pixels;
    Image image;

    void take(const Image* font)
    {
        if (font == nullptr)
            return;
        pixels.assign(font->pixels, font->pixels + static_cast<std::size_t>(font->width) * font->height);
        image = {font->width, font->height, font->bitsPerPixel, font->bytesPerRow, pixels.data()};
    }
    bool empty() const { return pixels.empty(); }
};

const char* const sceneSeparators = "    |                    |       |       |       |";
const char* const sceneMarks = "#  :                                              ";

class DemoHudTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        clockMs = clockAtStart;
        hooks.hooks().clock = {readClock, 1000};
    }

    ProcessHooksGuard hooks;

    // The frame the scenes alone leave: black with each active scene's panel.
    Frame sceneBackground(std::initializer_list<const PanelScene*> active) const
    {
        Frame frame(640, 480, black);
        for (const PanelScene* scene : active)
            scene->paint(frame);
        return frame;
    }

    static void drawLayers(ExpectedOverlay& expected, const Image& mask, const Layers& row)
    {
        expected.draw(mask, {0, row.y, white, row.white});
        expected.draw(mask, {0, row.y, yellow, row.yellow});
        expected.draw(mask, {0, row.y, green, row.green});
    }

    static void expectFrame(const ExpectedOverlay& expected, const Frame& frame, const char* what)
    {
        const std::vector<std::string> differences = expected.differences(frame);
        EXPECT_TRUE(differences.empty()) << what << ": " << differences.size() << "+ pixels differ, first "
                                         << (differences.empty() ? "" : differences.front());
    }

    void endShow() { clockMs = clockAtStart + 200'000; }
    // A show whose keys went unheard ends instead of running on.
    void endShowAfter(int frames)
    {
        if (++framesSeen >= frames)
            endShow();
    }

    int framesSeen = 0;

    PanelScene alpha{"Alpha", blue, {360, 120, 620, 300}, true};
    PanelScene beta{"Beta", red, {400, 320, 600, 440}, false};
};

TEST_F(DemoHudTest, F12ShowsTheStatusThenTheTablesWithOneRowPerActiveSceneAndHidesThemAgain)
{
    Demo demo("t", 640, 480, 32, false);
    ASSERT_NE(demo.window, nullptr);
    demo.addScene(&alpha, 0, 100'000);
    demo.addScene(&beta, 30'000, 100'000);

    enum class Step { DebugOff, WaitEnabled, WaitLock, WaitDisabled, Ending };
    Step step = Step::DebugOff;
    std::vector<Frame> seen; // debug off, enabled, disabled
    MaskCopy font;
    bool windowIs640x480 = true;

    hooks.hooks().swapObserver = [&] {
        endShowAfter(500);
        windowIs640x480 = windowIs640x480 && demo.window->width == 640 && demo.window->height == 480;
        switch (step) {
        case Step::DebugOff:
            seen.push_back(readBackBuffer(640, 480));
            pushKeyDown(SDLK_F12);
            clockMs = clockAtStart + 65'042; // both scenes active from the next frame on
            step = Step::WaitEnabled;
            break;
        case Step::WaitEnabled:
            if (!demo.overlay.debugVisible)
                break;
            seen.push_back(readBackBuffer(640, 480));
            font.take(demo.overlay.font);
            pushKeyUp(SDLK_F12);
            step = Step::WaitLock;
            break;
        case Step::WaitLock:
            if (demo.debugKeyLock > 0)
                break;
            pushKeyDown(SDLK_F12);
            step = Step::WaitDisabled;
            break;
        case Step::WaitDisabled:
            if (demo.overlay.debugVisible)
                break;
            seen.push_back(readBackBuffer(640, 480));
            pushKeyUp(SDLK_F12);
            endShow();
            step = Step::Ending;
            break;
        case Step::Ending:
            break;
        }
    };
    EXPECT_EQ(demo.run(0), 0);
    ASSERT_EQ(seen.size(), 3u);
    ASSERT_FALSE(font.empty()) << "the font picture did not load";
    ASSERT_TRUE(windowIs640x480);
    const Image* mask = &font.image;

    // Debug off and no status yet: the scenes alone.
    const std::vector<std::string> quiet = ExpectedOverlay(sceneBackground({&alpha})).differences(seen[0]);
    EXPECT_TRUE(quiet.empty()) << quiet.front();

    // The status, then the rows of the toggle's pass and of this pass (identical, the clock
    // stood still), then the tables.
    ExpectedOverlay enabled(sceneBackground({&alpha, &beta}));
    enabled.draw(*mask, {0, 464, white, "Debug mode enabled"});
    const Layers rows[] = {
        {48, " 01  Alpha                      0  100000   65042 ", sceneSeparators, sceneMarks},
        {64, " 02  Beta                   30000  100000   35042 ", sceneSeparators, sceneMarks},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const Layers& row : rows)
            drawLayers(enabled, *mask, row);
    }
    drawLayers(enabled, *mask,
               {32, "", "   --    -----------------     ---   -----     ---",
                "num  name                 start   end     count"});
    enabled.draw(*mask, {0, 80, yellow, "--------------------------------------------------"});
    drawLayers(enabled, *mask,
               {0, "", "-    ----   -----        -----   -----------------",
                " time    ms.     ms.total     fps               "});
    // A new frame-rate window opened on this frame: it reads 0.00.
    drawLayers(enabled, *mask, {16, "00:01:05      42        65042 0.00", "        |       |            |     ", ""});
    expectFrame(enabled, seen[1], "debug mode enabled");
    EXPECT_TRUE(regionHasColour(seen[1], 0, 464, 216, 480, white));
    EXPECT_TRUE(regionHasColour(seen[1], 0, 48, 600, 80, yellow));
    EXPECT_TRUE(regionHasColour(seen[1], 0, 48, 600, 80, green));

    if (const char* capture = std::getenv("DAWN_HUD_CAPTURE")) {
        EXPECT_TRUE(writePpm(seen[1], capture));
    }

    // Hidden again: the tables are gone, the new status stays.
    ExpectedOverlay disabled(sceneBackground({&alpha, &beta}));
    disabled.draw(*mask, {0, 464, white, "Debug mode disabled"});
    expectFrame(disabled, seen[2], "debug mode disabled");

    demo.shutdown();
}

TEST_F(DemoHudTest, F11AnnouncesTheNewModeInTheNewWindow)
{
    // On a screen without a 640x480 mode the window offers windowed mode; take it.
    MessageBoxRecorder boxes(MessageBoxAnswer::Yes);
    Demo demo("t", 640, 480, 32, true);
    ASSERT_NE(demo.window, nullptr) << firstBox(boxes);
    const bool startedFullscreen = demo.window->fullscreen;
    demo.addScene(&alpha, 0, 100'000);

    bool pressed = false;
    bool switched = false;
    Frame after;
    MaskCopy font;
    int width = 0;
    int height = 0;
    hooks.hooks().swapObserver = [&] {
        endShowAfter(500);
        if (!pressed) {
            pushKeyDown(SDLK_F11);
            pressed = true;
        } else if (demo.modeKeyLock > 0 && !switched) {
            // The first frame in the new window.
            switched = true;
            width = demo.window->width;
            height = demo.window->height;
            after = readBackBuffer(640, 480);
            font.take(demo.overlay.font);
            pushKeyUp(SDLK_F11);
            endShow();
        }
    };
    EXPECT_EQ(demo.run(0), 0);
    ASSERT_TRUE(switched);
    ASSERT_FALSE(font.empty());
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 480);

    const char* expectedStatus = startedFullscreen ? "Switching to windowed mode" : "Switching to fullscreen mode";
    EXPECT_STREQ(demo.overlay.statusText, expectedStatus);
    ExpectedOverlay expected(sceneBackground({&alpha}));
    expected.draw(font.image, {0, 464, white, expectedStatus});
    expectFrame(expected, after, expectedStatus);

    demo.shutdown();
}

} // namespace
