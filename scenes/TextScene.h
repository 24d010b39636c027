#pragma once
#include "engine/Scene.h"

// "Text": seven lettering panels, one a second, each in its own part of the screen, laid
// over what the scenes before it drew at 75 % opacity. Clears only the depth buffer.
class TextScene : public Scene {
public:
    TextScene() = default;

    std::int32_t init(std::int32_t mode) override;
    std::int32_t render(std::int32_t t) override;
    void release() override;
};

// One panel: shown while afterMs < t < beforeMs (the first has no lower bound), centred at
// (x, y) at depth -10.
struct TextPanel {
    static constexpr std::int32_t noLowerBound = -1;

    std::int32_t texture;
    std::int32_t afterMs;
    std::int32_t beforeMs;
    float x;
    float y;

    bool showsAt(std::int32_t t) const { return (afterMs == noLowerBound || t > afterMs) && t < beforeMs; }
};

constexpr int textPanelCount = 7;
// In display order.
extern const TextPanel textPanels[textPanelCount];
