#pragma once
// Loads a module with libopenmpt and renders it once through, at 44.1 kHz stereo.

#include <cstdint>
#include <string>
#include <vector>

namespace songgen {

constexpr int kRenderRate = 44100;

struct ModuleRender {
    bool loaded = false;
    std::vector<std::string> log; // every line libopenmpt logged while loading
    double durationSeconds = 0.0; // libopenmpt's own figure
    int channels = 0;
    std::vector<float> audio; // interleaved stereo
};

// soloChannel >= 0 mutes every other channel, to hear one part of the mix on its own.
ModuleRender renderModule(const std::vector<std::uint8_t>& bytes, int soloChannel = -1);

bool readFile(const std::string& path, std::vector<std::uint8_t>& bytes);

} // namespace songgen
