#pragma once
#include <cstdint>

class TextureManager;

// One effect of the show: a name, a time window on the show's clock and three operations.
// The engine owns no scene: a scene must outlive the Demo it is added to.
class Scene {
public:
    // When init is called. Each call gets a current GL context.
    enum InitMode : std::int32_t {
        // Once, before the window is shown: register textures with `textures` and set
        // `name`. Nothing is uploaded yet; draw nothing.
        RegisterResources = 0,
        // After F11 built a new window and uploaded the textures into its context, right
        // before AfterUpload: rebuild what lived in the old context (display lists,
        // quadrics).
        AfterModeSwitch = 1,
        // After every upload of the textures into a new context (at start and after each
        // mode switch): the texture names in `textures` are new.
        AfterUpload = 2,
    };

    virtual ~Scene() = default;

    // mode is one of InitMode. Nonzero means success. A zero at RegisterResources is
    // reported to the viewer and leaves the scenes registered after this one without
    // their init; the show goes on.
    virtual std::int32_t init(std::int32_t mode) = 0;
    // Draws the scene at local time t: milliseconds since startMs, from 0 up to but not
    // including endMs - startMs. The GL context is current and holds whatever state the
    // scene drawn before this one left; capabilities go through GLStateCache and textures
    // through `textures` (engine/GLCaches.h). Zero ends the show after this frame.
    virtual std::int32_t render(std::int32_t t) = 0;
    // At shutdown, after the window and its GL context are gone: free memory only, make no
    // GL call.
    virtual void release() = 0;

    TextureManager* textures = nullptr; // set by the registry before every init; not owned
    char name[256] = {};                // set by the scene's own init; a terminated string
    std::int32_t startMs = 0;           // window start on the show's clock, inclusive
    std::int32_t endMs = 0;             // window end, exclusive

protected:
    Scene() = default;
};
