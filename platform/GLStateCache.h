#pragma once
#include <GL/gl.h>

#include <cstdint>

// Process-wide record of the GL capabilities switched through it, so that glEnable and
// glDisable reach the driver only when the wanted state differs from the recorded one.
// stateReset forgets every record; the engine calls it through resetGLCaches
// (engine/GLCaches.h) whenever a new GL context becomes current. That header also says
// which code may change capabilities behind the cache.
struct GLStateEntry {
    GLenum capability;
    std::uint32_t enabled;
};

constexpr int stateSlots = 255;

extern GLStateEntry* const stateEntries;
extern std::int32_t stateCount;

void stateEnable(GLenum capability);
void stateDisable(GLenum capability);
void stateReset();
