#include "scenes/TextScene.h"

#include <GL/gl.h>

#include "platform/GLStateCache.h"
#include "scenes/SceneDrawing.h"
#include "scenes/SceneInit.h"
#include "texture/TextureManager.h"

// The slots do not touch: at each whole second no panel is shown.
const TextPanel textPanels[textPanelCount] = {
    {103, TextPanel::noLowerBound, 1000, 2.5f, 2.0f},
    {104, 1000, 2000, -3.0f, -2.0f},
    {117, 2000, 3000, -3.0f, 2.0f},
    {101, 3000, 4000, 3.0f, -2.0f},
    {105, 4000, 5000, 3.0f, 2.0f},
    {146, 5000, 6000, -3.0f, 1.0f},
    {139, 6000, 7000, 3.0f, -1.0f},
};

namespace {

// Registration order, which is not the display order.
constexpr TextureRegistration registrations[] = {
    {103, 1}, {104, 1}, {105, 1}, {117, 1}, {101, 1}, {146, 1}, {139, 1},
};

constexpr QuadSize panel{3.0f, 3.0f};
constexpr float panelDepth = -10.0f;
constexpr float panelOpacity = 0.75f;

} // namespace

std::int32_t TextScene::init(std::int32_t mode)
{
    return initScene(*this, "Text", registrations, mode);
}

std::int32_t TextScene::render(std::int32_t t)
{
    stateDisable(GL_ALPHA_TEST);
    stateDisable(GL_LIGHTING);
    stateDisable(GL_LIGHT0);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);

    setSceneProjection();
    glLoadIdentity();

    stateDisable(GL_DEPTH_TEST);
    stateEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, panelOpacity);
    stateEnable(GL_TEXTURE_2D);

    // Every panel's texture is bound in every frame, shown or not: 139 stays bound.
    for (const TextPanel& row : textPanels) {
        textures->bind(row.texture);
        if (row.showsAt(t)) {
            glPushMatrix();
            glTranslatef(row.x, row.y, panelDepth);
            drawTexturedQuad(panel.halfWidth, panel.halfHeight);
            glPopMatrix();
        }
    }

    restoreSceneMatrices();
    return 1;
}

void TextScene::release()
{
}
