/*
 * Builds picture records with std::malloc and keeps their pixel storage in a second allocation,
 * which imageCreate zero-fills, imageWrap adopts and the TGA decoder fills; imageFree releases
 * both with std::free, so any storage handed in must come from the malloc family.
 */
#include "image/Image.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include "image/ImageStorage.h"
#include "resources/ResourceTable.h"

std::int64_t imageBytesPerRow(std::int64_t width, std::int64_t bitsPerPixel)
{
    // Bytes per pixel round down after adding one bit: 24 bits give 3, 32 give 4, 15 give 2; width
    // 100 at 24 bits gives 300.
    return width * ((bitsPerPixel + 1) / 8);
}

Image* imageAllocateRecord(int width, int height, int bitsPerPixel)
{
    void* memory = std::malloc(sizeof(Image));
    if (memory == nullptr)
        return nullptr;
    // Placement new runs the default member initialisers on the raw memory, so pixels starts null
    // until a constructor sets it.
    auto* image = new (memory) Image;
    image->width = width;
    image->height = height;
    image->bitsPerPixel = bitsPerPixel;
    image->bytesPerRow = static_cast<std::int32_t>(imageBytesPerRow(width, bitsPerPixel));
    return image;
}

Image* imageCreate(int width, int height, int bitsPerPixel)
{
    if (width < 0 || height < 0 || bitsPerPixel < 0)
        return nullptr;
    const std::int64_t bytesPerRow = imageBytesPerRow(width, bitsPerPixel);
    if (bytesPerRow > INT32_MAX)
        return nullptr;
    // Both factors are at most INT32_MAX, so the 64-bit product cannot wrap; the SIZE_MAX test
    // below matters where size_t is narrower.
    const std::uint64_t bytes = static_cast<std::uint64_t>(bytesPerRow) * static_cast<std::uint64_t>(height);
    if (bytes > SIZE_MAX)
        return nullptr;

    Image* image = imageAllocateRecord(width, height, bitsPerPixel);
    if (image == nullptr)
        return nullptr;
    // At least one byte, so that a picture always has storage to point at.
    image->pixels = static_cast<std::uint32_t*>(std::calloc(bytes == 0 ? 1 : static_cast<std::size_t>(bytes), 1));
    if (image->pixels == nullptr) {
        std::free(image);
        return nullptr;
    }
    return image;
}

Image* imageWrap(int width, int height, int bitsPerPixel, std::uint32_t* storage)
{
    Image* image = imageAllocateRecord(width, height, bitsPerPixel);
    if (image == nullptr) {
        // The storage was handed over; without a record to adopt it nobody else would free it.
        std::free(storage);
        return nullptr;
    }
    image->pixels = storage;
    return image;
}

Image* imageFromTgaResource(int resourceId)
{
    const ResourceBytes bytes = findResource(resourceId);
    if (!bytes)
        return nullptr;
    return imageFromTgaData(bytes.data, bytes.size);
}

void imageFree(Image* image)
{
    if (image == nullptr)
        return;
    std::free(image->pixels);
    std::free(image);
}
