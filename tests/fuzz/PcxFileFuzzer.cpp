/*
 * Fuzzes imageLoadPcx through a memory file: the input is written out first, and the lowest free
 * descriptor is noted after that, so the memory file is not counted. After the load the box count
 * and that descriptor are compared, and a returned picture is read to its end.
 */
#include <cstddef>
#include <cstdint>

#include "image/ImageFileLoaders.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/FuzzInputFile.h"

// A PCX file loads as width * height words of at most 24 bits, or fails with one message.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* path = fuzzInputFile(data, size);
    const int freeDescriptor = fuzzLowestFreeDescriptor();
    Image* image = imageLoadPcx(path);
    fuzzRequire(fuzzTakeBoxCount() == (image == nullptr ? 1 : 0), "one message exactly when the load fails");
    fuzzRequire(fuzzLowestFreeDescriptor() == freeDescriptor, "file left open");
    if (image != nullptr) {
        fuzzRequire(image->width > 0 && image->height > 0, "empty picture");
        fuzzRequire(image->bitsPerPixel == 32 && image->bytesPerRow == 4 * image->width, "word layout");
        // width is widened to size_t before multiplying, so the product is not formed in int.
        const std::size_t words = static_cast<std::size_t>(image->width) * image->height;
        fuzzReadStorage(*image, words * 4);
        for (std::size_t i = 0; i < words; ++i)
            fuzzRequire(image->pixels[i] >> 24 == 0, "top byte set");
    }
    imageFree(image);
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzInstallQuietBoxes();
    return 0;
}
