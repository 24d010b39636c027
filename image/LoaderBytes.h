#pragma once
#include <cstdint>
#include <cstdio>

// Shared by the picture file loaders and the TGA decoder; not part of the picture interface.

// A 16-bit little-endian field.
inline int readLittle16(const std::uint8_t* bytes)
{
    return bytes[0] | bytes[1] << 8;
}

// Bytes from the current position to the end, or -1 when the file cannot seek.
long bytesLeft(std::FILE* file);

// The most storage a picture may claim for each byte left in its file. A complete file
// never needs more than 42 (a two-byte PCX run gives 63 values, 4 bytes for 3; a TGA needs
// one); the margin lets a cut-off file load, its missing bytes read as zero, but a header
// naming gigabytes for a few bytes fails.
constexpr std::uint64_t storagePerDataByte = 64;

// True when dataBytes of file cannot feed storageBytes of picture by the rule above: the
// file is cut short, whatever memory there is.
constexpr bool fileTooShortFor(std::uint64_t storageBytes, long dataBytes)
{
    return storageBytes > storagePerDataByte * static_cast<std::uint64_t>(dataBytes);
}
