#include "platform/GLStateCache.h"

namespace {

GLStateEntry stateTable[stateSlots];

// Records the wanted state and tells whether it must reach GL.
bool recordSwitch(GLenum capability, std::uint32_t enabled)
{
    for (std::int32_t i = 0; i < stateCount; ++i) {
        if (stateTable[i].capability != capability)
            continue;
        if (stateTable[i].enabled == enabled)
            return false;
        stateTable[i].enabled = enabled;
        return true;
    }
    // A full table still switches in GL; it only stops remembering.
    if (stateCount < stateSlots)
        stateTable[stateCount++] = {capability, enabled};
    return true;
}

} // namespace

GLStateEntry* const stateEntries = stateTable;
std::int32_t stateCount = 0;

void stateEnable(GLenum capability)
{
    if (recordSwitch(capability, 1))
        glEnable(capability);
}

void stateDisable(GLenum capability)
{
    if (recordSwitch(capability, 0))
        glDisable(capability);
}

void stateReset()
{
    for (GLStateEntry& entry : stateTable)
        entry.capability = 0;
    stateCount = 0;
}
