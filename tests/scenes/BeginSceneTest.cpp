#include "scenes/BeginScene.h"
#include "tests/scenes/SceneFixture.h"

namespace {

class BeginSceneTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        paint(BeginScene::cardTexture, 255, 255, 255);
        prepare(scene);
    }

    BeginScene scene;
};

TEST_F(BeginSceneTest, FirstRenderPlacesCardAtMinusTenAndStoresDepthForItsTime)
{
    render(scene, 9000); // angle 180: the card stands square to the screen
    EXPECT_FLOAT_EQ(BeginScene::cardDepth, -5.5f);

    // At depth 10 the 5.6 x 4.4 card covers the middle, well inside the screen.
    const FrameImage image = frame();
    const Pixel inside = screenOf(2.6f, 2.0f, 10.0f);
    const Pixel outside = screenOf(3.0f, 2.4f, 10.0f);
    EXPECT_EQ(image.at(inside.x, inside.y).brightness(), 765);
    EXPECT_EQ(image.at(outside.x, outside.y).brightness(), 0);
}

TEST_F(BeginSceneTest, CardStandsAtTheDepthThePreviousRenderComputed)
{
    render(scene, 8000);
    EXPECT_FLOAT_EQ(BeginScene::cardDepth, -6.0f);
    render(scene, 9000); // drawn at -6, not at its own -5.5
    EXPECT_FLOAT_EQ(BeginScene::cardDepth, -5.5f);

    const FrameImage image = frame();
    const Pixel edgeAtSix = screenOf(2.75f, 2.15f, 6.0f);
    const Pixel beyondAtSix = screenOf(2.9f, 2.3f, 6.0f);
    EXPECT_EQ(image.at(edgeAtSix.x, edgeAtSix.y).brightness(), 765);
    EXPECT_EQ(image.at(beyondAtSix.x, beyondAtSix.y).brightness(), 0);
}

TEST_F(BeginSceneTest, CardTurnsAnticlockwiseAtTwentyDegreesPerSecond)
{
    render(scene, 9000);
    render(scene, 10000); // depth -5.5, angle 200: a rectangle turned 20 degrees anticlockwise
    EXPECT_FLOAT_EQ(BeginScene::cardDepth, -5.0f);

    const FrameImage image = frame();
    // Both points lie on an upright card; turned anticlockwise the upper left one leaves it.
    const Pixel upperRight = screenOf(2.0f, 2.1f, 5.5f);
    const Pixel upperLeft = screenOf(-2.0f, 2.1f, 5.5f);
    EXPECT_EQ(image.at(upperRight.x, upperRight.y).brightness(), 765);
    EXPECT_EQ(image.at(upperLeft.x, upperLeft.y).brightness(), 0);
    EXPECT_EQ(image.at(320, 240).brightness(), 765);
}

TEST_F(BeginSceneTest, FadeOutReplacesTheFadeInColourAfterSixteenSeconds)
{
    render(scene, 16001);
    EXPECT_NEAR(floatState4(GL_CURRENT_COLOR)[3], 0.9996f, 1e-6f);
    render(scene, 17000);
    EXPECT_NEAR(floatState4(GL_CURRENT_COLOR)[3], 0.6f, 1e-6f);
}

TEST_F(BeginSceneTest, FadedOutCardLeavesOnlyTheClearedScreen)
{
    for (const std::int32_t t : {0, 18500, 19000}) {
        clearScreen(1, 0, 0);
        render(scene, t);
        EXPECT_EQ(frame().meanBrightness(), 0.0) << "t = " << t;
    }
}

// The card's alpha is tested against whatever comparison was left: the text overlay's
// "at least 0.3" hides the card at the start of its fade-in.
TEST_F(BeginSceneTest, AlphaTestAsFoundDecidesWhetherAFaintCardShows)
{
    render(scene, 500); // alpha 0.2 under the context's own comparison: every fragment passes
    EXPECT_NEAR(frame().at(320, 240).r, 51, 2);

    glAlphaFunc(GL_GEQUAL, 0.3f);
    render(scene, 500);
    EXPECT_EQ(frame().at(320, 240).r, 0);
    render(scene, 1000); // alpha 0.4
    EXPECT_NEAR(frame().at(320, 240).r, 102, 2);
}

TEST_F(BeginSceneTest, ClearsWithTheClearColourItFinds)
{
    glClearColor(0, 0, 1, 1);
    render(scene, 0);
    const Rgb corner = frame().at(2, 2);
    EXPECT_EQ(corner.r, 0);
    EXPECT_EQ(corner.b, 255);
}

TEST_F(BeginSceneTest, LeavesBlendingDepthTestAndAlphaTestOn)
{
    render(scene, 5000);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(integerState(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(integerState(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(static_cast<GLuint>(integerState(GL_TEXTURE_BINDING_2D)), textures.nameOf(BeginScene::cardTexture));
}

} // namespace
