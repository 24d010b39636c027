#include "tools/capture/VideoCapture.h"

#include <GL/gl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "runner/FrameImage.h"
#include "runner/ShowHarness.h"
#include "tools/capture/AvError.h"
#include "tools/capture/DisplayCheck.h"
#include "tools/capture/FrameFiles.h"
#include "tools/capture/FrameReader.h"
#include "tools/capture/MediaFile.h"
#include "tools/capture/OfflineSoundtrack.h"
#include "tools/capture/OutputFile.h"
#include "tools/capture/OutputNames.h"
#include "tools/capture/ProgressBar.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Adds the time until it goes out of scope to a figure.
class StageTimer {
public:
    explicit StageTimer(double& total)
        : total(total)
    {
    }
    ~StageTimer() { total += secondsSince(start); }

private:
    double& total;
    Clock::time_point start = Clock::now();
};

std::string pngPath(const VideoOptions& options, std::int32_t showTime)
{
    return options.pngDir + "/" + pictureName(options.prefix, showTime, "png");
}

// What one run holds while the show plays.
class Session {
public:
    Session(const VideoOptions& options, const CaptureSpan& span, CaptureTimes& times)
        : options(options)
        , span(span)
        , times(times)
    {
    }

    // Opens the outputs; false with a one-line reason when one cannot be written, or is
    // there already and may not be replaced.
    bool open(std::string& error)
    {
        if (!options.pngDir.empty() && access(options.pngDir.c_str(), W_OK | X_OK) != 0) {
            error = "cannot write into '" + options.pngDir + "'";
            return false;
        }
        std::vector<std::string> outputs;
        if (!options.videoPath.empty())
            outputs.push_back(options.videoPath);
        if (!options.pngDir.empty())
            for (std::int64_t n = 0; n < span.frameCount(); ++n)
                outputs.push_back(pngPath(options, span.frameTimeMs(n)));
        if (!checkOutputPaths(outputs, options.overwrite, error))
            return false;
        if (!options.pngDir.empty())
            pngConverter = std::make_unique<FrameConverter>(drawnWidth(), drawnHeight(), options.width, options.height,
                                                            AV_PIX_FMT_RGB24);
        if (options.videoPath.empty())
            return true;
        soundtrack = OfflineSoundtrack::open(span, showEndMs, error);
        if (soundtrack == nullptr)
            return false;
        const VideoSettings video{options.width, options.height,   drawnWidth(),   drawnHeight(),
                                  options.fps,   options.lossless, options.quality};
        // Written under a temporary name and renamed when complete.
        videoFile = std::make_unique<OutputFile>(options.videoPath);
        if (!videoFile->create(error))
            return false;
        file = MediaFile::create(videoFile->temporaryPath(), options.videoPath, options.container, video, options.audio,
                                 error);
        return file != nullptr;
    }

    int drawnWidth() const { return options.width * options.supersample; }
    int drawnHeight() const { return options.height * options.supersample; }

    // Starts reading a frame of the span back; takes the oldest waiting one first when the
    // queue is full.
    bool add(std::int32_t showTime)
    {
        if (!reader) {
            reader.emplace(drawnWidth(), drawnHeight());
            checkDrawnSize();
        }
        if (reader->full() && !takeOldest())
            return false;
        // The frame is in the framebuffer bound for reading, at its read buffer.
        StageTimer timer(times.readBack);
        reader->request();
        pendingTimes.push_back(showTime);
        return true;
    }

    // Takes every frame still waiting; the GL context must still be current.
    bool drain()
    {
        while (reader && reader->waiting() > 0) {
            if (!takeOldest())
                return false;
        }
        reader.reset();
        return true;
    }

    // Drains the encoders and completes the video file, still under its temporary name;
    // done as soon as the last frame is taken, so the show's own ending is not waited for.
    void complete()
    {
        if (file == nullptr || completed || !failure.empty())
            return;
        completed = file->finish(failure);
    }

    // Gives the completed video file its name.
    bool commit(std::string& error)
    {
        complete();
        if (!failure.empty()) {
            error = failure;
            return false;
        }
        return file == nullptr || videoFile->commit(options.overwrite, error);
    }

    std::int64_t framesTaken = 0;
    std::string failure;

private:
    void checkDrawnSize()
    {
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        if (viewport[2] != drawnWidth() || viewport[3] != drawnHeight())
            failure = "the show drew at " + std::to_string(viewport[2]) + "x" + std::to_string(viewport[3]) +
                      " instead of " + std::to_string(drawnWidth()) + "x" + std::to_string(drawnHeight());
    }

    bool takeOldest()
    {
        if (!failure.empty())
            return false;
        const std::uint8_t* pixels = nullptr;
        {
            StageTimer timer(times.readBack);
            pixels = reader->acquire();
        }
        const bool written = pixels != nullptr && encodePicture(pixels) && writePng(pixels) && encodeSound();
        reader->release();
        pendingTimes.erase(pendingTimes.begin());
        ++framesTaken;
        if (!written && failure.empty())
            failure = pixels == nullptr ? "the driver gave no pixels for a frame" : "writing a frame failed";
        return written;
    }

    bool encodePicture(const std::uint8_t* pixels)
    {
        if (file == nullptr)
            return true;
        {
            StageTimer timer(times.conversion);
            if (!file->video().convert(pixels, reader->stride()))
                return false;
        }
        StageTimer timer(times.encoding);
        const int result = file->video().encode();
        if (result < 0)
            failure = "encoding a frame failed: " + avErrorText(result);
        return result >= 0;
    }

    // The sound up to the start of the next frame, so the file stays interleaved.
    bool encodeSound()
    {
        if (file == nullptr)
            return true;
        StageTimer timer(times.sound);
        const std::int64_t wanted = span.samplesBeforeFrame(framesTaken + 1) - soundtrack->position();
        if (wanted <= 0)
            return true;
        samples.resize(static_cast<std::size_t>(wanted) * 2);
        soundtrack->render(samples.data(), static_cast<std::size_t>(wanted));
        const int result = file->audio().add(samples.data(), static_cast<std::size_t>(wanted));
        if (result < 0)
            failure = "encoding the sound failed: " + avErrorText(result);
        return result >= 0;
    }

    bool writePng(const std::uint8_t* pixels)
    {
        if (pngConverter == nullptr)
            return true;
        StageTimer timer(times.pictures);
        FrameImage image;
        image.width = options.width;
        image.height = options.height;
        image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
        std::uint8_t* planes[1] = {image.rgb.data()};
        const int strides[1] = {image.width * 3};
        pngConverter->convert(pixels, reader->stride(), planes, strides, false);
        const std::string path = pngPath(options, pendingTimes.front());
        const std::vector<std::uint8_t> png = pngBytes(image);
        if (png.empty()) {
            failure = "cannot compress the frame for '" + path + "'";
            return false;
        }
        return writeFileSafely(path, png, options.overwrite, failure);
    }

    const VideoOptions& options;
    const CaptureSpan& span;
    CaptureTimes& times;
    std::unique_ptr<OfflineSoundtrack> soundtrack;
    std::unique_ptr<OutputFile> videoFile; // declared first: the file is closed before it goes
    std::unique_ptr<MediaFile> file;
    std::unique_ptr<FrameConverter> pngConverter;
    std::optional<FrameReader> reader;
    std::vector<std::int32_t> pendingTimes;
    std::vector<float> samples;
    bool completed = false;
};

std::string describe(const VideoOptions& options, std::int64_t frames, std::int64_t samples)
{
    char figures[160];
    const double seconds = static_cast<double>(frames) / options.fps;
    if (options.videoPath.empty()) {
        std::snprintf(figures, sizeof figures, "wrote %lld frames (%.3f s) into ", static_cast<long long>(frames),
                      seconds);
        return figures + options.pngDir;
    }
    std::snprintf(figures, sizeof figures, ": %lld frames at %dx%d, %d fps (%.3f s), %lld sound samples at 48 kHz",
                  static_cast<long long>(frames), options.width, options.height, options.fps, seconds,
                  static_cast<long long>(samples));
    return "wrote " + options.videoPath + figures;
}

} // namespace

VideoCapture::VideoCapture(const VideoOptions& options)
    : options(options)
    , span{options.fromMs, options.toMs, options.fps}
{
}

int drawnFramesPerWritten(int fps)
{
    return (drawnRateFloor + fps - 1) / fps;
}

CaptureResult VideoCapture::run()
{
    CaptureResult result;
    const Clock::time_point started = Clock::now();
    Session session(options, span, result.times);
    if (std::string error; !session.open(error)) {
        result.exitCode = 2;
        result.message = error;
        return result;
    }
    if (display::missing()) {
        result.exitCode = 1;
        result.message = display::notOpenedMessage();
        return result;
    }

    // The show is drawn at a screen's rate at least, since scenes build on what earlier
    // frames left (the opening card's depth, the picture nothing clears from 65 s on); every
    // k-th drawn frame is written. Frame n*k of the drawn grid falls on the show time of
    // frame n of the written one.
    const int k = drawnFramesPerWritten(options.fps);
    const CaptureSpan drawn{span.fromMs, span.toMs, span.fps * k};
    const std::int64_t leadIn = this->leadIn ? drawn.leadInFrames() : 0;
    const std::int64_t count = span.frameCount();
    std::vector<std::int32_t> times;
    for (std::int64_t m = -leadIn; m <= (count - 1) * k; ++m)
        times.push_back(drawn.frameTimeMs(m));

    ShowHarness harness;
    // Frames are drawn offscreen at the capture's size; the window stays small and no
    // sound device is opened, since the soundtrack is rendered on its own.
    harness.settings.frame.width = session.drawnWidth();
    harness.settings.frame.height = session.drawnHeight();
    harness.settings.sound = false;
    std::optional<ProgressBar> progress;
    if (showProgress && leadIn > 0)
        progress.emplace("lead-in", leadIn);
    bool stopped = false;
    Clock::time_point lastReturn{};
    // Ends the run after this frame and completes what was written.
    const auto endHere = [&] {
        session.drain();
        harness.stop();
        if (session.framesTaken > 0)
            session.complete();
    };

    harness.onFrame = [&](const ShowFrame& frame) {
        const std::int64_t m = frame.index - leadIn; // drawn frame of the span, negative in the lead-in
        if (lastReturn != Clock::time_point{})
            (m < 0 ? result.times.leadIn : result.times.rendering) += secondsSince(lastReturn);
        if (m < 0 || m % k != 0) {
            // Drawn for what later frames build on, not written; a stop ends the run here.
            if (m < 0 && progress)
                progress->update(frame.index + 1);
            if (stopRequested && stopRequested()) {
                stopped = true;
                endHere();
            }
            lastReturn = Clock::now();
            return;
        }
        const std::int64_t n = m / k;
        if (n == 0 && showProgress) {
            if (progress)
                progress->finish(leadIn);
            progress.emplace("capture", count);
        }
        if (separateTimings) {
            StageTimer timer(result.times.rendering);
            glFinish();
        }
        if (beforeReadBack)
            beforeReadBack(n, frame);
        const bool last = n + 1 == count;
        stopped = !last && stopRequested && stopRequested();
        if (!session.add(frame.showTime) || last || stopped)
            endHere();
        if (progress)
            progress->update(session.framesTaken);
        lastReturn = Clock::now();
    };
    const int showExit = harness.play(times);
    if (progress)
        progress->finish(stopped && session.framesTaken == 0 ? harness.framesPlayed : session.framesTaken);

    result.frames = session.framesTaken;
    result.samples = span.samplesBeforeFrame(session.framesTaken);
    std::string error = session.failure;
    if (error.empty() && showExit != 0 && harness.framesPlayed == 0 && !display::canBeOpened())
        error = display::notOpenedMessage();
    if (error.empty() && showExit != 0)
        error = "the show ended with exit code " + std::to_string(showExit);
    for (const std::string& box : harness.messageBoxes)
        if (error.empty())
            error = "the show raised a message box: " + box;
    if (error.empty() && session.framesTaken < count && !stopped)
        error =
            "the show ended after " + std::to_string(session.framesTaken) + " of " + std::to_string(count) + " frames";
    const bool nothingToWrite = stopped && session.framesTaken == 0;
    if (error.empty() && !nothingToWrite)
        session.commit(error);
    result.times.total = secondsSince(started);
    if (!error.empty()) {
        result.exitCode = 1;
        result.message = error;
        return result;
    }
    result.exitCode = stopped ? 130 : 0;
    if (nothingToWrite) {
        result.message = "stopped before the first frame of the span: nothing written";
        return result;
    }
    result.message = describe(options, result.frames, result.samples);
    if (stopped)
        result.message = "stopped: " + result.message;
    return result;
}
