#pragma once
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>

// What the five scenes share: the projection they draw under, the textured rectangle,
// the quadric recipe, and quadric calls that tolerate a quadric that could not be created.

constexpr float sceneFieldOfView = 45.0f; // vertical, degrees
constexpr float sceneNearPlane = 0.1f;
constexpr float sceneFarPlane = 90.0f;

// Half-extents of a textured rectangle.
struct QuadSize {
    float halfWidth;
    float halfHeight;
};
// The picture card: 5.6 x 4.4, which just overfills a 4:3 view at depth -5.
constexpr QuadSize pictureCard{2.8f, 2.2f};

// Saves the projection and modelview matrices and sets the scene perspective from the
// current viewport. The modelview matrix is left as found; the matrix mode is GL_MODELVIEW.
void setSceneProjection();
// Pops what setSceneProjection pushed; the matrix mode is GL_MODELVIEW afterwards.
void restoreSceneMatrices();

// A rectangle in the z = 0 plane facing +z, texture (0,0) at its lower left corner, drawn
// with the current colour, texture and capabilities.
void drawTexturedQuad(float halfWidth, float halfHeight);

// The opening state of the solid scenes: texturing and depth testing on with depth writes,
// alpha testing and lighting off.
void beginSolidScene();

// A depth that flies in from 30 units behind the viewer to the meeting point at -20,
// reached at 5000 ms and held there.
float flyInDepth(std::int32_t t);

// A quadric with smooth normals and generated texture coordinates; null when GLU cannot
// make one, in which case the calls below skip it and the scene draws without it.
GLUquadric* newSceneQuadric();
void setQuadricDrawStyle(GLUquadric* quadric, GLenum drawStyle);
void setQuadricOrientation(GLUquadric* quadric, GLenum orientation);
void setQuadricTexture(GLUquadric* quadric, GLboolean generate);
void drawQuadricSphere(GLUquadric* quadric, double radius, int slices, int stacks);
void drawQuadricCylinder(GLUquadric* quadric, double baseRadius, double topRadius, double height, int slices,
                         int stacks);
void deleteSceneQuadric(GLUquadric* quadric);
