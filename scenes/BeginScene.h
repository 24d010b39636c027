#pragma once
#include "engine/Scene.h"

// "Begin": picture 136 on the picture card fades in, turns about the viewing axis while it
// drifts towards the viewer, and fades out. Clears the screen every frame.
class BeginScene : public Scene {
public:
    static constexpr std::int32_t cardTexture = 136;
    static constexpr float initialCardDepth = -10.0f;

    BeginScene() = default;

    std::int32_t init(std::int32_t mode) override;
    std::int32_t render(std::int32_t t) override;
    void release() override;

    // Depth at which the next render places the card: each render stores the depth for its
    // own t, so the card lags one frame behind. Shared by every BeginScene for the life of
    // the program; only tests put it back to its initial value.
    static float cardDepth;
};
