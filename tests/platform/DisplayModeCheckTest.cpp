// A fullscreen window checks, once shown, that the display really is in the mode it asked
// for, and asks the windowed-mode question when it is not. The mode-setting call and the
// reading of the mode in force are wrapped (-Wl,--wrap) so that a real window on the real
// display meets a display that refuses or ignores the mode.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/GLWindow.h"
#include "process/MessageBoxRecorder.h"
#include "tests/support/GLTestWindow.h"

namespace {

// Read by the wrappers below. TearDown resets both, so one test's setting does not reach the next.
bool refuseModeSet = false;
bool reportOtherMode = false;

} // namespace

extern "C" {
int __real_SDL_SetWindowDisplayMode(SDL_Window* window, const SDL_DisplayMode* mode);
int __real_SDL_GetCurrentDisplayMode(int display, SDL_DisplayMode* mode);

int __wrap_SDL_SetWindowDisplayMode(SDL_Window* window, const SDL_DisplayMode* mode)
{
    // SDL_SetError returns -1, so the window sees the mode set fail. No mode is changed.
    if (refuseModeSet)
        return SDL_SetError("mode refused by the test");
    return __real_SDL_SetWindowDisplayMode(window, mode);
}

int __wrap_SDL_GetCurrentDisplayMode(int display, SDL_DisplayMode* mode)
{
    const int result = __real_SDL_GetCurrentDisplayMode(display, mode);
    // Only a successful read is altered. It then reports 800x600 in place of the mode that was
    // set, and keeps the other fields.
    if (reportOtherMode && result == 0) {
        mode->w = 800;
        mode->h = 600;
    }
    return result;
}
}

namespace {

// Compared exactly with the text of the first box.
const std::string question =
    "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?";

class DisplayModeCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fullscreen at 640x480 can only take on a display that has that mode.
        if (!desktopIs640x480())
            GTEST_SKIP() << "fullscreen at 640x480 needs a 640x480 desktop";
    }

    void TearDown() override
    {
        refuseModeSet = false;
        reportOtherMode = false;
        // A path that already killed the window leaves both null, so kill is not called twice.
        if (window.window != nullptr || window.context != nullptr)
            window.kill();
    }

    GLWindow window;
};

TEST_F(DisplayModeCheckTest, AModeThatTookAsksNothing)
{
    MessageBoxRecorder boxes(MessageBoxAnswer::No);
    ASSERT_TRUE(window.create("mode", 640, 480, 32, true));
    ASSERT_TRUE(window.show());
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(window.fullscreen);
    EXPECT_NE(SDL_GetWindowFlags(window.window) & SDL_WINDOW_FULLSCREEN, 0u);
}

TEST_F(DisplayModeCheckTest, ARefusedModeSetAnsweredYesGoesOnInAWindowOfTheWantedSize)
{
    refuseModeSet = true;
    MessageBoxRecorder boxes(MessageBoxAnswer::Yes);
    ASSERT_TRUE(window.create("mode", 640, 480, 32, true));
    // create alone asks nothing; the mode is set and checked only in show.
    EXPECT_TRUE(boxes.boxes.empty()); // the mode is changed, and checked, only once shown
    ASSERT_TRUE(window.show());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, question);
    EXPECT_EQ(boxes.boxes[0].caption, "ERROR");
    EXPECT_EQ(boxes.boxes[0].buttons, MessageBoxButtons::YesNo);
    // Answering Yes leaves fullscreen and goes on in a visible 640x480 window with a current
    // context.
    EXPECT_FALSE(window.fullscreen);
    EXPECT_EQ(SDL_GetWindowFlags(window.window) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_NE(SDL_GetWindowFlags(window.window) & SDL_WINDOW_SHOWN, 0u);
    EXPECT_EQ(window.width, 640);
    EXPECT_EQ(window.height, 480);
    EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr);
}

TEST_F(DisplayModeCheckTest, ARefusedModeSetAnsweredNoClosesTheProgram)
{
    refuseModeSet = true;
    MessageBoxRecorder boxes(MessageBoxAnswer::No);
    ASSERT_TRUE(window.create("mode", 640, 480, 32, true));
    // Answering No makes show fail, and a second box, with the Stop icon, says the program will
    // close.
    EXPECT_FALSE(window.show());
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text, question);
    EXPECT_EQ(boxes.boxes[1].text, "Program Will Now Close.");
    EXPECT_EQ(boxes.boxes[1].icon, MessageBoxIcon::Stop);
    EXPECT_EQ(window.window, nullptr); // killed
    EXPECT_EQ(window.context, nullptr);
}

TEST_F(DisplayModeCheckTest, ADisplayLeftInAnotherModeAsksTheQuestion)
{
    // Here the mode set succeeds, but the mode read back differs, and that alone asks the
    // question.
    reportOtherMode = true;
    MessageBoxRecorder boxes(MessageBoxAnswer::Yes);
    ASSERT_TRUE(window.create("mode", 640, 480, 32, true));
    ASSERT_TRUE(window.show());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, question);
    EXPECT_FALSE(window.fullscreen);
}

TEST_F(DisplayModeCheckTest, DesktopFullscreenChangesNoModeAndChecksNone)
{
    reportOtherMode = true;
    refuseModeSet = true;
    MessageBoxRecorder boxes(MessageBoxAnswer::No);
    // A window made for desktop fullscreen never sets or reads a mode, so neither armed failure
    // shows.
    GLWindow desktop(true);
    const bool shown = desktop.create("mode", 320, 200, 32, true) && desktop.show();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(desktop.fullscreen);
    if (shown) {
        // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so comparing the
        // masked flags with the whole value checks both bits.
        EXPECT_EQ((SDL_GetWindowFlags(desktop.window) & SDL_WINDOW_FULLSCREEN_DESKTOP),
                  static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
    }
    desktop.kill();
}

} // namespace
