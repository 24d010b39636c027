#pragma once
#include <cstdint>

#include "engine/List.h"

struct Image;

// One registered texture, keyed by the resource id it comes from.
struct TextureEntry {
    std::int32_t resourceId = 0;
    std::uint32_t glName = 0;      // from the last uploadAll; 0 before the first
    Image* image = nullptr;        // decoded during the upload for resource entries
    std::uint8_t fromResource = 0; // 1: decode at every upload and free right after
    std::uint32_t alpha = 0;       // exactly 1: upload with the alpha channel
};

// The show's textures by resource id: registered by scenes, uploaded into each new GL
// context in one pass, bound by id with redundant binds skipped.
class TextureManager {
public:
    TextureManager() = default;
    ~TextureManager();
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    TextureEntry* find(std::int32_t resourceId) const;
    void registerTexture(std::int32_t resourceId, std::uint32_t alpha);
    void registerImage(std::int32_t resourceId, Image* image, std::uint32_t alpha);
    void uploadAll();
    // GL name of the id's texture; all bits set when the id is not registered.
    std::uint32_t nameOf(std::int32_t resourceId) const;
    void bind(std::int32_t resourceId);
    // Forgets the bound id, so that the next bind reaches GL; part of resetGLCaches
    // (engine/GLCaches.h).
    void invalidate();

    List<TextureEntry> entries;
    std::uint32_t* names = nullptr; // one per entry, from the last uploadAll
    std::int32_t boundId = -1;
};
