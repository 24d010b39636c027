/*
 * Builds a PNG in memory. Rows are first filtered, either unchanged or with Paeth, each behind its
 * type byte. The whole stream is then deflated by zlib's compress2. The signature, IHDR, one IDAT
 * and IEND are assembled with appendChunk, which writes each chunk's length, type, data and CRC.
 * The encoder adds nothing else, so identical pixels and settings give identical bytes.
 */
#include "PngEncoder.h"

#include <zlib.h>

#include <cstdlib>

namespace {

// PNG integers are big-endian, most significant byte first.
void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data)
{
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and the data but not the length, hence it starts at typeAt and spans
    // data.size() + 4 bytes.
    putBigEndian(out, static_cast<std::uint32_t>(crc32(0, out.data() + typeAt, static_cast<uInt>(data.size() + 4))));
}

// PNG's Paeth predictor: whichever of left, up and up-left is nearest to left + up - up-left.
std::uint8_t paeth(int left, int up, int upLeft)
{
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    // Ties go to left, then up, then up-left, the order PNG specifies.
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// Each row behind its filter type byte, as the image data stream holds it.
std::vector<std::uint8_t> filteredRows(int height, std::size_t rowBytes, std::size_t pixelBytes,
                                       const std::uint8_t* rows, PngRowFilter filter)
{
    std::vector<std::uint8_t> out;
    out.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* line = rows + static_cast<std::size_t>(row) * rowBytes;
        if (filter == PngRowFilter::None) {
            out.push_back(0);
            out.insert(out.end(), line, line + rowBytes);
            continue;
        }
        const std::uint8_t* above = row > 0 ? line - rowBytes : nullptr;
        // Filter type 4 is Paeth.
        out.push_back(4);
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // Bytes left of the first pixel or above the first row count as zero, as PNG's filter
            // definition requires.
            const int left = i >= pixelBytes ? line[i - pixelBytes] : 0;
            const int up = above != nullptr ? above[i] : 0;
            const int upLeft = above != nullptr && i >= pixelBytes ? above[i - pixelBytes] : 0;
            // The difference wraps modulo 256, and the decoder adds the same prediction back.
            out.push_back(static_cast<std::uint8_t>(line[i] - paeth(left, up, upLeft)));
        }
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> encodePng(int width, int height, int channels, const std::uint8_t* rows, PngRowFilter filter,
                                    int level)
{
    const std::size_t pixelBytes = static_cast<std::size_t>(channels);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * pixelBytes;
    const std::vector<std::uint8_t> raw = filteredRows(height, rowBytes, pixelBytes, rows, filter);
    // compressBound is the worst-case size, so a single compress2 call always has room; the buffer
    // is shrunk afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    // compress2 produces a zlib stream with header and checksum, the form IDAT data must take.
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), level) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    // A channel count of 4 is labelled colour type 6; any other count is labelled type 2.
    const std::uint8_t colourType = channels == 4 ? 6 : 2; // RGBA or RGB
    header.insert(header.end(), {8, colourType, 0, 0, 0}); // 8 bits, deflate, adaptive filters, no interlace

    // The fixed eight-byte PNG signature.
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return png;
}
