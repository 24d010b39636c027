// Renders the show on a stepped clock into a video file, PNG frames, or pictures at chosen
// show times. Every frame is drawn by the real show at an exact moment, however long it
// takes to draw, and the soundtrack is rendered for the same moments.
//
//   dawncapture --video OUT.mp4|OUT.mkv [--png DIR] [--size WxH] [--fps N] [--from MS] [--to MS]
//               [--supersample K] [--quality Q] [--lossless] [--audio aac|opus] [--prefix NAME]
//   dawncapture [--out DIR] [--fps N] [--ppm] [--prefix NAME] MS...
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "runner/FrameImage.h"
#include "runner/ShowHarness.h"
#include "tools/capture/CaptureOptions.h"
#include "tools/capture/FrameFiles.h"
#include "tools/capture/InterruptFlag.h"
#include "tools/capture/VideoCapture.h"

namespace {

// The show played from the start at a fixed rate, with a picture saved at each chosen time.
int captureStills(const StillOptions& options)
{
    const std::vector<std::int32_t>& chosen = options.timesMs;
    const std::vector<std::int32_t> times =
        mergedFrameTimes(steppedFrameTimes(0, chosen.back(), options.fps), chosen);

    ShowHarness harness;
    int failures = 0;
    harness.onFrame = [&](const ShowFrame& frame) {
        if (!std::binary_search(chosen.begin(), chosen.end(), frame.showTime))
            return;
        char name[64];
        std::snprintf(name, sizeof name, "%s-%05d.%s", options.prefix.c_str(), frame.showTime,
                      options.ppm ? "ppm" : "png");
        const std::string path = options.outDir + "/" + name;
        const FrameImage image = readBackBuffer();
        const bool written = options.ppm ? writePpm(image, path) : writePng(image, path);
        std::printf("%s %s\n", written ? "wrote" : "FAILED", path.c_str());
        failures += written ? 0 : 1;
    };
    const int exitCode = harness.play(times);
    for (const std::string& box : harness.messageBoxes)
        std::fprintf(stderr, "message box: %s\n", box.c_str());
    if (exitCode != 0)
        std::fprintf(stderr, "the show ended with exit code %d\n", exitCode);
    return failures == 0 && exitCode == 0 ? 0 : 1;
}

int captureVideo(const VideoOptions& options)
{
    // A capture plays its sound into the file, not the speakers.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    interrupt::install();
    VideoCapture capture(options);
    capture.stopRequested = interrupt::requested;
    const CaptureResult result = capture.run();
    if (result.exitCode == 0 || result.exitCode == 130) {
        std::printf("%s\n", result.message.c_str());
        const double seconds = static_cast<double>(result.frames) / options.fps;
        std::printf("took %.1f s: %.1f frames a second, %.2fx real time\n", result.times.total,
                    static_cast<double>(result.frames) / result.times.total, seconds / result.times.total);
    } else {
        std::fprintf(stderr, "dawncapture: %s\n", result.message.c_str());
    }
    return result.exitCode;
}

} // namespace

int main(int argc, char** argv)
{
    const CaptureRequest request = parseCaptureArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<UsageError>(&request)) {
        std::fprintf(stderr, "dawncapture: %s\n", error->message.c_str());
        return 2;
    }
    if (const auto* stills = std::get_if<StillOptions>(&request))
        return captureStills(*stills);
    return captureVideo(std::get<VideoOptions>(request));
}
