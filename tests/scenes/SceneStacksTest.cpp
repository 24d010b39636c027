/*
 * Renders each scene, prepared by the fixture, at times chosen to take every path through its
 * render, and checks that each render leaves the projection and modelview stack depths, the
 * current matrix mode and the projection matrix as it found them.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scenes/BeginScene.h"
#include "scenes/SphereScene.h"
#include "scenes/StarScene.h"
#include "scenes/TextScene.h"
#include "scenes/TunnelScene.h"
#include "tests/scenes/SceneFixture.h"

namespace {

struct RenderPaths {
    std::string scene;
    std::function<std::unique_ptr<Scene>()> make;
    // The times of one scene run in rising order on one scene object, so each render follows the
    // state the one before it left.
    std::vector<std::int32_t> times; // one or more per path through render
};

std::vector<RenderPaths> renderPaths()
{
    return {
        {"Begin", [] { return std::make_unique<BeginScene>(); }, {0, 9000, 16000, 16001, 18500, 21000, 21050}},
        {"Sphere", [] { return std::make_unique<SphereScene>(); }, {0, 5000, 8500, 8501, 8599, 8600, 25500, 25550}},
        {"Tunel",
         [] { return std::make_unique<TunnelScene>(); },
         {0, 8000, 8001, 9499, 9500, 14000, 14001, 15499, 16626, 19500, 19550}},
        {"Star", [] { return std::make_unique<StarScene>(); }, {0, 5000, 18000, 18001, 23000, 23001, 28500, 28550}},
        {"Text", [] { return std::make_unique<TextScene>(); }, {0, 999, 1000, 1500, 6999, 7000, 20000, 20050}},
    };
}

class SceneStacks : public SceneFixture, public testing::WithParamInterface<RenderPaths> { };

// Whatever depths a render finds, it leaves, with GL_MODELVIEW current, on every path.
TEST_P(SceneStacks, EveryPathLeavesBothStacksAsFound)
{
    auto scene = GetParam().make();
    prepare(*scene);
    // One projection push and two modelview pushes give depths above the starting ones, so a
    // render that sets the stacks to fixed depths instead of restoring them would differ from
    // before.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glPushMatrix();
    const MatrixDepths before = matrixDepths();

    for (const std::int32_t t : GetParam().times) {
        render(*scene, t);
        EXPECT_EQ(matrixDepths(), before) << "t = " << t;
        EXPECT_EQ(integerState(GL_MATRIX_MODE), GL_MODELVIEW) << "t = " << t;
    }
}

// The scene projection is set from the viewport and taken away again: the projection
// matrix after a render is the one before it.
TEST_P(SceneStacks, ProjectionMatrixIsRestored)
{
    auto scene = GetParam().make();
    prepare(*scene);
    GLfloat before[16];
    GLfloat after[16];
    // Compared element by element and exactly, so the render must give back the very matrix it
    // found, not a recomputed near copy.
    glGetFloatv(GL_PROJECTION_MATRIX, before);
    for (const std::int32_t t : GetParam().times) {
        render(*scene, t);
        glGetFloatv(GL_PROJECTION_MATRIX, after);
        for (int i = 0; i < 16; ++i)
            ASSERT_EQ(after[i], before[i]) << "t = " << t << ", element " << i;
    }
}

// Each instance is named after its scene.
INSTANTIATE_TEST_SUITE_P(EveryScene, SceneStacks, testing::ValuesIn(renderPaths()),
                         [](const testing::TestParamInfo<RenderPaths>& info) { return info.param.scene; });

} // namespace
