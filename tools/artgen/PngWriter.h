#pragma once

#include "Quantize.h"

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// Eight-bit RGBA PNG with no ancillary chunks (no time, no gamma), so the same
// picture always gives the same bytes.
std::vector<std::uint8_t> encodePng(const Picture8& picture);

bool writePng(const std::string& path, const Picture8& picture);

} // namespace artgen
