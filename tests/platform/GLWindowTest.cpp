/*
 * Exercises GLWindow from construction to kill. Constructing a window makes it the current one.
 * create lists it in windowList and opens a hidden SDL window with a current GL context, and show
 * makes it visible and sets the initial GL state and projection. Failures are reported as message
 * boxes, which MessageBoxRecorder captures and answers. Windows are made on the heap and ended by
 * kill and then delete.
 */
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/GLWindow.h"
#include "process/MessageBoxRecorder.h"
#include "process/ProcessHooks.h"
#include "tests/support/GLTestWindow.h"

namespace {

// Walks windowList and compares addresses only, so it can still be asked about a deleted window.
bool listed(const GLWindow* window)
{
    for (auto* node = windowList.head; node != nullptr; node = node->next) {
        if (node->item == window)
            return true;
    }
    return false;
}

// kill must come before delete. It closes the window and takes it off windowList.
void destroy(GLWindow* window)
{
    window->kill();
    delete window;
}

TEST(GLWindow, CreateOpensAHiddenWindowWithItsContextCurrent)
{
    MessageBoxRecorder boxes;
    auto* window = new GLWindow;
    // The constructor alone makes the window current, before any create.
    EXPECT_EQ(currentWindow, window);
    ASSERT_TRUE(window->create("dawnSequence window", 640, 480, 32, false));
    EXPECT_TRUE(listed(window));
    EXPECT_EQ(window->width, 640);
    EXPECT_EQ(window->height, 480);
    EXPECT_STREQ(window->title, "dawnSequence window");
    EXPECT_FALSE(window->fullscreen);
    // create leaves the window hidden until show.
    EXPECT_EQ(SDL_GetWindowFlags(window->window) & SDL_WINDOW_SHOWN, 0u);
    EXPECT_EQ(SDL_GL_GetCurrentWindow(), window->window);

    int doubleBuffered = 0;
    int depthBits = 0;
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffered);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits);
    EXPECT_EQ(doubleBuffered, 1);
    EXPECT_GE(depthBits, 16);

    destroy(window);
    EXPECT_FALSE(listed(window));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(GLWindow, ShowSetsTheInitialStateAndProjection)
{
    auto* window = new GLWindow;
    ASSERT_TRUE(window->create("t", 640, 480, 32, false));
    ASSERT_TRUE(window->show());
    EXPECT_NE(SDL_GetWindowFlags(window->window) & SDL_WINDOW_SHOWN, 0u);

    // Capabilities that show switches on.
    for (GLenum capability : {GL_TEXTURE_2D, GL_DEPTH_TEST, GL_COLOR_MATERIAL, GL_BLEND})
        EXPECT_TRUE(glIsEnabled(capability)) << capability;
    GLint value = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    EXPECT_EQ(value, GL_LEQUAL);
    glGetIntegerv(GL_BLEND_SRC, &value);
    EXPECT_EQ(value, GL_SRC_ALPHA);
    glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(value, GL_ONE);
    glGetIntegerv(GL_MATRIX_MODE, &value);
    EXPECT_EQ(value, GL_MODELVIEW);

    // A 45-degree perspective with the window's aspect, near plane 0.1 and far plane 90.
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // f is the cotangent of half the 45-degree field, about 2.4142. projection[0] is f divided by
    // the aspect 640/480, about 1.8107, and projection[10] is -(90 + 0.1)/(90 - 0.1), about
    // -1.0022.
    const float f = 1.0f / std::tan(22.5f * 3.14159265f / 180.0f);
    EXPECT_NEAR(projection[5], f, 1e-4);
    EXPECT_NEAR(projection[0], f * 480.0f / 640.0f, 1e-4);
    EXPECT_NEAR(projection[10], -(90.0f + 0.1f) / (90.0f - 0.1f), 1e-4);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    destroy(window);
}

TEST(GLWindow, TitleKeepsAtMost255Characters)
{
    const std::string longTitle(300, 'x');
    auto* window = new GLWindow;
    ASSERT_TRUE(window->create(longTitle.c_str(), 320, 240, 32, false));
    // A 300-character title keeps its first 255.
    EXPECT_EQ(std::string(window->title), std::string(255, 'x'));
    destroy(window);
}

TEST(GLWindow, FullscreenUsesTheDisplayModeWhenItExists)
{
    // Fullscreen at 640x480 needs that mode on the display.
    if (!desktopIs640x480())
        GTEST_SKIP() << "needs a 640x480 display, as the test command's virtual one is";

    MessageBoxRecorder boxes;
    auto* window = new GLWindow;
    const bool created = window->create("t", 640, 480, 32, true);
    ASSERT_TRUE(created) << (boxes.boxes.empty() ? SDL_GetError() : boxes.boxes.back().text);
    EXPECT_TRUE(window->fullscreen);
    EXPECT_NE(SDL_GetWindowFlags(window->window) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_TRUE(boxes.boxes.empty());
    destroy(window);
}

TEST(GLWindow, RefusedFullscreenAcceptedAsWindowedKeepsTheSize)
{
    MessageBoxRecorder boxes(MessageBoxAnswer::Yes);
    auto* window = new GLWindow;
    // A size the screen holds as a window, but no display mode of the test display.
    ASSERT_TRUE(window->create("t", 600, 400, 32, true));
    EXPECT_FALSE(window->fullscreen);
    EXPECT_EQ(window->width, 600);
    EXPECT_EQ(window->height, 400);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text,
              "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?");
    EXPECT_EQ(boxes.boxes[0].caption, "ERROR");
    EXPECT_EQ(boxes.boxes[0].buttons, MessageBoxButtons::YesNo);
    EXPECT_EQ(boxes.boxes[0].icon, MessageBoxIcon::Exclamation);
    destroy(window);
    // A windowed kill reports nothing, so the count stays at one.
    EXPECT_EQ(boxes.boxes.size(), 1u); // a windowed kill reports nothing
}

TEST(GLWindow, RefusedFullscreenDeclinedClosesWithoutKill)
{
    MessageBoxRecorder boxes(MessageBoxAnswer::No);
    auto* window = new GLWindow;
    // Answering No fails create with a second, Stop box.
    EXPECT_FALSE(window->create("t", 720, 400, 32, true));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, "Program Will Now Close.");
    EXPECT_EQ(boxes.boxes[1].caption, "ERROR");
    EXPECT_EQ(boxes.boxes[1].icon, MessageBoxIcon::Stop);
    EXPECT_EQ(window->window, nullptr);
    // This path returns without a kill, so the window stays listed until destroy.
    EXPECT_TRUE(listed(window)); // no kill on this path
    destroy(window);
}

// Runs create with one environment variable changed for the call.
bool createWithEnvironment(GLWindow* window, const char* name, const char* value)
{
    // The value is copied first, because setenv and unsetenv may invalidate the pointer getenv
    // returned.
    const char* saved = std::getenv(name);
    const std::string savedValue = saved != nullptr ? saved : "";
    if (value != nullptr)
        setenv(name, value, 1);
    else
        unsetenv(name);
    const bool created = window->create("t", 640, 480, 32, false);
    // A variable that was absent before is unset again rather than set to an empty string.
    if (saved != nullptr)
        setenv(name, savedValue.c_str(), 1);
    else
        unsetenv(name);
    return created;
}

TEST(GLWindow, WithoutADisplayTheShowDoesNotPlayWhereNobodySeesIt)
{
    // A Wayland display could still open the window without DISPLAY.
    if (std::getenv("WAYLAND_DISPLAY") != nullptr)
        GTEST_SKIP() << "a Wayland display would still answer";
    MessageBoxRecorder boxes;
    auto* window = new GLWindow;
    EXPECT_FALSE(createWithEnvironment(window, "DISPLAY", nullptr));
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_EQ(boxes.boxes[0].text, "Failed To Register The Window Class.");
    destroy(window);
}

TEST(GLWindow, NoVideoDriverFailsToRegisterTheWindowClass)
{
    MessageBoxRecorder boxes;
    auto* window = new GLWindow;
    // An unknown SDL_VIDEODRIVER fails create with one box.
    EXPECT_FALSE(createWithEnvironment(window, "SDL_VIDEODRIVER", "no-such-driver"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Failed To Register The Window Class.");
    EXPECT_EQ(boxes.boxes[0].caption, "ERROR");

    // Killing a window whose class was never registered reports it and goes on.
    destroy(window);
    // Killing the failed window adds a SHUTDOWN ERROR box with the Information icon, and still
    // removes it from the list.
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, "Could Not Unregister Class.");
    EXPECT_EQ(boxes.boxes[1].caption, "SHUTDOWN ERROR");
    EXPECT_EQ(boxes.boxes[1].icon, MessageBoxIcon::Information);
    EXPECT_FALSE(listed(window));
}

TEST(GLWindow, NewWindowStartsWithAllKeysUp)
{
    auto* first = new GLWindow;
    ASSERT_TRUE(first->create("t", 320, 240, 32, false));
    // F11 is left down in the first window; the second must not inherit it.
    first->keys[keyF11] = true;
    destroy(first);
    auto* second = new GLWindow;
    for (bool key : second->keys)
        EXPECT_FALSE(key);
    // The second window was only constructed, so delete alone ends it.
    delete second;
}

TEST(GLWindow, SwapObserverSeesEveryFrameBeforeTheSwap)
{
    auto* window = new GLWindow;
    ASSERT_TRUE(window->create("t", 320, 240, 32, false));
    ASSERT_TRUE(window->show());
    int frames = 0;
    ProcessHooksGuard guard;
    // The observer runs once for each swapBuffers while it is set. Once cleared, the third swap is
    // not counted, which leaves 2.
    guard.hooks().swapObserver = [&] { ++frames; };
    window->swapBuffers();
    window->swapBuffers();
    guard.hooks().swapObserver = {};
    window->swapBuffers();
    EXPECT_EQ(frames, 2);
    destroy(window);
}

} // namespace
