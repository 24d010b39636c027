#include "scenes/TunnelScene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "platform/GLStateCache.h"
#include "scenes/SceneDrawing.h"
#include "scenes/SceneInit.h"
#include "texture/TextureManager.h"

float TunnelScene::tunnelSpeed = TunnelScene::initialTunnelSpeed;

namespace {

constexpr TextureRegistration registrations[] = {
    {TunnelScene::wallTexture, 0},        {TunnelScene::firstBadgeTexture, 0}, {TunnelScene::firstCardTexture, 1},
    {TunnelScene::secondBadgeTexture, 1}, {TunnelScene::secondCardTexture, 1},
};

struct PictureEpisode {
    std::int32_t afterMs; // the episode runs strictly between these two times
    std::int32_t beforeMs;
    std::int32_t badgeTexture;
    std::int32_t cardTexture;
    float speedAfter;
};

constexpr PictureEpisode episodes[] = {
    {8000, 9500, TunnelScene::firstBadgeTexture, TunnelScene::firstCardTexture, TunnelScene::firstEpisodeSpeed},
    {14000, 15500, TunnelScene::secondBadgeTexture, TunnelScene::secondCardTexture, TunnelScene::secondEpisodeSpeed},
};

constexpr float tubeLength = 1000.0f;
constexpr float tubeRadius = 3.5f;
// The tube's far end this close to the viewer turns the screen white.
constexpr float exitDepth = -2.5f;
constexpr QuadSize badge{1.0f, 1.0f};

// A small square up and to the right, then the card over the whole view, both added onto
// the black screen. The depth test stays off and the blending additive for the tube after it.
void drawEpisodePictures(TextureManager& textures, const PictureEpisode& episode)
{
    glPushMatrix();
    glLoadIdentity();
    glDepthMask(GL_TRUE);
    stateDisable(GL_ALPHA_TEST);
    stateDisable(GL_DEPTH_TEST);
    stateEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);

    textures.bind(episode.badgeTexture);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glTranslatef(1.5f, 1.0f, -5.0f);
    drawTexturedQuad(badge.halfWidth, badge.halfHeight);

    textures.bind(episode.cardTexture);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glTranslatef(-1.5f, -1.0f, 0.0f);
    drawTexturedQuad(pictureCard.halfWidth, pictureCard.halfHeight);

    glPopMatrix();
    textures.bind(TunnelScene::wallTexture);
}

} // namespace

std::int32_t TunnelScene::init(std::int32_t mode)
{
    return initScene(*this, "Tunel", registrations, mode);
}

std::int32_t TunnelScene::render(std::int32_t t)
{
    GLUquadric* quadric = newSceneQuadric();

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    stateEnable(GL_TEXTURE_2D);
    stateDisable(GL_ALPHA_TEST);
    stateEnable(GL_BLEND);
    stateDisable(GL_LIGHTING);
    stateDisable(GL_LIGHT0);
    glDepthMask(GL_TRUE);
    stateEnable(GL_DEPTH_TEST);

    setSceneProjection();
    glLoadIdentity();

    // The speed as it stands now: an episode in this frame changes it for the next one.
    const float z = t * tunnelSpeed - tubeLength;
    const float angle = t * 0.03f;

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    stateEnable(GL_TEXTURE_2D);
    textures->bind(wallTexture);
    setQuadricDrawStyle(quadric, GLU_FILL);

    for (const PictureEpisode& episode : episodes) {
        if (t > episode.afterMs && t < episode.beforeMs) {
            drawEpisodePictures(*textures, episode);
            tunnelSpeed = episode.speedAfter;
        }
    }

    if (z >= exitDepth) {
        glLoadIdentity();
        stateDisable(GL_TEXTURE_2D);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        stateEnable(GL_TEXTURE_2D);
    }

    // The quadric's base is the far end, at depth z; the open end lies behind the viewer.
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, z);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    drawQuadricCylinder(quadric, tubeRadius, tubeRadius, tubeLength, 12, 16);
    glPopMatrix();

    restoreSceneMatrices();
    stateDisable(GL_LIGHT0);
    deleteSceneQuadric(quadric);
    return 1;
}

void TunnelScene::release()
{
}
