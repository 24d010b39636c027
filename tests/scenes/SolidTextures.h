#pragma once
#include <cstdint>
#include <vector>

#include "texture/TextureManager.h"

struct Image;

// Pictures of one colour each, handed to a texture manager under the ids a scene registers,
// so that what a scene draws can be told apart by colour. Registered before the scene's own
// registration, which then only adds its alpha flag.
class SolidTextures {
public:
    ~SolidTextures();

    // r, g, b, a in 0..255.
    void add(TextureManager& textures, std::int32_t resourceId, std::uint8_t r, std::uint8_t g, std::uint8_t b,
             std::uint8_t a = 255);

private:
    std::vector<Image*> images;
};
