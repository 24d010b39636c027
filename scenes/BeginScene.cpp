/*
 * Draws the Begin card each frame. It clears the screen, sets blending and texture state, places
 * the card at the stored depth and sets its alpha from t. It then turns the card about z, draws
 * it, and stores the depth for the next frame.
 */
#include "scenes/BeginScene.h"

#include <GL/gl.h>

#include "platform/GLStateCache.h"
#include "scenes/SceneDrawing.h"
#include "scenes/SceneInit.h"
#include "texture/TextureManager.h"

float BeginScene::cardDepth = BeginScene::initialCardDepth;

namespace {

constexpr TextureRegistration registrations[] = {{BeginScene::cardTexture, 1}};

constexpr std::int32_t fadeOutStartMs = 16000;
constexpr float fadePerMs = 0.0004f;
constexpr float turnPerMs = 0.02f;
// The drift towards the viewer is computed in double precision.
constexpr double driftPerMs = 0.0005;
constexpr double driftStartDepth = -10.0;

} // namespace

std::int32_t BeginScene::init(std::int32_t mode)
{
    return initScene(*this, "Begin", registrations, mode);
}

std::int32_t BeginScene::render(std::int32_t t)
{
    setSceneProjection();
    // Clear colour and depth mask are whatever the previous drawer left.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    stateDisable(GL_LIGHTING);
    stateEnable(GL_DEPTH_TEST);
    stateEnable(GL_ALPHA_TEST);
    stateEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    stateEnable(GL_TEXTURE_2D);
    textures->bind(cardTexture);

    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, cardDepth);

    // Alpha rises 0.0004 per ms and reaches 1 at 2500 ms. After 16000 ms it falls, e.g. at 18000
    // ms to 1 - 2000 * 0.0004 = 0.2.
    glColor4f(1.0f, 1.0f, 1.0f, t * fadePerMs);
    if (t > fadeOutStartMs)
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f - (t - fadeOutStartMs) * fadePerMs);

    const float angle = t * turnPerMs;
    // Written after the translate, so this frame used the previous value. At 4000 ms the card's
    // next depth is 4000 * 0.0005 - 10 = -8.
    cardDepth = static_cast<float>(t * driftPerMs + driftStartDepth);

    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    drawTexturedQuad(pictureCard.halfWidth, pictureCard.halfHeight);

    restoreSceneMatrices();
    return 1;
}

void BeginScene::release()
{
}
