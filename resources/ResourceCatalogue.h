#pragma once
#include <cstddef>
#include <cstdint>

#include "resources/ResourceIds.h"

// The resources embedded in the executable, by numeric id. Every picture is an uncompressed
// 32-bit TGA; a 256x256 one is 262,188 bytes and a 128x128 one 65,580.

struct CataloguePicture {
    int id;
    int width;
    int height;
    std::uint32_t alpha; // the flag a scene registers it with: 1 keeps its alpha channel
    bool font;           // the overlay's glyphs, decoded and uploaded by the overlay itself
};

inline constexpr CataloguePicture cataloguePictures[] = {
    {101, 256, 256, 1, false}, {102, 256, 256, 0, true},  {103, 256, 256, 1, false}, {104, 256, 256, 1, false},
    {105, 256, 256, 1, false}, {111, 128, 128, 0, false}, {116, 256, 256, 0, false}, {117, 256, 256, 1, false},
    {136, 256, 256, 1, false}, {138, 128, 128, 0, false}, {139, 256, 256, 1, false}, {141, 256, 256, 0, false},
    {144, 128, 128, 0, false}, {145, 128, 128, 1, false}, {146, 256, 256, 1, false}, {147, 256, 256, 1, false},
    {148, 256, 256, 1, false}, {149, 256, 256, 1, false}, {150, 256, 256, 0, false},
};

inline constexpr std::size_t cataloguePictureCount = sizeof cataloguePictures / sizeof cataloguePictures[0];

// Bytes of an embedded TGA picture: header, 32-bit pixels and the 26-byte TGA 2.0 footer.
constexpr std::size_t catalogueTgaBytes(const CataloguePicture& picture)
{
    return 18 + static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4 + 26;
}

// The catalogue's row for this id, or null.
constexpr const CataloguePicture* findCataloguePicture(int id)
{
    for (const CataloguePicture& picture : cataloguePictures) {
        if (picture.id == id)
            return &picture;
    }
    return nullptr;
}

static_assert(cataloguePictureCount == 19);
static_assert(catalogueTgaBytes(*findCataloguePicture(101)) == 262188);
static_assert(catalogueTgaBytes(*findCataloguePicture(111)) == 65580);
