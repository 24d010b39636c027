/*
 * Helpers the scenes share: a push-and-pop pair around a perspective set from the viewport, a
 * textured rectangle, quadric wrappers that do nothing when handed null, the solid-scene opening
 * state and the fly-in depth. Each setSceneProjection needs a matching restoreSceneMatrices, since
 * both matrix stacks are pushed.
 */
#include "scenes/SceneDrawing.h"

#include "platform/GLStateCache.h"

void setSceneProjection()
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    GLfloat viewport[4];
    glGetFloatv(GL_VIEWPORT, viewport);
    // The aspect is the viewport's width over its height, so 640 x 480 gives 1.333.
    gluPerspective(sceneFieldOfView, viewport[2] / viewport[3], sceneNearPlane, sceneFarPlane);
    glMatrixMode(GL_MODELVIEW);
    // The modelview matrix is pushed but not reset; callers load their own.
    glPushMatrix();
}

void restoreSceneMatrices()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void drawTexturedQuad(float halfWidth, float halfHeight)
{
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, 1.0f);
    // Corners go counter-clockwise from the lower left, so the front face points towards +z.
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-halfWidth, -halfHeight, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(halfWidth, -halfHeight, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(halfWidth, halfHeight, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-halfWidth, halfHeight, 0.0f);
    glEnd();
}

GLUquadric* newSceneQuadric()
{
    GLUquadric* quadric = gluNewQuadric();
    // A null quadric gets no further setup; the wrappers below check for null on every call.
    if (quadric == nullptr)
        return nullptr;
    gluQuadricNormals(quadric, GLU_SMOOTH);
    gluQuadricTexture(quadric, GL_TRUE);
    return quadric;
}

void setQuadricDrawStyle(GLUquadric* quadric, GLenum drawStyle)
{
    if (quadric != nullptr)
        gluQuadricDrawStyle(quadric, drawStyle);
}

void setQuadricOrientation(GLUquadric* quadric, GLenum orientation)
{
    if (quadric != nullptr)
        gluQuadricOrientation(quadric, orientation);
}

void setQuadricTexture(GLUquadric* quadric, GLboolean generate)
{
    if (quadric != nullptr)
        gluQuadricTexture(quadric, generate);
}

void drawQuadricSphere(GLUquadric* quadric, double radius, int slices, int stacks)
{
    if (quadric != nullptr)
        gluSphere(quadric, radius, slices, stacks);
}

void drawQuadricCylinder(GLUquadric* quadric, double baseRadius, double topRadius, double height, int slices,
                         int stacks)
{
    if (quadric != nullptr)
        gluCylinder(quadric, baseRadius, topRadius, height, slices, stacks);
}

void deleteSceneQuadric(GLUquadric* quadric)
{
    if (quadric != nullptr)
        gluDeleteQuadric(quadric);
}

void beginSolidScene()
{
    stateEnable(GL_TEXTURE_2D);
    stateDisable(GL_ALPHA_TEST);
    stateDisable(GL_LIGHTING);
    stateDisable(GL_LIGHT0);
    glDepthMask(GL_TRUE);
    stateEnable(GL_DEPTH_TEST);
}

float flyInDepth(std::int32_t t)
{
    const float z = 30.0f - t * 0.01f;
    // At 2000 ms z = 10; at 5000 ms it reaches -20 and is clamped there from then on.
    return z < -20.0f ? -20.0f : z;
}
