/*
 * Creates and completes an output video file with one picture stream and one sound stream. create
 * allocates the muxer context, adds the video and then the audio encoder, opens the file and
 * writes the header. Any failure returns null, and destroying the half-built object removes a file
 * it had already opened. finish drains both encoders, writes the trailer and closes the file. Only
 * after finish succeeds is the file kept.
 */
#include "tools/capture/MediaFile.h"

#include <cstdio>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include "tools/capture/AvError.h"

std::unique_ptr<MediaFile> MediaFile::create(const std::string& path, const std::string& name, Container container,
                                             const VideoSettings& video, AudioCodec audio, std::string& error)
{
    av_log_set_level(AV_LOG_ERROR); // the libraries' own progress and statistics stay quiet
    std::unique_ptr<MediaFile> file(new MediaFile);
    file->path = path;
    file->name = name;
    const char* muxer = container == Container::Mp4 ? "mp4" : "matroska";
    if (avformat_alloc_output_context2(&file->format, nullptr, muxer, path.c_str()) < 0 || file->format == nullptr) {
        error = std::string("this libavformat cannot write ") + muxer;
        return nullptr;
    }
    file->videoEncoder = VideoEncoder::create(file->format, video, error);
    if (file->videoEncoder == nullptr)
        return nullptr;
    file->audioEncoder = AudioEncoder::create(file->format, audio, container == Container::Matroska, error);
    if (file->audioEncoder == nullptr)
        return nullptr;

    int result = avio_open(&file->format->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (result < 0) {
        error = "cannot write '" + name + "': " + avErrorText(result);
        return nullptr;
    }
    // Set as soon as the file exists, so each later failing return removes it through the
    // destructor.
    file->opened = true;
    AVDictionary* options = nullptr;
    if (container == Container::Mp4)
        av_dict_set(&options, "movflags", "+faststart", 0); // playable while it downloads
    else
        // The sound's start-up delay is in its track (see AudioEncoder::create); shifting every
        // stream to hide it would put the pictures that much behind the sound.
        file->format->avoid_negative_ts = AVFMT_AVOID_NEG_TS_DISABLED;
    result = avformat_write_header(file->format, &options);
    av_dict_free(&options);
    if (result < 0) {
        error = "cannot start '" + name + "': " + avErrorText(result);
        return nullptr;
    }
    return file;
}

MediaFile::~MediaFile()
{
    if (!finished)
        closeAndRemove();
    avformat_free_context(format);
}

void MediaFile::closeAndRemove()
{
    if (!opened)
        return;
    avio_closep(&format->pb);
    std::remove(path.c_str());
    opened = false;
}

bool MediaFile::finish(std::string& error)
{
    // Each step runs only if the previous one succeeded, and the first negative code is the one
    // reported. On failure finished stays false, so the file is removed with this object.
    int result = videoEncoder->finish();
    if (result >= 0)
        result = audioEncoder->finish();
    if (result >= 0)
        result = av_write_trailer(format);
    if (result >= 0)
        result = avio_closep(&format->pb);
    if (result < 0) {
        error = "cannot complete '" + name + "': " + avErrorText(result);
        return false;
    }
    finished = true;
    opened = false;
    return true;
}
