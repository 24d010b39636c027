#include "scenes/StarScene.h"

#include <GL/glu.h>

#include "platform/GLStateCache.h"
#include "scenes/SceneDrawing.h"
#include "scenes/SceneInit.h"
#include "texture/TextureManager.h"

const GLfloat starVertices[starVertexCount][3] = {
    {-0.58001f, 0.58001f, 0.58001f},  // 0
    {-0.58001f, -0.58001f, 0.58001f}, // 1
    {0.58001f, 0.58001f, 0.58001f},   // 2
    {0.58001f, -0.58001f, 0.58001f},  // 3
    {0.58001f, 0.58001f, -0.58001f},  // 4
    {0.58001f, -0.58001f, -0.58001f}, // 5
    {-0.58001f, 0.58001f, -0.58001f}, // 6
    {-0.58001f, -0.58f, -0.58001f},   // 7
    {0.0f, 0.0f, 4.11307f},           // 8: +z
    {4.11307f, 0.0f, 0.0f},           // 9: +x
    {0.0f, 4.11307f, 0.0f},           // 10: +y
    {0.0f, 0.0f, -4.11307f},          // 11: -z
    {0.0f, -4.11307f, 0.0f},          // 12: -y
    {-4.11307f, 0.0f, 0.0f},          // 13: -x
};

// The winding is not uniform; nothing culls faces.
const int starTriangles[starTriangleCount][3] = {
    {1, 3, 8},  {3, 2, 8},  {0, 8, 2},  {0, 1, 8},  {3, 5, 9},  {5, 4, 9},  {2, 9, 4},  {2, 3, 9},
    {0, 2, 10}, {2, 4, 10}, {6, 10, 4}, {6, 0, 10}, {5, 7, 11}, {7, 6, 11}, {4, 11, 6}, {4, 5, 11},
    {7, 5, 12}, {5, 3, 12}, {1, 12, 3}, {1, 7, 12}, {7, 1, 13}, {1, 0, 13}, {6, 13, 0}, {6, 7, 13},
};

namespace {

constexpr TextureRegistration registrations[] = {
    {StarScene::sphereTexture, 0},
    {StarScene::closingTexture, 0},
};

constexpr std::int32_t fadeStartMs = 18000;
constexpr float fadePerMs = 0.0001f;
constexpr std::int32_t closingStartMs = 23000;
// The closing card's fade-in is computed in double precision.
constexpr double closingFadePerMs = 0.0001;

constexpr GLfloat lightAmbient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr GLfloat lightDiffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr GLfloat lightPosition[4] = {0.0f, 0.0f, 0.0f, 1.0f}; // a point light at the current origin
constexpr GLfloat lightConstantAttenuation = 5.0f;

void drawClosingCard(TextureManager& textures, std::int32_t t)
{
    glPushMatrix();
    glLoadIdentity();
    glColor4f(1.0f, 1.0f, 1.0f, static_cast<float>((t - closingStartMs) * closingFadePerMs));
    textures.bind(StarScene::closingTexture);
    glTranslatef(0.0f, 0.0f, -5.0f);
    drawTexturedQuad(pictureCard.halfWidth, pictureCard.halfHeight);
    glPopMatrix();
}

// The light at (0, 0, z) in eye space.
void placeLight(float z)
{
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, z);
    stateEnable(GL_LIGHTING);
    stateEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_AMBIENT, lightAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, lightDiffuse);
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, lightConstantAttenuation);
    glPopMatrix();
}

// Sends only positions: the star takes the normal, texture coordinate and colour in force.
void drawStar()
{
    glBegin(GL_TRIANGLES);
    for (const auto& triangle : starTriangles) {
        for (const int row : triangle)
            glVertex3fv(starVertices[row]);
    }
    glEnd();
}

} // namespace

std::int32_t StarScene::init(std::int32_t mode)
{
    return initScene(*this, "Star", registrations, mode);
}

std::int32_t StarScene::render(std::int32_t t)
{
    GLUquadric* quadric = newSceneQuadric();

    beginSolidScene();

    setSceneProjection();
    glLoadIdentity();

    // Until the fade the sphere and star take the colour that the previous drawer left.
    if (t > fadeStartMs) {
        const float d = 1.0f - (t - fadeStartMs) * fadePerMs;
        glColor4f(d, d, d, d);
    }

    if (t > closingStartMs) {
        // Blending and depth test as the previous drawer left them.
        drawClosingCard(*textures, t);
    } else {
        const float z = flyInDepth(t);
        const float g1 = t * 0.02f;
        const float g2 = t * 0.03f;
        const float g3 = t * 0.05f;

        placeLight(z);

        stateDisable(GL_DEPTH_TEST);
        stateEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        stateEnable(GL_TEXTURE_2D);
        textures->bind(sphereTexture);
        setQuadricDrawStyle(quadric, GLU_SILHOUETTE);
        setQuadricOrientation(quadric, GLU_INSIDE);
        glTranslatef(0.0f, 0.0f, -20.0f);
        glPushMatrix();
        glRotatef(g1, 1.0f, 0.0f, 0.0f);
        glRotatef(g2, 0.0f, 1.0f, 0.0f);
        glRotatef(g3, 0.0f, 0.0f, 1.0f);
        drawQuadricSphere(quadric, 16.0, 32, 32);

        // The star turns further, on top of the sphere's turn, lit and with texture 141.
        stateDisable(GL_BLEND);
        glRotatef(g1, 0.0f, 0.0f, 1.0f);
        glRotatef(g2, 0.0f, 1.0f, 0.0f);
        glRotatef(g3, 1.0f, 0.0f, 0.0f);
        drawStar();
        glPopMatrix();
    }

    restoreSceneMatrices();
    stateDisable(GL_LIGHT0);
    deleteSceneQuadric(quadric);
    return 1;
}

void StarScene::release()
{
}
