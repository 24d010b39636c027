/*
 * Writes a byte buffer as a complete file, reporting any open, write or close failure on stderr.
 */
#include "FileOutput.h"

#include <cstdio>

namespace artgen {

bool writeWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Close is checked as well, because buffered bytes can still fail to land when the file is
    // closed.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::fprintf(stderr, "artgen: short write to %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace artgen
