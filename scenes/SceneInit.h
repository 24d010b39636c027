#pragma once
#include <cstdint>
#include <span>

class Scene;

struct TextureRegistration {
    std::int32_t resourceId;
    std::uint32_t alpha; // 1: upload with the picture's alpha channel
};

// The init every scene shares: copy the scene's name on every call; register its textures,
// in order, only in the first pass (mode 0), before anything is uploaded. Returns 1.
std::int32_t initScene(Scene& scene, const char* name, std::span<const TextureRegistration> registrations,
                       std::int32_t mode);
