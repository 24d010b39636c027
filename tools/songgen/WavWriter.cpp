/*
 * Builds a whole 16-bit PCM WAV image with a 44-byte header in memory from interleaved floats,
 * then writes it to the file in one call.
 */
#include "WavWriter.h"

#include "ByteWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace songgen {

bool writeWav16(const std::string& path, const std::vector<float>& interleaved, int channels, int sampleRate)
{
    const auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * 2);
    ByteWriter out;
    out.text("RIFF", 4);
    // The RIFF size counts everything after this field: 36 more header bytes plus the data.
    out.u32(36 + dataBytes);
    out.text("WAVE", 4);
    out.text("fmt ", 4);
    out.u32(16);
    out.u16(1); // PCM
    out.u16(static_cast<std::uint16_t>(channels));
    out.u32(static_cast<std::uint32_t>(sampleRate));
    // Byte rate: 44100 Hz stereo gives 176400.
    out.u32(static_cast<std::uint32_t>(sampleRate * channels * 2));
    out.u16(static_cast<std::uint16_t>(channels * 2));
    out.u16(16);
    out.text("data", 4);
    out.u32(dataBytes);
    for (float v : interleaved) {
        // Values are clamped first, so -1 maps to -32767 and -32768 is never written.
        const long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        out.u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.bytes().data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

} // namespace songgen
