/*
 * Checks the cache in front of glEnable and glDisable, which passes a switch on to the driver only
 * when the capability's recorded state differs. Linker wrappers count the calls that reach the
 * driver in glSwitches, shared through GLCallCounter.h. SetUp empties the cache and zeroes the
 * counters, and the tests then read stateCount and stateEntries.
 */
#include <gtest/gtest.h>

#include "platform/GLStateCache.h"
#include "tests/platform/GLCallCounter.h"
#include "tests/support/GLTestWindow.h"

// The one definition of the counter that GLCallCounter.h declares.
GLSwitchCount glSwitches;

extern "C" {
void __real_glEnable(GLenum capability);
void __real_glDisable(GLenum capability);

// Counts the call and keeps the capability before forwarding it to the real function.
void __wrap_glEnable(GLenum capability)
{
    ++glSwitches.enables;
    glSwitches.lastCapability = capability;
    __real_glEnable(capability);
}

void __wrap_glDisable(GLenum capability)
{
    ++glSwitches.disables;
    glSwitches.lastCapability = capability;
    __real_glDisable(capability);
}
}

namespace {

class GLStateCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.ok());
        stateReset();
        // Zeroed after stateReset, so anything the reset itself sends is not counted.
        glSwitches = {};
    }

    GLTestWindow gl;
};

// Only the first of two equal switches reaches the driver: enables 1, then disables 1, then
// enables 2 once the state flips back.
TEST_F(GLStateCacheTest, RepeatedSwitchesReachTheDriverOnce)
{
    stateEnable(GL_BLEND);
    stateEnable(GL_BLEND);
    EXPECT_EQ(glSwitches.enables, 1);
    stateDisable(GL_BLEND);
    stateDisable(GL_BLEND);
    EXPECT_EQ(glSwitches.disables, 1);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    stateEnable(GL_BLEND);
    EXPECT_EQ(glSwitches.enables, 2);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

// An entry is added on a capability's first switch, in first-use order, with enabled stored as 0
// or 1.
TEST_F(GLStateCacheTest, FirstSwitchOfACapabilityAppendsItInFirstUseOrder)
{
    stateDisable(GL_LIGHTING);
    stateEnable(GL_ALPHA_TEST);
    ASSERT_EQ(stateCount, 2);
    EXPECT_EQ(stateEntries[0].capability, static_cast<GLenum>(GL_LIGHTING));
    EXPECT_EQ(stateEntries[0].enabled, 0u);
    EXPECT_EQ(stateEntries[1].capability, static_cast<GLenum>(GL_ALPHA_TEST));
    EXPECT_EQ(stateEntries[1].enabled, 1u);
    EXPECT_EQ(glSwitches.disables, 1);
    EXPECT_EQ(glSwitches.enables, 1);
}

TEST_F(GLStateCacheTest, ResetForgetsWhatTheDriverAlreadyHas)
{
    // The window's initial state switched depth testing on behind the cache's back.
    ASSERT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    stateEnable(GL_DEPTH_TEST);
    // The cache did not know depth testing was already on, so this first enable still reaches the
    // driver.
    EXPECT_EQ(glSwitches.enables, 1);

    stateReset();
    EXPECT_EQ(stateCount, 0);
    stateEnable(GL_DEPTH_TEST);
    // After a reset the cache knows nothing again, so the same enable reaches the driver a second
    // time.
    EXPECT_EQ(glSwitches.enables, 2);
    stateEnable(GL_TEXTURE_2D);
    EXPECT_EQ(stateEntries[1].capability, static_cast<GLenum>(GL_TEXTURE_2D));
}

TEST_F(GLStateCacheTest, AFullTableStillSwitchesNewCapabilitiesWithoutRecordingThem)
{
    // Capabilities the driver does not know still count as distinct entries.
    for (int i = 0; i < stateSlots; ++i)
        stateEnable(0x7000 + i);
    ASSERT_EQ(stateCount, stateSlots);
    glGetError();

    glSwitches = {};
    const GLenum overflow = 0x7000 + stateSlots;
    stateEnable(overflow);
    stateEnable(overflow);
    stateDisable(overflow);
    // A capability that finds no free slot is never recorded, so every switch of it reaches the
    // driver, repeats included.
    EXPECT_EQ(glSwitches.enables, 2);
    EXPECT_EQ(glSwitches.disables, 1);
    EXPECT_EQ(stateCount, stateSlots);

    // What is recorded stays cached.
    stateEnable(0x7000);
    EXPECT_EQ(glSwitches.enables, 2);
    glGetError();
}

} // namespace
