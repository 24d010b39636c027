#pragma once
#include <vector>

#include "web/glcompat/GLCompatApi.h"

// One vertex of a primitive with all its attributes; litColour is filled by glcompatLight.
struct GlcompatVertex {
    GLfloat position[3] = {0.0f, 0.0f, 0.0f};
    GLfloat normal[3] = {0.0f, 0.0f, 1.0f};
    GLfloat texCoord[2] = {0.0f, 0.0f};
    GLfloat colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    GLfloat litColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

// The attributes the next vertex will take.
const GlcompatVertex& glcompatCurrentVertex();
void glcompatResetImmediate();
void glcompatResetLighting();

bool glcompatLightingOn();
// The current colour changed: with colour material on, it is also the material.
void glcompatColourChanged(const GLfloat* colour);
// Fixed-function lighting of each vertex in eye space, with the modelview matrix in force now.
void glcompatLight(std::vector<GlcompatVertex>& vertices);
