/*
 * Appends little-endian integers, runs of zeros and fixed-width text to a growing byte vector.
 * patchU16 rewrites a 16-bit value at an earlier offset, for fields that are known only after
 * later bytes are written. take moves the finished buffer out instead of copying it.
 */
#pragma once
// Little-endian byte sink for the module writer.

#include <cstdint>
#include <string>
#include <vector>

namespace songgen {

class ByteWriter {
public:
    void u8(std::uint8_t v) { buffer.push_back(v); }
    void u16(std::uint16_t v)
    {
        u8(static_cast<std::uint8_t>(v));
        // The low byte goes first; for example, 0x1234 is stored as 34 12.
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void zeros(std::size_t n) { buffer.insert(buffer.end(), n, 0); }
    // Fixed-width text field: cut to width, padded with zeros.
    void text(const std::string& s, std::size_t width)
    {
        // Longer strings are cut. A string of exactly width bytes gets no terminating zero.
        for (std::size_t i = 0; i < width; ++i)
            u8(i < s.size() ? static_cast<std::uint8_t>(s[i]) : 0);
    }
    void append(const std::vector<std::uint8_t>& more) { buffer.insert(buffer.end(), more.begin(), more.end()); }
    std::size_t size() const { return buffer.size(); }
    void patchU16(std::size_t at, std::uint16_t v)
    {
        // Both at and at + 1 must already have been written.
        buffer[at] = static_cast<std::uint8_t>(v);
        buffer[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    const std::vector<std::uint8_t>& bytes() const { return buffer; }
    std::vector<std::uint8_t> take() { return std::move(buffer); }

private:
    std::vector<std::uint8_t> buffer;
};

} // namespace songgen
