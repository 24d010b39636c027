#pragma once
#include <cstdint>

#include "list/List.h"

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
//
// Ids are any int32 value; an id names one entry however often it is registered. The
// functions marked "GL" need a current GL context; the others make no GL call.
class TextureManager {
public:
    TextureManager() = default;
    // Frees the entries and the name table; never frees a picture given to registerImage
    // and makes no GL call (the textures go with their context).
    ~TextureManager();
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    // The entry registered under resourceId, or null. The entry belongs to the manager and
    // lives as long as it does.
    TextureEntry* find(std::int32_t resourceId) const;
    // Registers the embedded picture resources/<resourceId>.tga: every uploadAll decodes it
    // and frees the decoded copy right after. alpha 1 keeps the alpha channel; any other
    // value uploads RGB. A second registration of the same id only ORs alpha into the first.
    void registerTexture(std::int32_t resourceId, std::uint32_t alpha);
    // Registers a picture already decoded. The picture stays the caller's: the manager never
    // frees it, and it must live, unchanged in size, until the last uploadAll that can run
    // (in practice as long as the manager). null uploads an empty texture. A second
    // registration of the same id only ORs alpha into the first and keeps its picture.
    void registerImage(std::int32_t resourceId, Image* image, std::uint32_t alpha);
    // GL. Makes one new texture object per entry in the current context, in registration
    // order, with linear filtering, and stores its name in the entry and in names. Names of
    // an earlier upload are never deleted: they belonged to a context that is gone. A
    // picture that fails to decode leaves its texture empty (it draws untextured). Forgets
    // the bound id and leaves the last entry's texture bound. With no entries, or when the
    // name table cannot be allocated, it makes nothing and names stays null.
    void uploadAll();
    // GL name of the id's texture from the last uploadAll: 0 before the first upload, all
    // bits set when the id is not registered.
    std::uint32_t nameOf(std::int32_t resourceId) const;
    // GL. Binds nameOf(resourceId) to GL_TEXTURE_2D unless resourceId is the id bound last,
    // then remembers it. The texture unit's enable state is the caller's business.
    void bind(std::int32_t resourceId);
    // Forgets the bound id, so that the next bind reaches GL; part of resetGLCaches
    // (engine/GLCaches.h).
    void invalidate();

    List<TextureEntry> entries;
    std::uint32_t* names = nullptr; // one per entry, from the last uploadAll
    std::int32_t boundId = -1;      // the id bound last; -1 when not known
};
