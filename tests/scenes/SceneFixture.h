#pragma once
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdint>

#include "engine/Scene.h"
#include "platform/GLStateCache.h"
#include "process/MessageBoxRecorder.h"
#include "runner/FrameImage.h"
#include "scenes/BeginScene.h"
#include "scenes/TunnelScene.h"
#include "tests/scenes/SceneGL.h"
#include "tests/scenes/SolidTextures.h"
#include "tests/support/GLTestWindow.h"
#include "texture/TextureManager.h"

// A fresh 640x480 GL context per test, a texture manager the scene registers with, and
// one-colour pictures under the ids the test paints.
class SceneFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.ok()) << (boxes.boxes.empty() ? "" : boxes.boxes.front().text);
        BeginScene::cardDepth = BeginScene::initialCardDepth;
        TunnelScene::tunnelSpeed = TunnelScene::initialTunnelSpeed;
    }

    void paint(std::int32_t id, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
    {
        solids.add(textures, id, r, g, b, a);
    }

    // Links the scene as the registry does, registers and uploads its textures.
    void prepare(Scene& scene)
    {
        scene.textures = &textures;
        scene.init(0);
        textures.uploadAll();
        scene.init(2);
    }

    void clearScreen(float r = 0, float g = 0, float b = 0)
    {
        GLfloat previous[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, previous);
        glClearColor(r, g, b, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glClearColor(previous[0], previous[1], previous[2], previous[3]);
    }

    // Renders at t and checks what every render promises: result 1, no GL error.
    void render(Scene& scene, std::int32_t t)
    {
        EXPECT_EQ(scene.render(t), 1) << "t = " << t;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "t = " << t;
    }

    static FrameImage frame() { return readBackBuffer(); }

    // Screen pixel (from the top left) of the eye-space point (x, y) at depth -distance under
    // the scene projection of a 640x480 view.
    struct Pixel {
        int x;
        int y;
    };
    static Pixel screenOf(float x, float y, float distance)
    {
        const double halfHeight = distance * std::tan(22.5 * M_PI / 180.0);
        const double halfWidth = halfHeight * 640.0 / 480.0;
        return {static_cast<int>(std::lround(320.0 + x / halfWidth * 320.0)),
                static_cast<int>(std::lround(240.0 - y / halfHeight * 240.0))};
    }

    // A failure to open the window is recorded rather than shown, which would wait for a click.
    MessageBoxRecorder boxes;
    GLTestWindow window;
    TextureManager textures;
    SolidTextures solids;
};
