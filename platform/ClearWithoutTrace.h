#pragma once
#include <GL/gl.h>

// Clears buffers of the draw framebuffer to this colour (and the depth to its far end)
// and puts the clear values and the depth write mask back as they were, so that the
// scenes, which set those themselves, find nothing changed.
void clearWithoutTrace(GLbitfield buffers, GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
