#include "image/Image.h"

#include <cstdlib>

Image* imageCreate(int, int, int) { return nullptr; }
Image* imageWrap(int, int, int, std::uint32_t*) { return nullptr; }
Image* imageFromTgaResource(int) { return nullptr; }
Image* imageFromTgaData(const std::uint8_t*, std::size_t) { return nullptr; }

void imageFree(Image* image)
{
    if (image == nullptr)
        return;
    std::free(image->pixels);
    delete image;
}
