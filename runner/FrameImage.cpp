#include "runner/FrameImage.h"

#include <GL/gl.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

Rgb FrameImage::at(int x, int y) const
{
    const std::size_t offset = (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
    return {rgb[offset], rgb[offset + 1], rgb[offset + 2]};
}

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
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);

    FrameImage frame;
    frame.width = viewport[2];
    frame.height = viewport[3];
    frame.rgb.resize(static_cast<std::size_t>(frame.width) * frame.height * 3);
    // The frame is in the read framebuffer, its read buffer chosen: the window's back buffer
    // or the engine's offscreen frame, which has no back buffer to name.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGB, GL_UNSIGNED_BYTE, frame.rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    return frame;
}

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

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
    putBigEndian(out, static_cast<std::uint32_t>(crc32(0, out.data() + typeAt, static_cast<uInt>(data.size() + 4))));
}

// PNG's Paeth predictor: whichever of left, up and up-left is nearest to left + up - up-left.
std::uint8_t paeth(int left, int up, int upLeft)
{
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// Every row with the Paeth filter (type 4): rendered frames are mostly flat areas and
// gradients, which it turns into runs of zeros for the compressor.
std::vector<std::uint8_t> paethFiltered(const std::vector<std::uint8_t>& rows, std::size_t rowBytes)
{
    constexpr std::size_t pixelBytes = 3;
    const std::size_t stride = rowBytes + 1;
    std::vector<std::uint8_t> out(rows.size());
    for (std::size_t row = 0; row * stride < rows.size(); ++row) {
        const std::uint8_t* line = rows.data() + row * stride + 1;
        const std::uint8_t* above = row > 0 ? line - stride : nullptr;
        std::uint8_t* target = out.data() + row * stride;
        target[0] = 4;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int left = i >= pixelBytes ? line[i - pixelBytes] : 0;
            const int up = above != nullptr ? above[i] : 0;
            const int upLeft = above != nullptr && i >= pixelBytes ? above[i - pixelBytes] : 0;
            target[i + 1] = static_cast<std::uint8_t>(line[i] - paeth(left, up, upLeft));
        }
    }
    return out;
}

std::vector<std::uint8_t> deflated(const std::vector<std::uint8_t>& raw)
{
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

bool writeAll(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    File file(std::fopen(path.c_str(), "wb"));
    return file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

// Rows top first, as image files store them.
std::vector<std::uint8_t> topFirstRows(const FrameImage& frame, bool filterBytes)
{
    const std::size_t rowBytes = static_cast<std::size_t>(frame.width) * 3;
    std::vector<std::uint8_t> rows;
    rows.reserve((rowBytes + 1) * frame.height);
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
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, no interlace
    appendChunk(png, "IHDR", header);
    const std::vector<std::uint8_t> compressed =
        deflated(paethFiltered(topFirstRows(frame, true), static_cast<std::size_t>(frame.width) * 3));
    if (compressed.empty())
        return false;
    appendChunk(png, "IDAT", compressed);
    appendChunk(png, "IEND", {});
    return writeAll(path, png);
}

bool writePpm(const FrameImage& frame, const std::string& path)
{
    const std::string header = "P6\n" + std::to_string(frame.width) + " " + std::to_string(frame.height) + "\n255\n";
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    const std::vector<std::uint8_t> rows = topFirstRows(frame, false);
    bytes.insert(bytes.end(), rows.begin(), rows.end());
    return writeAll(path, bytes);
}
