/*
 * Fuzzes imageLoadTga through a memory file, noting the lowest free descriptor after the file
 * exists, then checking one box on failure, no descriptor left taken, and storage readable to its
 * end.
 */
#include <cstddef>
#include <cstdint>

#include "image/ImageFileLoaders.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/FuzzInputFile.h"

// A TGA file loads as bytesPerRow * height bytes of storage, or fails with one message.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* path = fuzzInputFile(data, size);
    const int freeDescriptor = fuzzLowestFreeDescriptor();
    Image* image = imageLoadTga(path);
    fuzzRequire(fuzzTakeBoxCount() == (image == nullptr ? 1 : 0), "one message exactly when the load fails");
    fuzzRequire(fuzzLowestFreeDescriptor() == freeDescriptor, "file left open");
    if (image != nullptr) {
        // Row length must equal the width times the depth rounded up to bytes: 3 pixels at 15 bits
        // give 3 * 2 = 6.
        fuzzRequire(image->bytesPerRow == image->width * ((image->bitsPerPixel + 1) / 8), "bytesPerRow");
        fuzzReadStorage(*image, static_cast<std::size_t>(image->bytesPerRow) * image->height);
    }
    imageFree(image);
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzInstallQuietBoxes();
    return 0;
}
