#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "tools/capture/EncoderStream.h"
#include "tools/capture/FrameConverter.h"

struct AVFormatContext;

struct VideoSettings {
    int width = 0;
    int height = 0;
    int sourceWidth = 0; // the drawn frame: larger than width x height when supersampled
    int sourceHeight = 0;
    int fps = 60;
    bool lossless = false; // FFV1 in RGB; otherwise H.264 in yuv420p
    int crf = 18;
};

// The picture stream: BGRA frames as GL reads them, converted and encoded, frame n at
// n / fps seconds.
class VideoEncoder {
public:
    // Adds the stream to the file; null with a reason when the encoder is missing or refuses.
    static std::unique_ptr<VideoEncoder> create(AVFormatContext* format, const VideoSettings& settings,
                                                std::string& error);
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Converts the next frame into the encoder's format; encode() then sends it.
    bool convert(const std::uint8_t* bgra, int stride);
    int encode();
    // Drains the frames the encoder still holds.
    int finish();

    std::int64_t framesEncoded() const { return nextPts; }

private:
    VideoEncoder() = default;

    EncoderStream out;
    std::unique_ptr<FrameConverter> converter;
    std::int64_t nextPts = 0;
};
