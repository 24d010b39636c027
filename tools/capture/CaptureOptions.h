#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// What dawncapture was asked to do, read from its command line.
//
//   dawncapture --video OUT.mp4|OUT.mkv [--png DIR] [--size WxH] [--fps N] [--from MS] [--to MS]
//               [--supersample K] [--quality Q] [--lossless] [--audio aac|opus] [--prefix NAME]
//   dawncapture --png DIR [--size WxH] [--fps N] [--from MS] [--to MS] [--supersample K] [--prefix NAME]
//   dawncapture [--out DIR] [--fps N] [--ppm] [--prefix NAME] MS...

enum class Container { Mp4, Matroska };
enum class AudioCodec { Aac, Opus, Flac };

// A span of the show rendered at a fixed frame rate into a video file, PNG frames or both.
struct VideoOptions {
    std::string videoPath; // empty: no video file
    std::string pngDir;    // empty: no PNG frames
    std::string prefix = "frame";
    Container container = Container::Mp4;
    int width = 1440;
    int height = 1080;
    int fps = 60;
    std::int32_t fromMs = 0;
    std::int32_t toMs = 91000;
    int supersample = 1;
    int quality = 18; // H.264 constant rate factor
    bool lossless = false;
    AudioCodec audio = AudioCodec::Aac;
};

// Frames at chosen show times, saved as pictures at the window's size.
struct StillOptions {
    std::string outDir = ".";
    std::string prefix = "frame";
    int fps = 60;
    bool ppm = false;
    std::vector<std::int32_t> timesMs; // ascending, without repeats
};

struct UsageError {
    std::string message; // one line, without the program name
};

using CaptureRequest = std::variant<VideoOptions, StillOptions, UsageError>;

constexpr std::int32_t showEndMs = 91000;
constexpr int minSide = 16;
constexpr int maxSide = 8192;
constexpr int maxFps = 240;
constexpr int maxSupersample = 4;

CaptureRequest parseCaptureArguments(const std::vector<std::string>& args);

const char* captureUsage();
