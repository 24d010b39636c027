/*
 * Tests how the Sphere, Tunel and Star scenes handle GLU quadrics by wrapping the GLU quadric
 * functions: the scenes' calls reach each __wrap_ function, which forwards to its __real_ one. The
 * wrappers record each quadric created and deleted, can make creation return null, and count any
 * call made on a null quadric instead of passing it on. SceneQuadrics clears that shared state
 * before each test and checks, over each scene's listed render times, that quadrics live for one
 * render and that a render without them still keeps every promise.
 */
#include <GL/glu.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scenes/SphereScene.h"
#include "scenes/StarScene.h"
#include "scenes/TunnelScene.h"
#include "tests/scenes/SceneFixture.h"

// The GLU quadric calls, routed through here by the linker: quadric creation can be made to
// fail, and every call is recorded before it reaches the real GLU.
namespace {

// State shared by the wrappers and the tests; SceneQuadrics clears it in SetUp and turns failure
// off in TearDown, so one test's setting does not reach the next.
bool failNewQuadric = false;
std::vector<GLUquadric*> created;
std::vector<GLUquadric*> deleted;
int callsOnNull = 0;

// Counts a call made on a null quadric and returns true for one, so each wrapper below skips the
// real call in that case.
bool recordNull(GLUquadric* quadric)
{
    if (quadric == nullptr)
        ++callsOnNull;
    return quadric == nullptr;
}

} // namespace

extern "C" {
GLUquadric* __real_gluNewQuadric();
void __real_gluDeleteQuadric(GLUquadric*);
void __real_gluQuadricNormals(GLUquadric*, GLenum);
void __real_gluQuadricTexture(GLUquadric*, GLboolean);
void __real_gluQuadricDrawStyle(GLUquadric*, GLenum);
void __real_gluQuadricOrientation(GLUquadric*, GLenum);
void __real_gluSphere(GLUquadric*, GLdouble, GLint, GLint);
void __real_gluCylinder(GLUquadric*, GLdouble, GLdouble, GLdouble, GLint, GLint);

// With failNewQuadric set it returns null without calling GLU and records nothing, so created
// stays empty.
GLUquadric* __wrap_gluNewQuadric()
{
    if (failNewQuadric)
        return nullptr;
    GLUquadric* quadric = __real_gluNewQuadric();
    created.push_back(quadric);
    return quadric;
}

// A null quadric is counted and not forwarded; any other is appended to deleted before the real
// delete, so deleted lists quadrics in the order they were deleted.
void __wrap_gluDeleteQuadric(GLUquadric* quadric)
{
    if (recordNull(quadric))
        return;
    deleted.push_back(quadric);
    __real_gluDeleteQuadric(quadric);
}

void __wrap_gluQuadricNormals(GLUquadric* quadric, GLenum normals)
{
    if (!recordNull(quadric))
        __real_gluQuadricNormals(quadric, normals);
}

void __wrap_gluQuadricTexture(GLUquadric* quadric, GLboolean texture)
{
    if (!recordNull(quadric))
        __real_gluQuadricTexture(quadric, texture);
}

void __wrap_gluQuadricDrawStyle(GLUquadric* quadric, GLenum style)
{
    if (!recordNull(quadric))
        __real_gluQuadricDrawStyle(quadric, style);
}

void __wrap_gluQuadricOrientation(GLUquadric* quadric, GLenum orientation)
{
    if (!recordNull(quadric))
        __real_gluQuadricOrientation(quadric, orientation);
}

void __wrap_gluSphere(GLUquadric* quadric, GLdouble radius, GLint slices, GLint stacks)
{
    if (!recordNull(quadric))
        __real_gluSphere(quadric, radius, slices, stacks);
}

void __wrap_gluCylinder(GLUquadric* quadric, GLdouble base, GLdouble top, GLdouble height, GLint slices, GLint stacks)
{
    if (!recordNull(quadric))
        __real_gluCylinder(quadric, base, top, height, slices, stacks);
}
}

namespace {

// times holds one render time per path through render; quadricsPerRender is how many quadrics each
// of those renders must create.
struct QuadricScene {
    std::string name;
    std::function<std::unique_ptr<Scene>()> make;
    std::vector<std::int32_t> times; // every path through render
    std::size_t quadricsPerRender;
};

std::vector<QuadricScene> quadricScenes()
{
    return {
        {"Sphere", [] { return std::make_unique<SphereScene>(); }, {0, 8500, 8501, 8599, 8600, 25500}, 2},
        {"Tunel", [] { return std::make_unique<TunnelScene>(); }, {0, 8001, 14001, 16626, 19500}, 1},
        {"Star", [] { return std::make_unique<StarScene>(); }, {0, 5000, 18001, 23000, 23001, 28500}, 1},
    };
}

class SceneQuadrics : public SceneFixture, public testing::WithParamInterface<QuadricScene> {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        failNewQuadric = false;
        created.clear();
        deleted.clear();
        callsOnNull = 0;
    }
    void TearDown() override { failNewQuadric = false; }
};

// Quadrics live for one render: each is deleted before it returns, the newest first.
TEST_P(SceneQuadrics, EveryRenderDeletesItsQuadricsNewestFirst)
{
    auto scene = GetParam().make();
    prepare(*scene);
    for (const std::int32_t t : GetParam().times) {
        created.clear();
        deleted.clear();
        render(*scene, t);
        ASSERT_EQ(created.size(), GetParam().quadricsPerRender) << "t = " << t;
        // Deletion must be creation reversed: with A created before B, deleted must read B then A.
        EXPECT_EQ(deleted, std::vector<GLUquadric*>(created.rbegin(), created.rend())) << "t = " << t;
    }
}

// Without quadrics the render skips their drawings and still keeps every promise.
TEST_P(SceneQuadrics, WithoutQuadricsEveryPathStillReturnsOneWithStacksAsFound)
{
    auto scene = GetParam().make();
    prepare(*scene);
    failNewQuadric = true;
    // The extra modelview push starts the stack above its lowest depth, so a render that sets the
    // depth to a fixed value instead of restoring it would show up.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    const MatrixDepths before = matrixDepths();
    for (const std::int32_t t : GetParam().times) {
        render(*scene, t);
        EXPECT_EQ(matrixDepths(), before) << "t = " << t;
        EXPECT_EQ(integerState(GL_MATRIX_MODE), GL_MODELVIEW) << "t = " << t;
    }
    // With creation failing, no quadric call may have been made on the null it returned.
    EXPECT_EQ(callsOnNull, 0);
}

INSTANTIATE_TEST_SUITE_P(QuadricScenes, SceneQuadrics, testing::ValuesIn(quadricScenes()),
                         [](const testing::TestParamInfo<QuadricScene>& info) { return info.param.name; });

// The pictures do not depend on the quadrics: they still cover the view.
TEST_F(SceneFixture, PicturesStillShowWithoutQuadrics)
{
    paint(SphereScene::cardTexture, 0, 255, 0);
    paint(StarScene::closingTexture, 0, 0, 255);
    SphereScene sphere;
    StarScene star;
    prepare(sphere);
    prepare(star);
    failNewQuadric = true;

    // At 8600 the card painted green must fill the centre although no quadric could be made.
    render(sphere, 8600);
    EXPECT_EQ(frame().at(320, 240).g, 255);
    // Blending is turned off before the Star render, so the centre must show the closing picture's
    // full blue.
    stateDisable(GL_BLEND);
    render(star, 25000);
    EXPECT_EQ(frame().at(320, 240).b, 255);
    // SceneFixture has no TearDown that clears this flag, so the test turns it off itself.
    failNewQuadric = false;
}

} // namespace
