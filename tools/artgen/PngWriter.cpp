#include "PngWriter.h"

#include "FileOutput.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>

namespace artgen {

namespace {

void putBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data)
{
    putBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, &out[typeAt], static_cast<uInt>(4 + data.size()));
    putBigEndian32(out, static_cast<std::uint32_t>(crc));
}

} // namespace

std::vector<std::uint8_t> encodePng(const Picture8& picture)
{
    std::vector<std::uint8_t> header;
    putBigEndian32(header, static_cast<std::uint32_t>(picture.width));
    putBigEndian32(header, static_cast<std::uint32_t>(picture.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace

    // Every row with filter 0 (none): simple, and small enough for icons.
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back(0);
        const std::uint8_t* row = &picture.rgba[y * rowBytes];
        raw.insert(raw.end(), row, row + rowBytes);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return out;
}

bool writePng(const std::string& path, const Picture8& picture)
{
    const std::vector<std::uint8_t> bytes = encodePng(picture);
    if (bytes.empty()) {
        std::fprintf(stderr, "artgen: cannot compress %s\n", path.c_str());
        return false;
    }
    return writeWholeFile(path, bytes);
}

} // namespace artgen
