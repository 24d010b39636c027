#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "image/ImageFileLoaders.h"
#include "image/LoaderBytes.h"

// 24-bit PCX: 8 bits per plane, the red, green and blue plane lines of each row one after
// the other in a single run-length stream. Only the picture window and the plane count are
// read from the header; the encoding fields, bytes-per-line and the palettes are not.

namespace {

constexpr int headerSize = 128;
constexpr int planeCountOffset = 65;
// Runs carry on across the end of a plane line and of a row.
class RunLengthStream {
public:
    explicit RunLengthStream(std::FILE* file)
        : file(file)
    {
    }

    // The next value, or -1 once the file has ended: what it lacks stays zero.
    int next()
    {
        if (runCount > 0) {
            --runCount;
            return runValue;
        }
        const int byte = std::getc(file);
        if (byte == EOF)
            return -1;
        // 0xC0 itself is a literal, not an empty run.
        if (byte <= 0xC0)
            return byte;
        const int value = std::getc(file);
        if (value == EOF)
            return -1;
        runCount = (byte & 0x3F) - 1;
        runValue = value;
        return value;
    }

private:
    std::FILE* file;
    int runCount = 0;
    int runValue = 0;
};

// ORs each value into its word: red plane at bit 16, green at 8, blue at 0.
void decodePlanes(std::FILE* file, std::uint32_t* words, int width, int height)
{
    RunLengthStream stream(file);
    static constexpr int planeShifts[] = {16, 8, 0};
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = words + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int shift : planeShifts) {
            for (int x = 0; x < width; ++x) {
                const int value = stream.next();
                if (value < 0)
                    return;
                row[x] |= static_cast<std::uint32_t>(value) << shift;
            }
        }
    }
}

// Everything between opening and closing the file; shows the failure and returns null.
Image* readPcx(std::FILE* file, const char* path)
{
    // The first four bytes are only required to be there.
    void* block = std::malloc(4);
    if (block == nullptr) {
        imageLoadErrorNaming("Can't malloc 4 bytes (%s)", path);
        return nullptr;
    }
    const bool blockRead = std::fread(block, 4, 1, file) == 1;
    std::free(block);
    unsigned char header[headerSize] = {};
    if (!blockRead || std::fread(header + 4, headerSize - 4, 1, file) != 1) {
        imageLoadErrorNaming("Can't load header (%s)", path);
        return nullptr;
    }
    if (header[planeCountOffset] < 3) {
        imageLoadErrorNaming("Only 24bpp PCX supported (%s)", path);
        return nullptr;
    }
    const long dataBytes = bytesLeft(file);
    if (dataBytes < 0) {
        imageLoadErrorNaming("Can't load header (%s)", path);
        return nullptr;
    }

    const int width = readLittle16(header + 8) - readLittle16(header + 4) + 1;
    const int height = readLittle16(header + 10) - readLittle16(header + 6) + 1;
    // An empty or inverted window, or one the file cannot hold, is storage not to allocate.
    if (width <= 0 || height <= 0) {
        imageLoadErrorNaming("Cant's malloc (%s)", path);
        return nullptr;
    }
    const std::uint64_t storageBytes =
        std::uint64_t{4} * static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (fileTooShortFor(storageBytes, dataBytes)) {
        imageLoadErrorNaming("Can't load file (%s)", path);
        return nullptr;
    }
    if (storageBytes > INT32_MAX) {
        imageLoadErrorNaming("Cant's malloc (%s)", path);
        return nullptr;
    }
    auto* words = static_cast<std::uint32_t*>(std::calloc(storageBytes, 1));
    if (words == nullptr) {
        imageLoadErrorNaming("Cant's malloc (%s)", path);
        return nullptr;
    }

    decodePlanes(file, words, width, height);

    // imageWrap releases the storage itself when it cannot allocate the record.
    Image* image = imageWrap(width, height, 32, words);
    if (image == nullptr)
        imageLoadErrorNaming("Cant's malloc (%s)", path);
    return image;
}

} // namespace

Image* imageLoadPcx(const char* path)
{
    if (path == nullptr) {
        imageLoadError("Opening a PCX with NULL filename");
        return nullptr;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        imageLoadErrorNaming("Can't open file -> %s", path);
        return nullptr;
    }
    Image* image = readPcx(file, path);
    std::fclose(file);
    return image;
}
