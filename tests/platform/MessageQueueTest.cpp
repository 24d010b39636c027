/*
 * Drives the message loop. SDL events pushed by test helpers come out of peekMessage as
 * WindowMessage values, and dispatchMessage hands them to the window procedure. That procedure
 * updates the current window's key flags, size, viewport and active flag. Some tests build a
 * message by hand and call windowProc directly.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "platform/MessageQueue.h"
#include "platform/VirtualKeys.h"
#include "tests/support/GLTestWindow.h"
#include "tests/support/SdlEvents.h"

namespace {

// Drains the queue, dispatching everything but the quit message; returns the messages taken.
std::vector<WindowMessage> pumpAll()
{
    // The loop stops at a quit message, which is kept as the last entry and never dispatched.
    std::vector<WindowMessage> taken;
    WindowMessage message;
    while (peekMessage(message)) {
        taken.push_back(message);
        if (message.type == MessageType::Quit)
            break;
        dispatchMessage(message);
    }
    return taken;
}

class MessageQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.ok());
        // Events left over from creating the window are drained, so each test starts from an empty
        // queue.
        pumpAll();
    }

    GLTestWindow gl;
};

TEST_F(MessageQueueTest, KeyFlagFollowsDownRepeatAndUp)
{
    bool* keys = gl.window->keys;
    pushKeyDown(SDLK_F12);
    pumpAll();
    EXPECT_TRUE(keys[keyF12]);

    // A repeated key-down, as the last argument marks it, keeps the flag set.
    pushKey(SDL_KEYDOWN, SDLK_F12, KMOD_NONE, true);
    pumpAll();
    EXPECT_TRUE(keys[keyF12]);

    pushKeyUp(SDLK_F12);
    pumpAll();
    EXPECT_FALSE(keys[keyF12]);
}

TEST_F(MessageQueueTest, SystemKeysSetNoFlag)
{
    bool* keys = gl.window->keys;
    pushKeyDown(SDLK_F10);
    // F10, Alt+F4 and Right-Alt+X arrive as system key messages. keyF1 + 3 is F4, and keyA + ('X'
    // - 'A') is X.
    pushKeyDown(SDLK_F4, KMOD_LALT);
    pushKeyDown(SDLK_x, KMOD_RALT);
    const auto taken = pumpAll();
    EXPECT_FALSE(keys[keyF10]);
    EXPECT_FALSE(keys[keyF1 + 3]);
    EXPECT_FALSE(keys[keyA + ('X' - 'A')]);
    int systemKeys = 0;
    for (const WindowMessage& message : taken)
        systemKeys += message.type == MessageType::SysKeyDown;
    EXPECT_EQ(systemKeys, 3);
}

TEST_F(MessageQueueTest, CloseRequestPostsQuitWithZeroAfterPendingMessages)
{
    pushCloseRequest(gl.window->window);
    pushKeyDown(SDLK_ESCAPE);
    const auto taken = pumpAll();
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back().type, MessageType::Quit);
    // A close request becomes a quit message with code 0.
    EXPECT_EQ(taken.back().code, 0);
    // The key message queued after the close request was handled before the quit came out.
    EXPECT_TRUE(gl.window->keys[keyEscape]);
    // The window stays in place.
    EXPECT_NE(gl.window->window, nullptr);
}

TEST_F(MessageQueueTest, QuitCarriesItsExitCodeOnce)
{
    postQuitMessage(7);
    WindowMessage message;
    ASSERT_TRUE(peekMessage(message));
    EXPECT_EQ(message.type, MessageType::Quit);
    EXPECT_EQ(message.code, 7);
    // Posted once, the quit is taken once; the next peek finds nothing.
    EXPECT_FALSE(peekMessage(message));
}

TEST_F(MessageQueueTest, SizeMessageKeepsTheProjectionInStep)
{
    WindowMessage size;
    size.type = MessageType::Size;
    size.width = 320;
    size.height = 0;
    windowProc(size);
    EXPECT_EQ(gl.window->width, 320);
    // A height of 0 is raised to 1, in the window and in the viewport alike.
    EXPECT_EQ(gl.window->height, 1);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 320);
    EXPECT_EQ(viewport[3], 1);
}

TEST_F(MessageQueueTest, KeyCodesOutsideTheTableAreIgnored)
{
    WindowMessage key;
    key.type = MessageType::KeyDown;
    // Codes below and above the table's range are dropped without touching any flag.
    for (int code : {-1, 256, 100000}) {
        key.code = code;
        windowProc(key);
    }
    for (int i = 0; i < keyCount; ++i)
        EXPECT_FALSE(gl.window->keys[i]) << i;
}

TEST_F(MessageQueueTest, MinimiseAndRestoreSetTheActiveFlag)
{
    WindowMessage activate;
    activate.type = MessageType::Activate;
    // A minimised activation clears the active flag, and a restored one sets it again.
    activate.minimized = true;
    windowProc(activate);
    EXPECT_FALSE(gl.window->active);
    activate.minimized = false;
    windowProc(activate);
    EXPECT_TRUE(gl.window->active);
}

} // namespace
