/*
 * Fills 4×4, 32-bit images with one packed colour each and registers them with a texture manager
 * under a resource id, keeping every image so the destructor can free it.
 */
#include "tests/scenes/SolidTextures.h"

#include "image/Image.h"

SolidTextures::~SolidTextures()
{
    for (Image* image : images)
        imageFree(image);
}

void SolidTextures::add(TextureManager& textures, std::int32_t resourceId, std::uint8_t r, std::uint8_t g,
                        std::uint8_t b, std::uint8_t a)
{
    constexpr int side = 4;
    Image* image = imageCreate(side, side, 32);
    // Red goes in the low byte and alpha in the high byte; for example, opaque red (255, 0, 0,
    // 255) packs to 0xFF0000FF.
    const std::uint32_t word = r | (g << 8) | (b << 16) | (static_cast<std::uint32_t>(a) << 24);
    for (int i = 0; i < side * side; ++i)
        image->pixels[i] = word;
    // Kept so the destructor frees it.
    images.push_back(image);
    textures.registerImage(resourceId, image, 0);
}
