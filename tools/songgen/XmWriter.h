#pragma once
// Serialises an XmModule into the bytes of an XM 1.04 file.

#include "XmModule.h"

#include <cstdint>
#include <string>
#include <vector>

namespace songgen {

constexpr std::uint32_t kXmHeaderSize = 276; // counted from the header-size field itself
constexpr std::uint32_t kXmPatternHeaderSize = 9;
constexpr std::uint32_t kXmInstrumentHeaderSize = 263; // what FT2 writes for an instrument with samples
constexpr std::uint32_t kXmSampleHeaderSize = 40;

// Problems that would make the file malformed or load with warnings; empty when the module is sound.
std::vector<std::string> validateModule(const XmModule& module);

// Throws std::runtime_error listing the problems when validateModule finds any.
std::vector<std::uint8_t> writeXm(const XmModule& module);

// The packed form of one pattern's cells (without the 9-byte pattern header).
std::vector<std::uint8_t> packPattern(const XmPattern& pattern);

// Delta encoding of 16-bit sample data, little-endian.
std::vector<std::uint8_t> deltaEncode16(const std::vector<std::int16_t>& samples);

} // namespace songgen
