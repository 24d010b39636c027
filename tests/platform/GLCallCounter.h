#pragma once
#include <GL/gl.h>

// Calls of glEnable / glDisable that reached the driver, counted by linker wrappers.
struct GLSwitchCount {
    int enables = 0;
    int disables = 0;
    GLenum lastCapability = 0;
};

extern GLSwitchCount glSwitches;
