/*
 * Turns a read-back RGB frame into the bytes of a PNG or binary PPM file. Both are built from a
 * copy of its rows reordered top first.
 */
#include "tools/capture/FrameFiles.h"

#include <string>

#include "PngEncoder.h"

namespace {

// Rows top first, as image files store them; GL reads them bottom first.
std::vector<std::uint8_t> topFirstRows(const FrameImage& frame)
{
    const std::size_t rowBytes = static_cast<std::size_t>(frame.width) * 3;
    std::vector<std::uint8_t> rows;
    rows.reserve(rowBytes * frame.height);
    // Rows are packed at width * 3 bytes; the loop copies row height - 1, the top of the picture,
    // first and row 0 last.
    for (int y = frame.height - 1; y >= 0; --y) {
        const auto row = frame.rgb.begin() + static_cast<std::ptrdiff_t>(y * rowBytes);
        rows.insert(rows.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    return rows;
}

} // namespace

std::vector<std::uint8_t> pngBytes(const FrameImage& frame)
{
    return encodePng(frame.width, frame.height, 3, topFirstRows(frame).data(), PngRowFilter::Paeth, 6);
}

std::vector<std::uint8_t> ppmBytes(const FrameImage& frame)
{
    // For a 1440 x 1080 frame the header is "P6", "1440 1080" and "255" on three lines, followed
    // directly by the raw RGB bytes.
    const std::string header = "P6\n" + std::to_string(frame.width) + " " + std::to_string(frame.height) + "\n255\n";
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    const std::vector<std::uint8_t> rows = topFirstRows(frame);
    bytes.insert(bytes.end(), rows.begin(), rows.end());
    return bytes;
}
