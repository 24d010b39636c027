/*
 * Measures peak and RMS levels in dBFS, reporting silence as -200 dB instead of minus infinity.
 */
#include "LevelMeter.h"

#include <algorithm>
#include <cmath>

namespace songgen {

double toDb(double linear)
{
    return linear > 0.0 ? 20.0 * std::log10(linear) : -200.0;
}

double peakDb(const std::vector<float>& interleaved)
{
    double peak = 0.0;
    for (float v : interleaved)
        peak = std::max(peak, static_cast<double>(std::abs(v)));
    return toDb(peak);
}

std::vector<SectionLevel> sectionLevels(const std::vector<float>& interleaved, int channels, int sampleRate,
                                        const std::vector<double>& bounds)
{
    std::vector<SectionLevel> out;
    // Frames count one sample per channel. Section times are clamped to the audio and turned into
    // frame indices by truncation, so 1.5 s at 44100 Hz starts at frame 66150.
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    const double length = static_cast<double>(frames) / sampleRate;
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        SectionLevel s;
        s.from = bounds[i];
        // Each section ends where the next begins, and the last one ends at the end of the audio.
        s.to = i + 1 < bounds.size() ? bounds[i + 1] : length;
        const auto a = static_cast<std::size_t>(std::clamp(s.from, 0.0, length) * sampleRate);
        const auto b = static_cast<std::size_t>(std::clamp(s.to, 0.0, length) * sampleRate);
        double sum = 0.0;
        double peak = 0.0;
        for (std::size_t f = a; f < b; ++f) {
            for (int c = 0; c < channels; ++c) {
                const double v = interleaved[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
                sum += v * v;
                peak = std::max(peak, std::abs(v));
            }
        }
        // RMS averages the squares over every channel's samples together. An empty section gives
        // -200 dB for both figures, since its peak stays 0.
        const double n = static_cast<double>((b > a ? b - a : 0) * static_cast<std::size_t>(channels));
        s.rmsDb = n > 0 ? toDb(std::sqrt(sum / n)) : -200.0;
        s.peakDb = toDb(peak);
        out.push_back(s);
    }
    return out;
}

} // namespace songgen
