#include <algorithm>
#include <optional>

#include "scenes/TextScene.h"
#include "tests/scenes/SceneFixture.h"

namespace {

struct PanelColour {
    std::int32_t texture;
    Rgb colour;
};

// One colour per panel, so that a frame tells which panel it shows.
const PanelColour panelColours[] = {
    {103, {200, 0, 0}},   {104, {0, 200, 0}},   {117, {0, 0, 200}},     {101, {200, 200, 0}},
    {105, {0, 200, 200}}, {146, {200, 0, 200}}, {139, {200, 200, 200}},
};

class TextSceneTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        for (const PanelColour& panel : panelColours)
            paint(panel.texture, panel.colour.r, panel.colour.g, panel.colour.b);
        prepare(scene);
    }

    // The lit pixels of the frame: their one colour and the rectangle that holds them
    // (right and bottom exclusive).
    struct Lit {
        int count = 0;
        Rgb colour;
        bool mixed = false;
        int left = 640;
        int right = 0;
        int top = 480;
        int bottom = 0;
    };
    Lit litPixels()
    {
        const FrameImage image = frame();
        Lit lit;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const Rgb c = image.at(x, y);
                if (c.brightness() == 0)
                    continue;
                if (lit.count > 0 && (c.r != lit.colour.r || c.g != lit.colour.g || c.b != lit.colour.b))
                    lit.mixed = true;
                lit.colour = c;
                lit.left = std::min(lit.left, x);
                lit.right = std::max(lit.right, x + 1);
                lit.top = std::min(lit.top, y);
                lit.bottom = std::max(lit.bottom, y + 1);
                ++lit.count;
            }
        }
        return lit;
    }

    TextScene scene;
};

struct SlotCase {
    std::int32_t t;
    std::optional<int> panel; // index into textPanels, in display order
};

// Each panel in its own second and its own part of the screen, at 75 % over black; at each
// whole second and from the seventh on, nothing.
TEST_F(TextSceneTest, EachPanelInItsSecondAndItsQuarter)
{
    const SlotCase cases[] = {
        {0, 0},     {500, 0},   {999, 0},   {1000, {}},  {1001, 1},   {1999, 1},  {2000, {}},
        {2500, 2},  {3000, {}}, {3500, 3},  {4000, {}},  {4500, 4},   {5000, {}}, {5500, 5},
        {6000, {}}, {6999, 6},  {7000, {}}, {12000, {}}, {20000, {}},
    };
    // Panel centres at depth 10, in display order; the first stands at 2.5, not 3.
    const float centreX[] = {2.5f, -3, -3, 3, 3, -3, 3};
    const float centreY[] = {2, -2, 2, -2, 2, 1, -1};
    const std::int32_t textureOf[] = {103, 104, 117, 101, 105, 146, 139};

    for (const SlotCase& c : cases) {
        clearScreen();
        render(scene, c.t);
        const Lit lit = litPixels();
        if (!c.panel) {
            EXPECT_EQ(lit.count, 0) << "t = " << c.t;
            continue;
        }
        const int i = *c.panel;
        ASSERT_GT(lit.count, 0) << "t = " << c.t;
        EXPECT_FALSE(lit.mixed) << "t = " << c.t;
        const Rgb& painted = panelColours[i].colour;
        ASSERT_EQ(panelColours[i].texture, textureOf[i]);
        EXPECT_NEAR(lit.colour.r, painted.r * 0.75, 2) << "t = " << c.t;
        EXPECT_NEAR(lit.colour.g, painted.g * 0.75, 2) << "t = " << c.t;
        EXPECT_NEAR(lit.colour.b, painted.b * 0.75, 2) << "t = " << c.t;
        // The 6 x 6 panel's rectangle on screen, cut by the screen's edges.
        const Pixel low = screenOf(centreX[i] - 3, centreY[i] - 3, 10.0f);
        const Pixel high = screenOf(centreX[i] + 3, centreY[i] + 3, 10.0f);
        const int left = std::max(low.x, 0);
        const int right = std::min(high.x, 640);
        const int top = std::max(high.y, 0);
        const int bottom = std::min(low.y, 480);
        EXPECT_NEAR(lit.left, left, 1) << "t = " << c.t;
        EXPECT_NEAR(lit.right, right, 1) << "t = " << c.t;
        EXPECT_NEAR(lit.top, top, 1) << "t = " << c.t;
        EXPECT_NEAR(lit.bottom, bottom, 1) << "t = " << c.t;
        EXPECT_NEAR(lit.count, (right - left) * (bottom - top), 2 * (right - left + bottom - top)) << "t = " << c.t;
    }
}

// After the last panel the set-up still runs: the next scene finds the same state whatever t.
TEST_F(TextSceneTest, LeavesItsStateEvenWhenNoPanelShows)
{
    for (const std::int32_t t : {500, 7000, 20000}) {
        glClearDepth(1.0);
        glDepthMask(GL_TRUE);
        glClearDepth(0.25);
        glClear(GL_DEPTH_BUFFER_BIT); // the Text scene must clear this back to 1
        glClearDepth(1.0);
        glDepthMask(GL_FALSE);
        stateEnable(GL_ALPHA_TEST); // as another drawer would, through the cache
        stateEnable(GL_LIGHTING);

        render(scene, t);
        GLfloat depth = 0;
        glReadPixels(10, 10, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        EXPECT_EQ(depth, 1.0f) << "t = " << t;
        EXPECT_TRUE(depthMaskOn()) << "t = " << t;
        EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST)) << "t = " << t;
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING)) << "t = " << t;
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << "t = " << t;
        EXPECT_TRUE(glIsEnabled(GL_BLEND)) << "t = " << t;
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)) << "t = " << t;
        EXPECT_EQ(integerState(GL_BLEND_SRC), GL_SRC_ALPHA) << "t = " << t;
        EXPECT_EQ(integerState(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA) << "t = " << t;
        EXPECT_EQ(floatState4(GL_CURRENT_COLOR), (std::array<GLfloat, 4>{1, 1, 1, 0.75f})) << "t = " << t;
        EXPECT_EQ(static_cast<GLuint>(integerState(GL_TEXTURE_BINDING_2D)), this->textures.nameOf(139)) << "t = " << t;
    }
}

} // namespace
