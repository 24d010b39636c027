#include <algorithm>
#include <set>

#include "scenes/StarScene.h"
#include "tests/scenes/SceneFixture.h"

namespace {

class StarSceneTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        paint(StarScene::sphereTexture, 255, 255, 255);
        paint(StarScene::closingTexture, 255, 255, 255);
        prepare(scene);
    }

    std::array<GLfloat, 4> light(GLenum parameter)
    {
        std::array<GLfloat, 4> value{};
        glGetLightfv(GL_LIGHT0, parameter, value.data());
        return value;
    }

    StarScene scene;
};

// The light moves in from 30 units behind the viewer to the centre of the sphere and the
// star, 20 units in front, and stays there from 5000 ms.
TEST_F(StarSceneTest, LightMovesInToTheCentre)
{
    struct Case {
        std::int32_t t;
        float z;
    };
    for (const Case c : {Case{0, 30.0f}, Case{2500, 5.0f}, Case{5000, -20.0f}, Case{12000, -20.0f}}) {
        render(scene, c.t);
        EXPECT_EQ(light(GL_POSITION), (std::array<GLfloat, 4>{0, 0, c.z, 1})) << "t = " << c.t;
    }
    EXPECT_EQ(light(GL_AMBIENT), (std::array<GLfloat, 4>{0, 0, 0, 1}));
    EXPECT_EQ(light(GL_DIFFUSE), (std::array<GLfloat, 4>{1, 1, 1, 1}));
    GLfloat attenuation = 0;
    glGetLightfv(GL_LIGHT0, GL_CONSTANT_ATTENUATION, &attenuation);
    EXPECT_EQ(attenuation, 5.0f);
}

TEST_F(StarSceneTest, LeavesLightingOnAndTheLightOffAfterDrawingTheStar)
{
    render(scene, 10000);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(static_cast<GLuint>(integerState(GL_TEXTURE_BINDING_2D)), textures.nameOf(StarScene::sphereTexture));
}

TEST_F(StarSceneTest, FadeColourOnlyAfterEighteenSeconds)
{
    glColor4f(0.2f, 0.4f, 0.6f, 0.8f);
    render(scene, 18000);
    EXPECT_EQ(floatState4(GL_CURRENT_COLOR), (std::array<GLfloat, 4>{0.2f, 0.4f, 0.6f, 0.8f}));

    render(scene, 18001);
    for (const GLfloat channel : floatState4(GL_CURRENT_COLOR))
        EXPECT_NEAR(channel, 0.9999f, 1e-6f);

    render(scene, 23000);
    for (const GLfloat channel : floatState4(GL_CURRENT_COLOR))
        EXPECT_NEAR(channel, 0.5f, 1e-6f);
}

// From 23001 ms only the closing card is drawn, fading in at 0.0001 per millisecond with the
// blending it finds; the sphere and star, and their lighting, are gone.
TEST_F(StarSceneTest, ClosingCardReplacesSphereAndStarAfterTwentyThreeSeconds)
{
    render(scene, 23000);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));

    stateEnable(GL_BLEND); // as the Text scene leaves it
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    clearScreen();
    render(scene, 28000); // alpha 0.5
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    const FrameImage image = frame();
    for (const Pixel p : {Pixel{0, 0}, Pixel{320, 240}, Pixel{639, 479}})
        EXPECT_NEAR(image.at(p.x, p.y).r, 128, 2) << p.x << "," << p.y;
    EXPECT_NEAR(floatState4(GL_CURRENT_COLOR)[3], 0.5f, 1e-6f);

    render(scene, 23001);
    EXPECT_NEAR(floatState4(GL_CURRENT_COLOR)[3], 0.0001f, 1e-7f);
}

// With blending off, as the text overlay leaves it, the card is drawn opaque at once.
TEST_F(StarSceneTest, ClosingCardIsOpaqueWhenBlendingWasLeftOff)
{
    stateDisable(GL_BLEND);
    render(scene, 23001);
    EXPECT_EQ(frame().at(320, 240).brightness(), 765);
}

// Every triangle joins one spike tip to an edge of the cube face that faces it, and each
// tip's four triangles use that face's four edges.
TEST(StarTable, EachSpikeStandsOnTheFourEdgesOfItsFace)
{
    const float cube = 0.58001f;
    for (int row = 0; row < 8; ++row)
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(std::abs(starVertices[row][axis]), cube, 2e-5f) << "row " << row;
    for (int row = 8; row < starVertexCount; ++row) {
        float length = 0;
        for (int axis = 0; axis < 3; ++axis)
            length += std::abs(starVertices[row][axis]);
        EXPECT_FLOAT_EQ(length, 4.11307f) << "row " << row;
    }

    std::set<std::pair<int, int>> edgesOfTip[starVertexCount];
    for (const auto& triangle : starTriangles) {
        std::vector<int> corners;
        int tip = -1;
        for (const int row : triangle) {
            if (row >= 8)
                tip = row;
            else
                corners.push_back(row);
        }
        ASSERT_NE(tip, -1);
        ASSERT_EQ(corners.size(), 2u);
        for (const int corner : corners) {
            for (int axis = 0; axis < 3; ++axis) {
                if (starVertices[tip][axis] != 0.0f) {
                    EXPECT_GT(starVertices[corner][axis] * starVertices[tip][axis], 0.0f)
                        << "corner " << corner << " is not on the face under tip " << tip;
                }
            }
        }
        int shared = 0; // an edge: the two corners differ in exactly one coordinate
        for (int axis = 0; axis < 3; ++axis)
            shared += std::abs(starVertices[corners[0]][axis] - starVertices[corners[1]][axis]) < 1e-3f;
        EXPECT_EQ(shared, 2);
        edgesOfTip[tip].insert({std::min(corners[0], corners[1]), std::max(corners[0], corners[1])});
    }
    for (int tip = 8; tip < starVertexCount; ++tip)
        EXPECT_EQ(edgesOfTip[tip].size(), 4u) << "tip " << tip;
}

} // namespace
