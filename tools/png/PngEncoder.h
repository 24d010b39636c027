#pragma once
#include <cstdint>
#include <vector>

// How each row is prepared for the compressor: unchanged, or with PNG's Paeth predictor,
// which turns the flat areas and gradients of rendered frames into runs of zeros.
enum class PngRowFilter { None, Paeth };

// An 8-bit PNG, RGB (channels 3) or RGBA (channels 4), of rows stored top first with no
// padding, deflated at level (0 to 9). No ancillary chunks (no time, no gamma), so one
// picture always gives the same bytes. Empty when the compressor fails.
std::vector<std::uint8_t> encodePng(int width, int height, int channels, const std::uint8_t* rows, PngRowFilter filter,
                                    int level);
