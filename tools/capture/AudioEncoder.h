#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/capture/CaptureOptions.h"
#include "tools/capture/EncoderStream.h"

struct AVFormatContext;
struct SwrContext;

// The sound stream: interleaved stereo float samples at 48 kHz, cut into the encoder's
// frames and converted to its sample format; sample s at s / 48000 seconds.
class AudioEncoder {
public:
    static constexpr int sampleRate = 48000;
    static constexpr int channels = 2;

    // startsLate: the container takes the encoder's start-up delay off every sound
    // timestamp (Matroska's codec delay), so the first packet must be stamped 0, not
    // minus the delay, for sample 0 to play at time 0.
    static std::unique_ptr<AudioEncoder> create(AVFormatContext* format, AudioCodec kind, bool startsLate,
                                                std::string& error);
    ~AudioEncoder();
    AudioEncoder(const AudioEncoder&) = delete;
    AudioEncoder& operator=(const AudioEncoder&) = delete;

    int add(const float* samples, std::size_t frames);
    // Encodes what is left (a short last frame) and drains the encoder.
    int finish();

    std::int64_t samplesAdded() const { return added; }

private:
    AudioEncoder() = default;
    int encodePending(std::size_t frames);

    EncoderStream out;
    SwrContext* resampler = nullptr;
    std::vector<float> pending; // interleaved samples not yet a whole encoder frame
    std::size_t frameSize = 0;
    bool shortLastFrame = false;
    std::int64_t nextPts = 0;
    std::int64_t added = 0;
};
