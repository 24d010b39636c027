#pragma once
// 16-bit PCM WAV output for rendered audio.

#include <cstdint>
#include <string>
#include <vector>

namespace songgen {

// Interleaved float samples in [-1, 1] (louder ones are clipped); returns false when the file cannot be written.
bool writeWav16(const std::string& path, const std::vector<float>& interleaved, int channels, int sampleRate);

} // namespace songgen
