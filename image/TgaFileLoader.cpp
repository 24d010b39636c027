#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "image/ImageFileLoaders.h"
#include "image/LoaderBytes.h"

// Uncompressed TGA as stored: the pixel bytes from offset 18 on in the file's own channel
// order, whatever the id length, colour-map or image type say. Nothing in the header is
// tested; the depth only sets the row size.

namespace {

constexpr int headerBlockSize = 12;
// Width low and high, height low and high, depth and descriptor, one byte at a time.
bool readSizeFields(std::FILE* file, int& width, int& height, int& depth)
{
    int bytes[6];
    for (int& byte : bytes) {
        byte = std::getc(file);
        if (byte == EOF)
            return false;
    }
    width = bytes[0] | bytes[1] << 8;
    height = bytes[2] | bytes[3] << 8;
    depth = bytes[4];
    return true;
}

// Everything between opening and closing the file; shows the failure and returns null.
Image* readTga(std::FILE* file, const char* path)
{
    unsigned char block[headerBlockSize];
    int width = 0;
    int height = 0;
    int depth = 0;
    if (std::fread(block, sizeof block, 1, file) != 1 || !readSizeFields(file, width, height, depth)) {
        imageLoadErrorNaming("Can't load header (%s)", path);
        return nullptr;
    }
    const long dataBytes = bytesLeft(file);
    if (dataBytes < 0) {
        imageLoadErrorNaming("Can't load header (%s)", path);
        return nullptr;
    }

    const std::uint64_t bytesPerRow = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>((depth + 1) / 8);
    const std::uint64_t storageBytes = bytesPerRow * static_cast<std::uint64_t>(height);
    // A picture with no bytes, or a file with none after the header: not one byte can arrive.
    if (storageBytes == 0 || dataBytes == 0) {
        imageLoadErrorNaming("Can't load file (%s)", path);
        return nullptr;
    }
    if (fileTooShortFor(storageBytes, dataBytes)) {
        imageLoadErrorNaming("Can't load file (%s)", path);
        return nullptr;
    }
    if (storageBytes > INT32_MAX) {
        imageLoadErrorNaming("Can't malloc (%s)", path);
        return nullptr;
    }
    // Zeroed, so that a short read leaves zeros where the file ends.
    auto* storage = static_cast<std::uint32_t*>(std::calloc(storageBytes, 1));
    if (storage == nullptr) {
        imageLoadErrorNaming("Can't malloc (%s)", path);
        return nullptr;
    }
    if (std::fread(storage, 1, storageBytes, file) == 0) {
        std::free(storage);
        imageLoadErrorNaming("Can't load file (%s)", path);
        return nullptr;
    }

    // imageWrap releases the storage itself when it cannot allocate the record.
    Image* image = imageWrap(width, height, depth, storage);
    if (image == nullptr)
        imageLoadErrorNaming("Cant's malloc (%s)", path);
    return image;
}

// Bottom-left-origin files come out top row first.
void reverseRows(Image& image)
{
    auto* bytes = reinterpret_cast<unsigned char*>(image.pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(image.bytesPerRow);
    for (int i = 0; i < image.height / 2; ++i) {
        unsigned char* upper = bytes + static_cast<std::size_t>(i) * rowBytes;
        unsigned char* lower = bytes + static_cast<std::size_t>(image.height - 1 - i) * rowBytes;
        std::swap_ranges(upper, upper + rowBytes, lower);
    }
}

} // namespace

Image* imageLoadTga(const char* path)
{
    if (path == nullptr) {
        imageLoadError("Opening a TGA with NULL filename");
        return nullptr;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        imageLoadErrorNaming("Can't open file -> %s", path);
        return nullptr;
    }
    Image* image = readTga(file, path);
    // The stream is gone whatever fclose reports.
    const bool closed = std::fclose(file) == 0;
    if (image == nullptr)
        return nullptr;
    if (!closed) {
        imageLoadErrorNaming("Can't close file (%s)", path);
        imageFree(image);
        return nullptr;
    }
    if (image->bitsPerPixel == 32)
        reverseRows(*image);
    return image;
}
