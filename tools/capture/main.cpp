// Renders the show on a stepped clock into a video file, PNG frames, or pictures at chosen
// show times. Every frame is drawn by the real show at an exact moment, however long it
// takes to draw, and the soundtrack is rendered for the same moments. The command line and
// the exit codes are in captureUsage() (CaptureOptions.cpp).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "runner/FrameImage.h"
#include "runner/ShowHarness.h"
#include "tools/capture/CaptureOptions.h"
#include "tools/capture/DisplayCheck.h"
#include "tools/capture/FrameFiles.h"
#include "tools/capture/InterruptFlag.h"
#include "tools/capture/OutputFile.h"
#include "tools/capture/OutputNames.h"
#include "tools/capture/VideoCapture.h"

namespace {

// This is handed to display::endOnLoss in main before either kind of capture starts.
const char* const displayLost = "dawncapture: the display closed during the capture: the unfinished file was removed\n";

// The show played from the start at a fixed rate, with a picture saved at each chosen time.
int captureStills(const StillOptions& options)
{
    // The parser gives these times sorted and without duplicates: {29000, 10000, 10000} becomes
    // {10000, 29000}. The binary search below and the use of chosen.back() both rely on that.
    const std::vector<std::int32_t>& chosen = options.timesMs;
    const char* extension = options.ppm ? "ppm" : "png";
    std::vector<std::string> paths;
    // paths is index-aligned with chosen, so a time's position in chosen also finds its file.
    for (const std::int32_t time : chosen)
        paths.push_back(options.outDir + "/" + pictureName(options.prefix, time, extension));
    // Paths are checked before the display and the show, so an existing file gives exit 2 with
    // nothing opened.
    if (std::string error; !checkOutputPaths(paths, options.overwrite, error)) {
        std::fprintf(stderr, "dawncapture: %s\n", error.c_str());
        return 2;
    }
    // Stepped at a screen's rate at least, as a video is drawn (VideoCapture.h).
    const int drawnFps = options.fps * drawnFramesPerWritten(options.fps);
    // The grid runs from 0 to the last chosen time, and the chosen times are merged into it. Each
    // chosen time is therefore played exactly, even when it falls between grid steps.
    const std::vector<std::int32_t> times = mergedFrameTimes(steppedFrameTimes(0, chosen.back(), drawnFps), chosen);
    if (display::missing()) {
        std::fprintf(stderr, "dawncapture: %s\n", display::notOpenedMessage().c_str());
        return 1;
    }

    ShowHarness harness;
    harness.settings.sound = false; // pictures only: no sound device, nothing heard
    std::string failure;
    std::size_t written = 0;
    bool stopped = false;
    // Called for each played frame. Frames that are not at a chosen time are played only so that
    // the scenes carry their state as in a normal run.
    harness.onFrame = [&](const ShowFrame& frame) {
        if (interrupt::requested()) {
            stopped = true;
            harness.stop();
            return;
        }
        // Binary search on the sorted times. A frame whose time is not among them writes nothing.
        const auto at = std::lower_bound(chosen.begin(), chosen.end(), frame.showTime);
        if (at == chosen.end() || *at != frame.showTime)
            return;
        const std::string& path = paths[static_cast<std::size_t>(at - chosen.begin())];
        const FrameImage image = readBackBuffer();
        const std::vector<std::uint8_t> bytes = options.ppm ? ppmBytes(image) : pngBytes(image);
        // Empty bytes are taken as a failed compression. A failed write is expected to fill
        // failure itself.
        if (bytes.empty() || !writeFileSafely(path, bytes, options.overwrite, failure)) {
            if (failure.empty())
                failure = "cannot compress the picture for '" + path + "'";
            harness.stop();
            return;
        }
        ++written;
        std::printf("wrote %s\n", path.c_str());
    };
    // Returns the show's own exit code once it stops or runs out of times.
    const int exitCode = harness.play(times);
    // A write failure is reported ahead of anything the show returned.
    if (!failure.empty()) {
        std::fprintf(stderr, "dawncapture: %s\n", failure.c_str());
        return 1;
    }
    // The show failed before drawing a single frame, and the display cannot be opened now. This is
    // reported as a missing display rather than as the show's exit code.
    if (exitCode != 0 && harness.framesPlayed == 0 && !display::canBeOpened()) {
        std::fprintf(stderr, "dawncapture: %s\n", display::notOpenedMessage().c_str());
        return 1;
    }
    // A message box counts as a failure even when the exit code is 0.
    if (exitCode != 0 || !harness.messageBoxes.empty()) {
        const std::string why = harness.messageBoxes.empty()
                                    ? "the show ended with exit code " + std::to_string(exitCode)
                                    : "the show raised a message box: " + harness.messageBoxes[0];
        std::fprintf(stderr, "dawncapture: %s\n", why.c_str());
        return 1;
    }
    // Only reached after the checks above, so a stop leaves whole pictures and returns the stop
    // code.
    if (stopped) {
        std::printf("stopped: wrote %zu of %zu pictures\n", written, chosen.size());
        return interrupt::exitStopped;
    }
    return 0;
}

int captureVideo(const VideoOptions& options)
{
    VideoCapture capture(options);
    // The capture polls this at every drawn frame, the lead-in's included.
    capture.stopRequested = interrupt::requested;
    const CaptureResult result = capture.run();
    // A stop after some frames were written is reported like a finished capture. For example, 120
    // frames at 60 fps done in 4 s of wall time is 2 s of show, 30 frames a second and 0.50x real
    // time.
    if (result.exitCode == 0 || (result.exitCode == interrupt::exitStopped && result.frames > 0)) {
        std::printf("%s\n", result.message.c_str());
        const double seconds = static_cast<double>(result.frames) / options.fps;
        std::printf("took %.1f s: %.1f frames a second, %.2fx real time\n", result.times.total,
                    static_cast<double>(result.frames) / result.times.total, seconds / result.times.total);
    } else if (result.exitCode == interrupt::exitStopped) {
        // Stopped before any frame of the span was written: the message goes to stdout, not as an
        // error.
        std::printf("%s\n", result.message.c_str());
    } else {
        std::fprintf(stderr, "dawncapture: %s\n", result.message.c_str());
    }
    return result.exitCode;
}

} // namespace

int main(int argc, char** argv)
{
    // argv + 1 skips the program name.
    const CaptureRequest request = parseCaptureArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<UsageError>(&request)) {
        std::fprintf(stderr, "dawncapture: %s (try --help)\n", error->message.c_str());
        return 2;
    }
    if (const auto* info = std::get_if<InfoRequest>(&request)) {
        std::fputs(info->text.c_str(), stdout);
        return 0;
    }
    // Handlers are installed only once the arguments are accepted, so --help and usage errors
    // never set them up.
    interrupt::install();
    display::endOnLoss(displayLost);
    // UsageError and InfoRequest have returned above, so anything that is not StillOptions is
    // VideoOptions.
    if (const auto* stills = std::get_if<StillOptions>(&request))
        return captureStills(*stills);
    return captureVideo(std::get<VideoOptions>(request));
}
