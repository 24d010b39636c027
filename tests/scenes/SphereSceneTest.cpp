#include "scenes/SphereScene.h"
#include "tests/scenes/SceneFixture.h"

namespace {

class SphereSceneTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        paint(SphereScene::sphereTexture, 255, 0, 0);
        paint(SphereScene::coneTexture, 0, 0, 255);
        paint(SphereScene::cardTexture, 0, 255, 0);
        prepare(scene);
    }

    SphereScene scene;
};

TEST_F(SphereSceneTest, WireSpherePathUpToTheConesMeeting)
{
    render(scene, 8500);
    const FrameImage image = frame();
    EXPECT_LT(image.meanBrightness(), 700.0); // no flash
    EXPECT_NE(image.at(320, 240).g, 255);     // no card
    EXPECT_FALSE(depthMaskOn());
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(integerState(GL_BLEND_DST), GL_ONE);
    EXPECT_EQ(floatState4(GL_COLOR_CLEAR_VALUE)[0], 0.0f);
}

// Only the colour buffer turns white: the depth mask is off, so the depth buffer keeps
// what it held. The white clear colour stays behind.
TEST_F(SphereSceneTest, FlashWhitensTheColourBufferOnly)
{
    for (const std::int32_t t : {8501, 8550, 8599}) {
        glClearDepth(0.5);
        clearScreen();
        glClearDepth(1.0);
        render(scene, t);
        const FrameImage image = frame();
        EXPECT_EQ(image.meanBrightness(), 765.0) << "t = " << t;
        GLfloat depth = 0;
        glReadPixels(320, 240, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        EXPECT_NEAR(depth, 0.5f, 1e-3f) << "t = " << t;
        EXPECT_EQ(floatState4(GL_COLOR_CLEAR_VALUE), (std::array<GLfloat, 4>{1, 1, 1, 1})) << "t = " << t;
        EXPECT_FALSE(depthMaskOn()) << "t = " << t;
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)) << "t = " << t;
    }
}

TEST_F(SphereSceneTest, CardCoversTheViewFromEightSixHundred)
{
    for (const std::int32_t t : {8600, 15000, 25500}) {
        clearScreen();
        render(scene, t);
        const FrameImage image = frame();
        for (const Pixel p : {Pixel{0, 0}, Pixel{639, 0}, Pixel{320, 240}, Pixel{0, 479}, Pixel{639, 479}}) {
            const Rgb c = image.at(p.x, p.y);
            EXPECT_EQ(c.r, 0) << "t = " << t << " at " << p.x << "," << p.y;
            EXPECT_EQ(c.g, 255) << "t = " << t << " at " << p.x << "," << p.y;
            EXPECT_EQ(c.b, 0) << "t = " << t << " at " << p.x << "," << p.y;
        }
        EXPECT_TRUE(depthMaskOn());
        EXPECT_EQ(integerState(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    }
}

// The first large sphere takes the colour it finds: behind the Begin card's faded colour it
// stays invisible and only the second sphere's 60 % shows.
TEST_F(SphereSceneTest, FirstSphereTakesTheColourItFinds)
{
    const Pixel abovetheCones{320, 30};
    glColor4f(1, 1, 1, 1);
    render(scene, 2000);
    EXPECT_EQ(frame().at(abovetheCones.x, abovetheCones.y).r, 255);

    clearScreen();
    glColor4f(1, 1, 1, 0);
    render(scene, 2000);
    EXPECT_NEAR(frame().at(abovetheCones.x, abovetheCones.y).r, 153, 2);
}

// The right cone's tip travels from x = 13 towards the centre: at 5000 ms it is at 8, at
// 8000 ms at 5, opening towards +x.
TEST_F(SphereSceneTest, RightConeTipClosesIn)
{
    const Pixel probe = screenOf(7.0f, 0.0f, 20.0f);
    render(scene, 5000);
    const Rgb before = frame().at(probe.x, probe.y);
    EXPECT_EQ(before.b, 0) << "tip at 8: the point at 7 lies before it";

    clearScreen();
    render(scene, 8000);
    const Rgb after = frame().at(probe.x, probe.y);
    EXPECT_EQ(after.r, 0) << "tip at 5: the point at 7 lies inside the cone";
    EXPECT_EQ(after.b, 255);
}

} // namespace
