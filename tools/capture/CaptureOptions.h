#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// What dawncapture was asked to do, read from its command line.
//
// See captureUsage() for the command line.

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
    bool overwrite = false; // replace an existing video file or frame
};

// Frames at chosen show times, saved as pictures at the window's size.
struct StillOptions {
    std::string outDir = ".";
    std::string prefix = "frame";
    int fps = 60;
    bool ppm = false;
    bool overwrite = false;            // replace an existing picture
    std::vector<std::int32_t> timesMs; // ascending, without repeats
};

// --help or --version: the text to print, ending with a newline.
struct InfoRequest {
    std::string text;
};

struct UsageError {
    std::string message; // one line, without the program name
};

using CaptureRequest = std::variant<VideoOptions, StillOptions, InfoRequest, UsageError>;

constexpr std::int32_t showEndMs = 91000;
constexpr int minSide = 16;
constexpr int maxSide = 8192;
constexpr int maxFps = 240;
constexpr int maxSupersample = 4;

CaptureRequest parseCaptureArguments(const std::vector<std::string>& args);

// The usage text for --help; ends with a newline.
const char* captureUsage();
// "dawncapture <version>" and a newline.
const char* captureVersion();
