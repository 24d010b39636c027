/*
 * Reads the back buffer of the current GL viewport into packed RGB bytes, bottom row first as GL
 * returns them, and writes such frames as PPM or PNG without an image library. at() flips y so
 * that callers use top-left coordinates. PNG output wraps the rows in stored deflate blocks of at
 * most 65535 bytes inside a zlib stream with an Adler-32 checksum, and every chunk carries a
 * CRC-32 over its type and data.
 */
#include "tests/support/harness/FrameImage.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

Rgb FrameImage::at(int x, int y) const
{
    // x and y must lie inside the frame; for 640x480, (320, 240) reads stored row 239 at offset
    // (239*640+320)*3.
    const std::size_t offset = (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
    return {rgb[offset], rgb[offset + 1], rgb[offset + 2]};
}

// The rectangle is half-open in top-left coordinates; an empty or inverted one runs no loop and
// gives 0 instead of a division by zero.
double FrameImage::meanBrightness(int x0, int y0, int x1, int y1) const
{
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            sum += at(x, y).brightness();
    const double count = static_cast<double>(x1 - x0) * (y1 - y0);
    return count > 0 ? sum / count : 0.0;
}

FrameImage readBackBuffer()
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint readBuffer = 0;
    // The read buffer and pack alignment are saved and restored afterwards, so reading leaves the
    // caller's GL state as it was.
    GLint packAlignment = 4;
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);

    FrameImage frame;
    // The frame takes the viewport's size but is read from window pixel 0,0, whatever the
    // viewport's offset.
    frame.width = viewport[2];
    frame.height = viewport[3];
    frame.rgb.resize(static_cast<std::size_t>(frame.width) * frame.height * 3);
    glReadBuffer(GL_BACK);
    // Alignment 1 keeps rows tightly packed: a row of width*3 bytes, such as 15 for width 5, need
    // not be a multiple of 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGB, GL_UNSIGNED_BYTE, frame.rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glReadBuffer(static_cast<GLenum>(readBuffer));
    return frame;
}

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0)
{
    // The table is built once, on the first call, as a function-local static.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    // Inverting before and after lets a checksum be continued by passing an earlier result as crc;
    // 0 starts a fresh one.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data)
{
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the four type bytes and the data but not the length, hence it starts at
    // typeAt and spans data.size() + 4 bytes.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, crc32(out.data() + typeAt, data.size() + 4));
}

// A zlib stream of stored (uncompressed) deflate blocks: no compression library needed.
std::vector<std::uint8_t> storedZlib(const std::vector<std::uint8_t>& raw)
{
    // The stream starts with zlib's two header bytes.
    std::vector<std::uint8_t> out{0x78, 0x01};
    constexpr std::size_t blockLimit = 65535;
    std::size_t offset = 0;
    // A do-while is used so that empty input still produces one final, empty block.
    do {
        const std::size_t length = std::min(blockLimit, raw.size() - offset);
        const bool last = offset + length == raw.size();
        // Each stored block begins with a final-block flag byte, then LEN and its ones' complement
        // NLEN, both little-endian; 70000 bytes give a 65535-byte block and then a final one of
        // 4465.
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(length));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        out.push_back(static_cast<std::uint8_t>(~length));
        out.push_back(static_cast<std::uint8_t>(~length >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                   raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());

    // The Adler-32 checksum of the uncompressed bytes ends the stream, stored big-endian.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
}

bool writeAll(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    File file(std::fopen(path.c_str(), "wb"));
    // This is false when the file cannot be opened or when fewer bytes were written; the file is
    // closed when the handle goes out of scope.
    return file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

// Rows top first, as image files store them.
std::vector<std::uint8_t> topFirstRows(const FrameImage& frame, bool filterBytes)
{
    const std::size_t rowBytes = static_cast<std::size_t>(frame.width) * 3;
    std::vector<std::uint8_t> rows;
    rows.reserve((rowBytes + 1) * frame.height);
    // Rows are walked from the last one stored, which is the picture's top; a PNG row is preceded
    // by filter byte 0, meaning no filter.
    for (int y = frame.height - 1; y >= 0; --y) {
        if (filterBytes)
            rows.push_back(0);
        const auto row = frame.rgb.begin() + static_cast<std::ptrdiff_t>(y * rowBytes);
        rows.insert(rows.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    return rows;
}

} // namespace

bool writePng(const FrameImage& frame, const std::string& path)
{
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(frame.width));
    putBigEndian(header, static_cast<std::uint32_t>(frame.height));
    // Colour type 2 with bit depth 8 means three bytes per pixel, matching frame.rgb.
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, no interlace
    appendChunk(png, "IHDR", header);
    // All the pixel data goes into a single IDAT chunk.
    appendChunk(png, "IDAT", storedZlib(topFirstRows(frame, true)));
    appendChunk(png, "IEND", {});
    return writeAll(path, png);
}

bool writePpm(const FrameImage& frame, const std::string& path)
{
    // Binary PPM needs only this text header before the raw top-first rows.
    const std::string header = "P6\n" + std::to_string(frame.width) + " " + std::to_string(frame.height) + "\n255\n";
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    const std::vector<std::uint8_t> rows = topFirstRows(frame, false);
    bytes.insert(bytes.end(), rows.begin(), rows.end());
    return writeAll(path, bytes);
}
