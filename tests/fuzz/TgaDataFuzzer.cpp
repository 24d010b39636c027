/*
 * Fuzzes imageFromTgaData straight from memory; it must never show a box, and a returned picture
 * has its width * height words read to the end.
 */
#include <cstddef>
#include <cstdint>

#include "image/Image.h"
#include "tests/fuzz/FuzzChecks.h"

// The memory decoder is silent and hands out width * height pixel words.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Image* image = imageFromTgaData(data, size);
    fuzzRequire(fuzzTakeBoxCount() == 0, "the memory decoder showed a message");
    if (image != nullptr) {
        fuzzRequire(image->width >= 0 && image->height >= 0, "negative size");
        fuzzReadStorage(*image, static_cast<std::size_t>(image->width) * image->height * 4);
    }
    imageFree(image);
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzInstallQuietBoxes();
    return 0;
}
