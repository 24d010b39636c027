#pragma once
#include <cstdint>
#include <vector>

// A minimal XM module written from scratch: one channel, one pattern of `rows` rows at
// 125 BPM and speed 6 (120 ms a row), one looping square-wave sample started by a C-4 on
// the first row, which keeps sounding to the pattern's end. The order list plays the
// pattern once, so the song lasts rows x 120 ms.
std::vector<std::uint8_t> squareWaveModule(int rows);

constexpr double tinyModuleRowSeconds = 0.12;
// The sample's loop is 32 steps long and plays at 8363 Hz for C-4: about 261 Hz.
constexpr double tinyModuleToneHz = 8363.0 / 32.0;
