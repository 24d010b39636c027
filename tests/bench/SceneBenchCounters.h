#pragma once
#include <array>
#include <cstdint>

// Calls counted by the linker's wrappers around the GL and GLU entry points the scenes and
// the overlay use, and around the two caches' request functions.
enum class Counted {
    glEnable,
    glDisable,
    glBindTexture,
    glBegin,
    glEnd,
    glVertex3f,
    glVertex3fv,
    glVertex2i,
    glTexCoord2f,
    glNormal3f,
    glColor4f,
    glColor3f,
    glBlendFunc,
    glDepthMask,
    glClear,
    glClearColor,
    glMatrixMode,
    glPushMatrix,
    glPopMatrix,
    glLoadIdentity,
    glTranslatef,
    glTranslated,
    glRotatef,
    glGetFloatv,
    glGetIntegerv,
    glLightfv,
    glLightf,
    glCallLists,
    glListBase,
    glOrtho,
    glAlphaFunc,
    gluPerspective,
    gluNewQuadric,
    gluDeleteQuadric,
    gluQuadricNormals,
    gluQuadricTexture,
    gluQuadricDrawStyle,
    gluQuadricOrientation,
    gluSphere,
    gluCylinder,
    stateEnableRequest,
    stateDisableRequest,
    bindRequest,
    count
};

constexpr int countedKinds = static_cast<int>(Counted::count);
constexpr int firstGluKind = static_cast<int>(Counted::gluPerspective);
constexpr int firstRequestKind = static_cast<int>(Counted::stateEnableRequest);

using CallCounts = std::array<std::uint64_t, countedKinds>;

// Totals since the program started.
const CallCounts& callCounts();
const char* countedName(int kind);
