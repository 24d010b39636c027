#pragma once

#include "Quantize.h"

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// Eight-bit RGBA PNG through the tools' encoder (tools/png): no ancillary chunks, so the
// same picture always gives the same bytes.
std::vector<std::uint8_t> encodePng(const Picture8& picture);

bool writePng(const std::string& path, const Picture8& picture);

} // namespace artgen
