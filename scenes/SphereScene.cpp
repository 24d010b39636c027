#include "scenes/SphereScene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "platform/GLStateCache.h"
#include "scenes/SceneDrawing.h"
#include "scenes/SceneInit.h"
#include "texture/TextureManager.h"

namespace {

constexpr TextureRegistration registrations[] = {
    {SphereScene::sphereTexture, 0},
    {SphereScene::coneTexture, 0},
    {SphereScene::cardTexture, 1},
};

constexpr std::int32_t flashFirstMs = 8501;
constexpr std::int32_t flashLastMs = 8599;
// The cone tips travel in double precision; once they pass the meeting distance they stop
// a little short of it, at 4.4, which is what ends the wire-sphere part.
constexpr std::int32_t coneTravelEndMs = 13000;
constexpr double coneTravelPerMs = 0.001;
constexpr float coneMeetingX = 4.5f;
constexpr float coneRestingX = 4.4f;

void rotateFrame(float aboutX, float aboutY, float aboutZ)
{
    glRotatef(aboutX, 1.0f, 0.0f, 0.0f);
    glRotatef(aboutY, 0.0f, 1.0f, 0.0f);
    glRotatef(aboutZ, 0.0f, 0.0f, 1.0f);
}

// A cone with its tip at (tipX, 0, -20), spinning about the x axis and opening away from the centre.
void drawCone(GLUquadric* quadric, float tipX, float turn, float spin)
{
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(tipX, 0.0f, -20.0f);
    glRotatef(spin, 1.0f, 0.0f, 0.0f);
    glRotatef(turn, 0.0f, 1.0f, 0.0f);
    drawQuadricCylinder(quadric, 0.0, 3.5, 16.0, 8, 1);
    glPopMatrix();
}

} // namespace

std::int32_t SphereScene::init(std::int32_t mode)
{
    return initScene(*this, "Sphere", registrations, mode);
}

std::int32_t SphereScene::render(std::int32_t t)
{
    // a: the second large sphere, the cones and the small spheres; b: the first large sphere.
    GLUquadric* a = newSceneQuadric();
    GLUquadric* b = newSceneQuadric();

    beginSolidScene();

    setSceneProjection();
    glLoadIdentity();

    const float z = flyInDepth(t);
    const float a1 = t * 0.02f;
    const float a2 = t * 0.03f;
    const float a3 = t * 0.05f;
    const float b1 = t * 0.01f;
    const float b2 = t * 0.02f;
    const float b3 = t * 0.03f;

    // First large sphere, in whatever colour the previous drawer left.
    stateDisable(GL_DEPTH_TEST);
    stateEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    stateEnable(GL_TEXTURE_2D);
    textures->bind(sphereTexture);
    setQuadricDrawStyle(b, GLU_FILL);
    setQuadricOrientation(b, GLU_INSIDE);
    glPushMatrix();
    rotateFrame(a1, a2, a3);
    drawQuadricSphere(b, 70.0, 32, 32);
    glPopMatrix();

    // The frame of the second sphere and the wire sphere: the same turn applied twice.
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, z);
    rotateFrame(b1, b2, b3);
    rotateFrame(b1, b2, b3);

    // Second large sphere, added onto the first.
    setQuadricOrientation(a, GLU_OUTSIDE);
    glDepthMask(GL_FALSE);
    stateEnable(GL_DEPTH_TEST);
    stateEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4f(1.0f, 1.0f, 1.0f, 0.6f);
    stateEnable(GL_TEXTURE_2D);
    textures->bind(sphereTexture);
    setQuadricDrawStyle(a, GLU_FILL);
    drawQuadricSphere(a, 70.0, 32, 8);

    // Cones.
    textures->bind(coneTexture);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    float x = static_cast<float>((coneTravelEndMs - t) * coneTravelPerMs);
    if (x < coneMeetingX)
        x = coneRestingX;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    setQuadricDrawStyle(a, GLU_FILL);
    drawCone(a, x, 90.0f, b3);
    drawCone(a, -x, -90.0f, b3);

    if (x >= coneMeetingX) {
        // Wire sphere, in the doubled frame.
        setQuadricTexture(a, GL_FALSE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        stateDisable(GL_TEXTURE_2D);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        setQuadricDrawStyle(a, GLU_SILHOUETTE);
        drawQuadricSphere(a, 4.5, 32, 8);
    } else if (t >= flashFirstMs && t <= flashLastMs) {
        // The flash: the depth mask is still off, so only the colour buffer turns white.
        // The white clear colour stays for whoever clears next.
        glLoadIdentity();
        stateDisable(GL_TEXTURE_2D);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        stateEnable(GL_TEXTURE_2D);
    } else {
        // Small solid sphere between the cone tips, with the cones' state.
        glPushMatrix();
        glLoadIdentity();
        glTranslatef(0.0f, 0.0f, -20.0f);
        glRotatef(b3, 1.0f, 0.0f, 0.0f);
        stateEnable(GL_TEXTURE_2D);
        textures->bind(coneTexture);
        setQuadricDrawStyle(a, GLU_FILL);
        drawQuadricSphere(a, 4.5, 32, 8);
        glPopMatrix();

        // Picture 149 over the view.
        glPushMatrix();
        glLoadIdentity();
        glDepthMask(GL_TRUE);
        stateDisable(GL_ALPHA_TEST);
        stateDisable(GL_DEPTH_TEST);
        stateEnable(GL_BLEND);
        stateEnable(GL_TEXTURE_2D);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        textures->bind(cardTexture);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glTranslatef(0.0f, 0.0f, -5.0f);
        drawTexturedQuad(pictureCard.halfWidth, pictureCard.halfHeight);
        glPopMatrix();
    }

    restoreSceneMatrices();
    stateDisable(GL_LIGHT0);
    deleteSceneQuadric(b);
    deleteSceneQuadric(a);
    return 1;
}

void SphereScene::release()
{
}
