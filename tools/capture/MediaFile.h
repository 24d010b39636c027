#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "tools/capture/AudioEncoder.h"
#include "tools/capture/CaptureOptions.h"
#include "tools/capture/VideoEncoder.h"

struct AVFormatContext;

// A video file being written: one picture stream and one sound stream. A file that is not
// finished is removed when this goes, so a failed capture leaves nothing behind.
class MediaFile {
public:
    // Opens the file at path for writing (messages call it name); null with a one-line
    // reason when it cannot be (and then no file exists).
    static std::unique_ptr<MediaFile> create(const std::string& path, const std::string& name, Container container,
                                             const VideoSettings& video, AudioCodec audio, std::string& error);
    ~MediaFile();
    MediaFile(const MediaFile&) = delete;
    MediaFile& operator=(const MediaFile&) = delete;

    VideoEncoder& video() { return *videoEncoder; }
    AudioEncoder& audio() { return *audioEncoder; }

    // Drains both encoders and completes the file; false with a reason on failure.
    bool finish(std::string& error);

private:
    MediaFile() = default;
    void closeAndRemove();

    std::string path;
    std::string name;
    AVFormatContext* format = nullptr;
    std::unique_ptr<VideoEncoder> videoEncoder;
    std::unique_ptr<AudioEncoder> audioEncoder;
    bool opened = false;
    bool finished = false;
};
