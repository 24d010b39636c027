#pragma once
#include "engine/Scene.h"

// "Tunel": a textured tube turning about the viewing axis and rushing towards the viewer,
// leaping forward under two picture episodes, ending in white when its far end arrives.
class TunnelScene : public Scene {
public:
    static constexpr std::int32_t wallTexture = 111;
    static constexpr std::int32_t firstBadgeTexture = 144;
    static constexpr std::int32_t firstCardTexture = 148;
    static constexpr std::int32_t secondBadgeTexture = 145;
    static constexpr std::int32_t secondCardTexture = 147;
    static constexpr float initialTunnelSpeed = 0.003f;
    static constexpr float firstEpisodeSpeed = 0.03f;
    static constexpr float secondEpisodeSpeed = 0.06f;

    TunnelScene() = default;

    std::int32_t init(std::int32_t mode) override;
    std::int32_t render(std::int32_t t) override;
    void release() override;

    // Units per millisecond of local time; the tube's position is t times this, so raising
    // it makes the tube leap. Each episode raises it for the frames after it. Shared by
    // every TunnelScene for the life of the program; only tests put it back.
    static float tunnelSpeed;
};
