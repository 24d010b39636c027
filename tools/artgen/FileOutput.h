#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// Writes the bytes as the whole file at path, replacing it. False, with the reason on stderr,
// when the file cannot be opened or not every byte reaches it.
bool writeWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace artgen
