#pragma once
#include <cstdint>

class TextureManager;

// One effect of the show: a name, a time window on the show's clock and three operations.
class Scene {
public:
    // When init is called: once at start (register textures), after a mode switch, and
    // after every upload of the textures into a new GL context.
    enum InitMode : std::int32_t {
        RegisterResources = 0,
        AfterModeSwitch = 1,
        AfterUpload = 2,
    };

    virtual ~Scene() = default;

    // Nonzero means success.
    virtual std::int32_t init(std::int32_t mode) = 0;
    // Draws the scene at local time t (ms since startMs). Zero ends the show after this frame.
    virtual std::int32_t render(std::int32_t t) = 0;
    virtual void release() = 0;

    TextureManager* textures = nullptr; // set by the registry before every init
    char name[256] = {};                // set by the scene's own init
    std::int32_t startMs = 0;           // window start, inclusive
    std::int32_t endMs = 0;             // window end, exclusive

protected:
    Scene() = default;
};
