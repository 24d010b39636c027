// How frames reach the window: the engine's offscreen frame at its own size, scaled and
// letterboxed into the window, multisampled and resolved, or drawn straight into the window;
// in real windows on the real driver, read back in the swap observer and from the window.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "engine/Demo.h"
#include "engine/FramePresenter.h"
#include "engine/Timer.h"
#include "platform/FramebufferFunctions.h"
#include "platform/GLWindow.h"
#include "process/ProcessHooks.h"
#include "tests/support/GLTestWindow.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/VirtualScreen.h"

namespace {

using Pixel = std::array<int, 3>;

// Clears to a colour and draws a white triangle whose long edge runs across the frame
// diagonally, so that a multisampled frame shows blended pixels along it.
class PaintScene : public Scene {
public:
    std::int32_t init(std::int32_t) override
    {
        name[0] = 'P';
        return 1;
    }

    std::int32_t render(std::int32_t) override
    {
        glClearColor(0.0f, 0.4f, 0.8f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0, 1, 0, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glColor3f(1.0f, 1.0f, 1.0f);
        glBegin(GL_TRIANGLES);
        glVertex2f(0.0f, 0.0f);
        glVertex2f(0.97f, 0.31f);
        glVertex2f(0.0f, 0.31f);
        glEnd();
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        return 1;
    }

    void release() override { }
};

const Pixel sceneColour = {0, 102, 204};
const Pixel black = {0, 0, 0};

Pixel readPixel(int x, int y)
{
    std::uint8_t rgb[3] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

bool near(const Pixel& a, const Pixel& b)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 2)
            return false;
    return true;
}

// What the swap observer found, for one frame.
struct SeenFrame {
    GLint readFramebuffer = -1;
    GLint viewport[4] = {};
    Pixel frameCentre{};
    Pixel windowCentre{};
    Pixel windowCorner{};
    int blendedEdgePixels = 0; // neither the scene's colour nor white, along the diagonal
    GLenum error = GL_NO_ERROR;
};

std::int64_t clockMs = 0;
std::int64_t readClock()
{
    return clockMs;
}

class FramePresentationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        clockMs = 0;
        hooks.hooks().clock = {readClock, 1000};
    }

    // Plays frames of the paint scene, one per millisecond of show time, reading each in
    // the observer: first the frame (the read framebuffer as the engine left it), then the
    // window's back buffer. afterRun sees the window still open, showing the last frame.
    std::vector<SeenFrame> play(Demo& demo, int frames, std::function<void(int)> beforeFrame = {},
                                std::function<void()> afterRun = {})
    {
        PaintScene scene;
        demo.addScene(&scene, 0, frames);
        std::vector<SeenFrame> seen;
        hooks.hooks().swapObserver = [&] {
            const FramebufferFunctions gl = loadFramebufferFunctions();
            SeenFrame frame;
            glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &frame.readFramebuffer);
            glGetIntegerv(GL_VIEWPORT, frame.viewport);
            frame.frameCentre = readPixel(frame.viewport[2] / 2, frame.viewport[3] * 3 / 4);
            const int edgeEnd = frame.viewport[2] * 97 / 100;
            for (int x = 0; x < edgeEnd; ++x) {
                // The edge runs from (0, 0) to (0.97, 0.31) of the frame.
                const double across = static_cast<double>(x) / frame.viewport[2];
                const int y = static_cast<int>(across * 0.31 / 0.97 * frame.viewport[3]);
                const Pixel p = readPixel(x, y);
                if (!near(p, sceneColour) && !near(p, {255, 255, 255}))
                    ++frame.blendedEdgePixels;
            }
            gl.bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
            glReadBuffer(GL_BACK);
            frame.windowCentre = readPixel(demo.window->width / 2, demo.window->height * 3 / 4);
            frame.windowCorner = readPixel(2, demo.window->height - 3);
            gl.bindFramebuffer(GL_READ_FRAMEBUFFER, frame.readFramebuffer);
            frame.error = glGetError();
            seen.push_back(frame);
            if (beforeFrame)
                beforeFrame(static_cast<int>(seen.size()));
            clockMs += 1;
        };
        EXPECT_EQ(demo.run(0), 0);
        hooks.hooks().swapObserver = {};
        if (afterRun)
            afterRun();
        demo.shutdown();
        return seen;
    }

    ProcessHooksGuard hooks;
};

DemoSettings withFrame(FrameSettings frame)
{
    DemoSettings settings;
    settings.frame = frame;
    return settings;
}

TEST(FrameGeometry, FitsTheLargestFourByThreeBox)
{
    struct Case {
        int windowWidth, windowHeight, width, height;
    };
    const Case cases[] = {
        {640, 480, 640, 480}, {1920, 1080, 1440, 1080}, {1280, 1024, 1280, 960}, {800, 480, 640, 480}, {1, 1, 1, 1},
        {0, 0, 1, 1},         {3840, 2160, 2880, 2160},
    };
    for (const Case& c : cases) {
        int width = 0;
        int height = 0;
        fitFourByThree(c.windowWidth, c.windowHeight, width, height);
        EXPECT_EQ(width, c.width) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(height, c.height) << c.windowWidth << "x" << c.windowHeight;
    }
}

TEST(FrameGeometry, PlacesTheFrameCentredAtItsAspect)
{
    struct Case {
        int frameWidth, frameHeight, windowWidth, windowHeight;
        FramePlacement place;
    };
    const Case cases[] = {
        {640, 480, 640, 480, {0, 0, 640, 480}},         // the window's own size: unscaled
        {1440, 1080, 1920, 1080, {240, 0, 1440, 1080}}, // letterboxed at full resolution
        {1920, 1080, 640, 480, {0, 60, 640, 360}},      // larger than the window: scaled down
        {320, 240, 1280, 960, {0, 0, 1280, 960}},       // smaller: scaled up
        {1000, 500, 640, 480, {0, 80, 640, 320}},
        {300, 600, 640, 480, {200, 0, 240, 480}}, // taller than the window
    };
    for (const Case& c : cases) {
        const FramePlacement place = placeFrame(c.frameWidth, c.frameHeight, c.windowWidth, c.windowHeight);
        EXPECT_EQ(place.x, c.place.x) << c.frameWidth << "x" << c.frameHeight << " in " << c.windowWidth;
        EXPECT_EQ(place.y, c.place.y) << c.frameWidth << "x" << c.frameHeight << " in " << c.windowWidth;
        EXPECT_EQ(place.width, c.place.width) << c.frameWidth << "x" << c.frameHeight << " in " << c.windowWidth;
        EXPECT_EQ(place.height, c.place.height) << c.frameWidth << "x" << c.frameHeight << " in " << c.windowWidth;
    }
}

TEST_F(FramePresentationTest, TheObserverReadsTheFrameAtItsOwnSizeAndTheWindowShowsItScaledBetweenBars)
{
    Demo demo("frame", 640, 480, 32, false, withFrame({1000, 500, false, 0}));
    const std::vector<SeenFrame> seen = play(demo, 3);
    ASSERT_EQ(seen.size(), 3u);
    for (const SeenFrame& frame : seen) {
        EXPECT_NE(frame.readFramebuffer, 0);
        EXPECT_EQ(frame.viewport[2], 1000);
        EXPECT_EQ(frame.viewport[3], 500);
        EXPECT_TRUE(near(frame.frameCentre, sceneColour));
        EXPECT_TRUE(near(frame.windowCentre, sceneColour));
        EXPECT_EQ(frame.windowCorner, black); // the bar above the 640x320 picture
        EXPECT_EQ(frame.error, static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(FramePresentationTest, FourByThreeInAWideWindowLeavesBlackBarsAtTheSides)
{
    FrameSettings frame;
    frame.fitFourByThree = true;
    Demo demo("frame", 640, 360, 32, false, withFrame(frame));
    const std::vector<SeenFrame> seen = play(demo, 2);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().viewport[2], 480);
    EXPECT_EQ(seen.back().viewport[3], 360);
    EXPECT_TRUE(near(seen.back().windowCentre, sceneColour));
    EXPECT_EQ(seen.back().windowCorner, black);
    EXPECT_EQ(seen.back().error, static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FramePresentationTest, MultisamplingBlendsEdgesAndTheResolvedFrameIsReadable)
{
    Demo plain("frame", 640, 480, 32, false);
    const std::vector<SeenFrame> single = play(plain, 2);
    ASSERT_FALSE(single.empty());
    EXPECT_EQ(single.back().blendedEdgePixels, 0);

    Demo smooth("frame", 640, 480, 32, false, withFrame({0, 0, false, 4}));
    const std::vector<SeenFrame> multi = play(smooth, 2);
    ASSERT_FALSE(multi.empty());
    EXPECT_GT(multi.back().blendedEdgePixels, 50);
    EXPECT_TRUE(near(multi.back().windowCentre, sceneColour));
    EXPECT_EQ(multi.back().error, static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FramePresentationTest, ForcedDirectPathDrawsIntoTheWindowsBackBuffer)
{
    FrameSettings direct;
    direct.path = PresentationPath::Direct;
    Demo demo("frame", 640, 480, 32, false, withFrame(direct));
    const std::vector<SeenFrame> seen = play(demo, 2);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().readFramebuffer, 0);
    EXPECT_TRUE(near(seen.back().frameCentre, sceneColour));
    EXPECT_EQ(seen.back().error, static_cast<GLenum>(GL_NO_ERROR));
}

// Mesa's software renderer does not promise that the back buffer keeps the last frame, so
// the engine's own frame stays in use once the first swaps have been watched.
TEST_F(FramePresentationTest, OnTheSoftwareRendererFramesStayOffscreen)
{
    Demo demo("frame", 640, 480, 32, false);
    bool offscreenAtEnd = false;
    std::vector<SeenFrame> seen = play(demo, 8, [&](int) { offscreenAtEnd = demo.presenter.offscreen(); });
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_TRUE(offscreenAtEnd);
    EXPECT_NE(seen.back().readFramebuffer, 0);
}

TEST_F(FramePresentationTest, TheFrameFollowsTheWindowsSize)
{
    Demo demo("frame", 640, 480, 32, false);
    SDL_Window* window = demo.window->window;
    const std::vector<SeenFrame> seen = play(demo, 40, [&](int frame) {
        if (frame == 2)
            SDL_SetWindowSize(window, 800, 600);
    });
    ASSERT_EQ(seen.size(), 40u);
    EXPECT_EQ(seen.front().viewport[2], 640);
    // The window manager may take a few frames to apply the new size.
    EXPECT_EQ(seen.back().viewport[2], 800);
    EXPECT_EQ(seen.back().viewport[3], 600);
    EXPECT_TRUE(near(seen.back().windowCentre, sceneColour));
    EXPECT_EQ(seen.back().error, static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FramePresentationTest, ModeSwitchRebuildsTheFrameInTheNewWindow)
{
    if (!desktopIs640x480())
        GTEST_SKIP() << "fullscreen needs a 640x480 desktop";
    Demo demo("frame", 640, 480, 32, false);
    bool switched = false;
    bool offscreenAfter = false;
    std::vector<SeenFrame> seen = play(demo, 60, [&](int frame) {
        if (frame == 2)
            pushKeyDown(SDLK_F11);
        if (demo.window->fullscreen) {
            switched = true;
            offscreenAfter = demo.presenter.offscreen();
        }
    });
    EXPECT_TRUE(switched);
    EXPECT_TRUE(offscreenAfter);
    ASSERT_FALSE(seen.empty());
    EXPECT_NE(seen.back().readFramebuffer, 0);
    EXPECT_TRUE(near(seen.back().windowCentre, sceneColour));
    EXPECT_EQ(seen.back().error, static_cast<GLenum>(GL_NO_ERROR));
}

// What a 1920x1080 screen shows of the paint scene in the desktop's own mode: the 4:3
// picture at full resolution in the middle, black bars at the sides. Waits briefly for the
// last frame to reach the screen through the server.
void expectPictureBetweenBars(const VirtualScreen& screen)
{
    std::vector<std::array<std::uint8_t, 3>> shown;
    const auto at = [&](int x, int y) {
        const auto& p = shown[static_cast<std::size_t>(y) * screen.width + x];
        return Pixel{p[0], p[1], p[2]};
    };
    const std::uint32_t end = SDL_GetTicks() + 2000;
    do
        shown = screen.grab();
    while (shown.size() == 1920u * 1080u && !near(at(960, 270), sceneColour) && SDL_GetTicks() < end);
    ASSERT_EQ(shown.size(), 1920u * 1080u);

    // (x, y) from the top left of the screen; the white triangle sits low on the left.
    struct Case {
        int x, y;
        bool picture;
    };
    const Case cases[] = {
        {0, 0, false},      {239, 270, false},  {120, 1079, false},  // left bar
        {1680, 270, false}, {1919, 0, false},   {1800, 1079, false}, // right bar
        {240, 270, true},   {960, 270, true},   {1679, 270, true},   // the picture's full width
        {960, 0, true},     {1600, 1079, true}, {1679, 1079, true},  // and its full height
    };
    for (const Case& c : cases) {
        const Pixel p = at(c.x, c.y);
        if (c.picture)
            EXPECT_TRUE(near(p, sceneColour)) << c.x << "," << c.y << ": " << p[0] << " " << p[1] << " " << p[2];
        else
            EXPECT_EQ(p, black) << c.x << "," << c.y;
    }
}

DemoSettings desktopSettings()
{
    DemoSettings settings;
    settings.desktopFullscreen = true;
    settings.frame.fitFourByThree = true;
    return settings;
}

// The desktop's own mode on a bare X server, where no window manager makes a window
// fullscreen: the window must cover the screen by itself.
TEST_F(FramePresentationTest, DesktopFullscreenCoversABareScreenWithThePictureBetweenBlackBars)
{
    VirtualScreen screen(1920, 1080);
    if (!screen.ok())
        GTEST_SKIP() << "needs Xvfb";
    Demo demo("desktop", 640, 480, 32, true, desktopSettings());
    ASSERT_NE(demo.window, nullptr);
    const std::vector<SeenFrame> seen = play(demo, 3, {}, [&] { expectPictureBetweenBars(screen); });
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().viewport[2], 1440);
    EXPECT_EQ(seen.back().viewport[3], 1080);
}

// F11 leaves the desktop's mode for a window of the size the show was started with, and the
// next F11 covers the screen again.
TEST_F(FramePresentationTest, FromTheDesktopsModeF11GoesToTheStartingWindowSizeAndBack)
{
    VirtualScreen screen(1920, 1080);
    if (!screen.ok())
        GTEST_SKIP() << "needs Xvfb";
    Demo demo("desktop", 800, 600, 32, true, desktopSettings());
    ASSERT_NE(demo.window, nullptr);
    int windowedWidth = 0;
    int windowedHeight = 0;
    const int backAt = 2 + Demo::keyLockPasses + 5;
    const std::vector<SeenFrame> seen = play(
        demo, backAt + 5,
        [&](int frame) {
            if (frame == 2 || frame == backAt)
                pushKeyDown(SDLK_F11);
            if (frame == 3 || frame == backAt + 1)
                pushKeyUp(SDLK_F11);
            if (!demo.window->fullscreen) {
                windowedWidth = demo.window->width;
                windowedHeight = demo.window->height;
            }
        },
        [&] {
            EXPECT_TRUE(demo.window->fullscreen);
            expectPictureBetweenBars(screen);
        });
    EXPECT_EQ(windowedWidth, 800);
    EXPECT_EQ(windowedHeight, 600);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().viewport[2], 1440);
    EXPECT_EQ(seen.back().viewport[3], 1080);
}

} // namespace
