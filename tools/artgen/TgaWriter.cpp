/*
 * encodeTga builds the whole file in memory: header, pixels, then footer. writeTga first checks
 * that buffer against tgaFileSize, then writes it, reopens the file and compares its size on disk
 * with the buffer.
 */
#include "TgaWriter.h"

#include "FileOutput.h"

#include <cstdio>
#include <cstring>

namespace artgen {

std::vector<std::uint8_t> encodeTga(const Picture8& picture)
{
    std::vector<std::uint8_t> out(tgaFileSize(picture.width, picture.height), 0);
    // Header: no image id, no colour map, type 2 (uncompressed true-colour);
    // colour-map fields and origin stay zero.
    out[2] = 2;
    // Dimensions are stored as 16-bit little-endian values, so each must fit below 65536.
    out[12] = static_cast<std::uint8_t>(picture.width & 0xFF);
    out[13] = static_cast<std::uint8_t>(picture.width >> 8);
    out[14] = static_cast<std::uint8_t>(picture.height & 0xFF);
    out[15] = static_cast<std::uint8_t>(picture.height >> 8);
    out[16] = 32;
    out[17] = 0x08;
    std::size_t at = 18;
    // The descriptor leaves the top-left origin bit clear, so rows are written from the bottom up.
    for (int y = picture.height - 1; y >= 0; --y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
            // Picture8 stores RGBA, and TGA wants B, G, R, A.
            out[at++] = p[2];
            out[at++] = p[1];
            out[at++] = p[0];
            out[at++] = p[3];
        }
    // Footer: extension and developer offsets (zero), signature with its NUL.
    at += 8;
    const char signature[] = "TRUEVISION-XFILE.";
    std::memcpy(&out[at], signature, sizeof signature);
    return out;
}

bool writeTga(const std::string& path, const Picture8& picture)
{
    const std::vector<std::uint8_t> bytes = encodeTga(picture);
    if (bytes.size() != tgaFileSize(picture.width, picture.height)) {
        std::fprintf(stderr, "artgen: %s encoded to %zu bytes\n", path.c_str(), bytes.size());
        return false;
    }
    if (!writeWholeFile(path, bytes))
        return false;
    // Reads the size back to catch a short write that writeWholeFile did not report.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fclose(file);
    if (size != static_cast<long>(bytes.size())) {
        std::fprintf(stderr, "artgen: %s is %ld bytes on disk, expected %zu\n", path.c_str(), size, bytes.size());
        return false;
    }
    return true;
}

} // namespace artgen
