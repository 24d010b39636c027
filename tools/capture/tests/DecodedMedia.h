#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A media file decoded with libavformat and libavcodec, as a player would decode it.
struct DecodedMedia {
    struct Picture {
        double seconds = 0;            // presentation time
        std::vector<std::uint8_t> rgb; // 8-bit RGB, rows top first, full range
    };

    bool opened = false;
    std::string error;

    std::string videoCodec;
    int width = 0;
    int height = 0;
    std::string pixelFormat;
    std::string colorRange; // "tv" or "pc"
    std::string colorSpace; // matrix
    std::string colorPrimaries;
    std::string colorTransfer;
    double frameRate = 0;
    std::vector<Picture> pictures;

    std::string audioCodec;
    int sampleRate = 0;
    int channels = 0;
    double audioStreamSeconds = 0; // the stream's duration as the file states it
    double audioStartSeconds = 0;  // time of the first decoded sample
    std::vector<float> samples;    // interleaved, as decoded

    std::size_t sampleFrames() const { return channels > 0 ? samples.size() / channels : 0; }
};

DecodedMedia decodeMedia(const std::string& path);

// Mean brightness (0 to 765) of a decoded picture.
double meanBrightness(const DecodedMedia::Picture& picture);
