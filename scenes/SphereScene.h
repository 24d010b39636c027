#pragma once
#include "engine/Scene.h"

// "Sphere": the viewer inside two turning textured spheres while two spinning cones close
// in and a wire sphere flies to their meeting point; a white flash, then a solid sphere
// between the cone tips under picture 149.
class SphereScene : public Scene {
public:
    static constexpr std::int32_t sphereTexture = 116;
    static constexpr std::int32_t coneTexture = 138;
    static constexpr std::int32_t cardTexture = 149;

    SphereScene() = default;

    std::int32_t init(std::int32_t mode) override;
    std::int32_t render(std::int32_t t) override;
    void release() override;
};
