/*
 * Turns a quantized Picture8 into PNG bytes through the shared encoder and writes them in one
 * piece, reporting a failed encode on stderr.
 */
#include "PngWriter.h"

#include "FileOutput.h"
#include "PngEncoder.h"

#include <cstdio>

namespace artgen {

std::vector<std::uint8_t> encodePng(const Picture8& picture)
{
    // Every row unfiltered: simple, and small enough for icons.
    return ::encodePng(picture.width, picture.height, 4, picture.rgba.data(), PngRowFilter::None, 9);
}

bool writePng(const std::string& path, const Picture8& picture)
{
    const std::vector<std::uint8_t> bytes = encodePng(picture);
    // An empty result means the encoder failed, and nothing is written in that case.
    if (bytes.empty()) {
        std::fprintf(stderr, "artgen: cannot compress %s\n", path.c_str());
        return false;
    }
    return writeWholeFile(path, bytes);
}

} // namespace artgen
