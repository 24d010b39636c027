// Video capture speed: the show captured into H.264 + AAC at 640x480 and at 1440x1080, with
// the frames per second it reaches, its ratio to real time, and how the time divides between
// the show's rendering, the read-back, the colour conversion, the encoding and the sound.
// Each frame is waited for before its read-back, so drawing is timed as rendering.
//
//   bench_capture [fps] [from-ms] [to-ms]     (default: 60 fps, 40000 to 42000 ms)

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tools/capture/FrameReader.h"
#include "tools/capture/VideoCapture.h"

namespace {

void report(const VideoOptions& options, const CaptureResult& result)
{
    const CaptureTimes& t = result.times;
    const double frames = static_cast<double>(result.frames);
    const double span = t.rendering + t.readBack + t.conversion + t.encoding + t.sound;
    const double perFrame = 1000.0 / frames;
    std::printf("%dx%d at %d fps, %lld frames (%.2f s of show):\n", options.width, options.height, options.fps,
                static_cast<long long>(result.frames), frames / options.fps);
    std::printf("  capture speed: %.1f frames/s, %.2fx real time (set-up not counted)\n", frames / span,
                frames / options.fps / span);
    std::printf("  per frame: rendering %.2f ms, read-back %.2f ms, conversion %.2f ms, encoding %.2f ms, "
                "sound %.2f ms\n",
                t.rendering * perFrame, t.readBack * perFrame, t.conversion * perFrame, t.encoding * perFrame,
                t.sound * perFrame);
    std::printf("  read-back + conversion: %.0f%% of rendering\n", 100.0 * (t.readBack + t.conversion) / t.rendering);
}

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const int fps = argc > 1 ? std::atoi(argv[1]) : 60;
    const std::int32_t fromMs = argc > 2 ? std::atoi(argv[2]) : 40000;
    const std::int32_t toMs = argc > 3 ? std::atoi(argv[3]) : 42000;
    const std::string path = (std::filesystem::temp_directory_path() / "bench_capture.mp4").string();

    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1440, 1080}}) {
        VideoOptions options;
        options.videoPath = path;
        options.width = width;
        options.height = height;
        options.fps = fps;
        options.fromMs = fromMs;
        options.toMs = toMs;
        VideoCapture capture(options);
        capture.showProgress = false;
        capture.separateTimings = true;
        capture.leadIn = false;
        const CaptureResult result = capture.run();
        std::filesystem::remove(path);
        if (result.exitCode != 0) {
            std::fprintf(stderr, "capture failed: %s\n", result.message.c_str());
            return 1;
        }
        report(options, result);
    }
    return 0;
}
