#pragma once
#include <cstddef>
#include <cstdint>

// The fuzz input as a file path, for the loaders that read from disk. The bytes live in a
// memory file that is rewritten for every input, so nothing touches the disk.
const char* fuzzInputFile(const std::uint8_t* data, std::size_t size);
