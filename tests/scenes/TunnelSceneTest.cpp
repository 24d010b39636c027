#include <vector>

#include "scenes/TunnelScene.h"
#include "tests/scenes/SceneFixture.h"

namespace {

class TunnelSceneTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        paint(TunnelScene::wallTexture, 128, 128, 128);
        paint(TunnelScene::firstBadgeTexture, 0, 255, 0);
        paint(TunnelScene::firstCardTexture, 0, 0, 255);
        paint(TunnelScene::secondBadgeTexture, 0, 255, 0);
        paint(TunnelScene::secondCardTexture, 0, 0, 255);
        prepare(scene);
    }

    TunnelScene scene;
};

struct SpeedStep {
    std::int32_t t;
    float speedAfter;
};

// Each render inside an episode raises the speed; renders on the episode bounds do not.
TEST_F(TunnelSceneTest, EpisodesRaiseTheSpeedForLaterFrames)
{
    const std::vector<SpeedStep> steps = {
        {0, 0.003f},    {8000, 0.003f}, {8001, 0.03f},  {9499, 0.03f},  {9500, 0.03f}, {14000, 0.03f},
        {14001, 0.06f}, {15499, 0.06f}, {15500, 0.06f}, {19500, 0.06f}, {9000, 0.03f}, {19600, 0.03f},
    };
    for (const SpeedStep& step : steps) {
        render(scene, step.t);
        EXPECT_FLOAT_EQ(TunnelScene::tunnelSpeed, step.speedAfter) << "t = " << step.t;
    }
}

TEST_F(TunnelSceneTest, RendersThatMissBothEpisodesKeepTheFirstSpeed)
{
    for (const std::int32_t t : {16000, 17000, 19500}) {
        render(scene, t);
        EXPECT_FLOAT_EQ(TunnelScene::tunnelSpeed, 0.003f) << "t = " << t;
    }
}

// The card covers the black screen in its colour and the badge adds its own up and to the
// right; the tube's wall is added over both. The centre looks down the tube onto black.
TEST_F(TunnelSceneTest, PicturesShowOnlyStrictlyInsideEpisodes)
{
    const Pixel badge = screenOf(1.5f, 1.0f, 5.0f);
    struct Expectation {
        std::int32_t t;
        bool pictures;
    };
    for (const Expectation e :
         {Expectation{8000, false}, Expectation{8001, true}, Expectation{9499, true}, Expectation{9500, false},
          Expectation{14000, false}, Expectation{14001, true}, Expectation{15499, true}, Expectation{15500, false}}) {
        TunnelScene::tunnelSpeed = TunnelScene::initialTunnelSpeed;
        render(scene, e.t);
        const FrameImage image = frame();
        const Rgb centre = image.at(320, 240);
        EXPECT_EQ(centre.b, e.pictures ? 255 : 0) << "t = " << e.t;
        const Rgb overBadge = image.at(badge.x, badge.y);
        EXPECT_NEAR(overBadge.g, e.pictures ? 255 : 128, 2) << "t = " << e.t;
        EXPECT_NEAR(overBadge.r, 128, 2) << "t = " << e.t; // the wall, drawn either way
    }
}

// The far end of the tube at z = t * speed - 1000: the screen turns white once z >= -2.5.
// That close, the far opening fills the view, so the screen shows only the clear colour.
TEST_F(TunnelSceneTest, ExitFlashStartsWhenTheFarEndReachesMinusTwoAndAHalf)
{
    struct Case {
        float speed;
        std::int32_t t;
        bool white;
    };
    for (const Case c : {Case{0.06f, 16624, false}, Case{0.06f, 16625, true}, Case{0.06f, 19500, true},
                         Case{0.03f, 33249, false}, Case{0.03f, 33250, true}}) {
        TunnelScene::tunnelSpeed = c.speed;
        render(scene, c.t);
        const FrameImage image = frame();
        EXPECT_EQ(image.meanBrightness(), c.white ? 765.0 : 0.0) << "t = " << c.t << ", speed " << c.speed;
        const auto clear = floatState4(GL_COLOR_CLEAR_VALUE);
        EXPECT_EQ(clear[0], c.white ? 1.0f : 0.0f) << "t = " << c.t;
        EXPECT_EQ(clear[3], 1.0f);
    }
}

// The tube comes closer: its far end, an opening onto the black clear colour, grows on screen.
TEST_F(TunnelSceneTest, FarEndOpeningGrowsAsTheTubeAdvances)
{
    TunnelScene::tunnelSpeed = 0.06f;
    auto openingRadius = [&](std::int32_t t) {
        render(scene, t);
        const FrameImage image = frame();
        int x = 320;
        while (x < 639 && image.at(x, 240).brightness() == 0)
            ++x;
        return x - 320;
    };
    const int at40 = openingRadius(16000); // z = -40: radius 3.5 at distance 40
    const int at20 = openingRadius(16333); // z about -20
    EXPECT_NEAR(at40, 3.5 / (40 * std::tan(22.5 * M_PI / 180) * 4 / 3) * 320, 3);
    EXPECT_NEAR(at20, 3.5 / (20 * std::tan(22.5 * M_PI / 180) * 4 / 3) * 320, 4);
}

// A show started between the episodes still runs at the first speed; the frame that raises
// it places the tube with the speed it found: at 15499 ms and 0.003 the far end is 953 units
// away, beyond the far plane, not 70 as the new 0.06 would put it.
TEST_F(TunnelSceneTest, FrameThatRaisesTheSpeedStillUsesTheOldOne)
{
    auto openingRadiusLeft = [&] {
        // Over the card's blue, the wall adds its grey: the opening is where no red shows.
        const FrameImage image = frame();
        int x = 320;
        while (x > 0 && image.at(x, 240).r < 30)
            --x;
        return 320 - x;
    };
    const double perUnit = 320.0 / (std::tan(22.5 * M_PI / 180) * 4 / 3);
    render(scene, 15499);
    EXPECT_FLOAT_EQ(TunnelScene::tunnelSpeed, 0.06f);
    EXPECT_NEAR(openingRadiusLeft(), 3.5 / 90 * perUnit, 3);

    render(scene, 15499); // now at 0.06: z = -70
    EXPECT_NEAR(openingRadiusLeft(), 3.5 / 70 * perUnit, 3);
}

} // namespace
