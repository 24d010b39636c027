/*
 * Sets up one encoded stream of an output file. It finds the named encoder, adds a stream to the
 * format context, allocates the codec context and a frame, and lets the caller's callback set the
 * codec fields. It then opens the codec and copies its parameters and time base to the stream,
 * before handing the three to a PacketWriter.
 */
#include "tools/capture/EncoderStream.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "tools/capture/AvError.h"

EncoderStream::~EncoderStream()
{
    // Both free calls take the address of the pointer and accept null, so this also holds when
    // open failed partway or was never called.
    av_frame_free(&frame);
    avcodec_free_context(&codec);
}

bool EncoderStream::open(AVFormatContext* format, const char* name, const char* what, const char* asked,
                         const std::function<void(AVCodecContext&, const AVCodec&)>& configure, std::string& error)
{
    encoder = avcodec_find_encoder_by_name(name);
    if (encoder == nullptr) {
        error = std::string("this libavcodec has no ") + name + " encoder";
        return false;
    }
    stream = avformat_new_stream(format, nullptr);
    codec = avcodec_alloc_context3(encoder);
    frame = av_frame_alloc();
    if (stream == nullptr || codec == nullptr || frame == nullptr) {
        error = std::string("out of memory setting up the ") + what + " stream";
        return false;
    }

    configure(*codec, *encoder);
    // The flag has to be set before avcodec_open2, which is where the encoder decides whether to
    // put its headers in extradata for the container.
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    int result = avcodec_open2(codec, encoder, nullptr);
    if (result >= 0)
        result = avcodec_parameters_from_context(stream->codecpar, codec);
    if (result < 0) {
        error = std::string("the ") + name + " encoder refused " + asked + ": " + avErrorText(result);
        return false;
    }
    stream->time_base = codec->time_base;
    writer = PacketWriter{format, stream, codec};
    return true;
}
