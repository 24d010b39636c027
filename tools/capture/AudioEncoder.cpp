#include "tools/capture/AudioEncoder.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include "tools/capture/AvError.h"

namespace {

const AVCodec* findAudioEncoder(AudioCodec kind, const char*& name)
{
    switch (kind) {
    case AudioCodec::Aac:
        name = "aac";
        break;
    case AudioCodec::Opus:
        name = "libopus";
        break;
    case AudioCodec::Flac:
        name = "flac";
        break;
    }
    return avcodec_find_encoder_by_name(name);
}

// The encoder's own format when it takes float; else the deepest integer one.
AVSampleFormat chooseSampleFormat(const AVCodec* codec)
{
    AVSampleFormat best = AV_SAMPLE_FMT_NONE;
    for (const AVSampleFormat* f = codec->sample_fmts; f != nullptr && *f != AV_SAMPLE_FMT_NONE; ++f) {
        if (*f == AV_SAMPLE_FMT_FLTP || *f == AV_SAMPLE_FMT_FLT)
            return *f;
        if (best == AV_SAMPLE_FMT_NONE || av_get_bytes_per_sample(*f) > av_get_bytes_per_sample(best))
            best = *f;
    }
    return best;
}

} // namespace

std::unique_ptr<AudioEncoder> AudioEncoder::create(AVFormatContext* format, AudioCodec kind, bool startsLate,
                                                   std::string& error)
{
    const char* name = nullptr;
    const AVCodec* found = findAudioEncoder(kind, name);
    if (found == nullptr) {
        error = std::string("this libavcodec has no ") + name + " encoder";
        return nullptr;
    }
    std::unique_ptr<AudioEncoder> encoder(new AudioEncoder);
    AVStream* stream = avformat_new_stream(format, nullptr);
    encoder->codec = avcodec_alloc_context3(found);
    encoder->frame = av_frame_alloc();
    if (stream == nullptr || encoder->codec == nullptr || encoder->frame == nullptr) {
        error = "out of memory setting up the sound stream";
        return nullptr;
    }

    AVCodecContext* c = encoder->codec;
    c->sample_rate = sampleRate;
    c->time_base = AVRational{1, sampleRate};
    av_channel_layout_default(&c->ch_layout, channels);
    c->sample_fmt = chooseSampleFormat(found);
    if (kind == AudioCodec::Flac)
        c->bits_per_raw_sample = c->sample_fmt == AV_SAMPLE_FMT_S32 ? 24 : 16;
    else
        c->bit_rate = kind == AudioCodec::Aac ? 256000 : 192000;
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    int result = avcodec_open2(c, found, nullptr);
    if (result >= 0)
        result = avcodec_parameters_from_context(stream->codecpar, c);
    if (result < 0) {
        error = std::string("the ") + name + " encoder refused 48 kHz stereo: " + avErrorText(result);
        return nullptr;
    }
    stream->time_base = c->time_base;

    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    result = swr_alloc_set_opts2(&encoder->resampler, &stereo, c->sample_fmt, sampleRate, &stereo,
                                 AV_SAMPLE_FMT_FLT, sampleRate, 0, nullptr);
    if (result >= 0)
        result = swr_init(encoder->resampler);
    if (result < 0) {
        error = "libswresample cannot convert the sound for the encoder: " + avErrorText(result);
        return nullptr;
    }

    const bool anySize = (found->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) != 0 || c->frame_size <= 0;
    encoder->frameSize = anySize ? 4096 : static_cast<std::size_t>(c->frame_size);
    encoder->shortLastFrame = anySize || (found->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME) != 0;
    if (startsLate)
        encoder->nextPts = c->initial_padding;
    encoder->writer = PacketWriter{format, stream, c};
    return encoder;
}

AudioEncoder::~AudioEncoder()
{
    swr_free(&resampler);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
}

int AudioEncoder::encodePending(std::size_t frames)
{
    av_frame_unref(frame);
    frame->format = codec->sample_fmt;
    frame->sample_rate = sampleRate;
    frame->nb_samples = static_cast<int>(frames);
    int result = av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout);
    if (result >= 0)
        result = av_frame_get_buffer(frame, 0);
    if (result < 0)
        return result;
    const std::uint8_t* input = reinterpret_cast<const std::uint8_t*>(pending.data());
    result = swr_convert(resampler, frame->data, frame->nb_samples, &input, frame->nb_samples);
    if (result < 0)
        return result;
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(frames * channels));
    frame->pts = nextPts;
    nextPts += static_cast<std::int64_t>(frames);
    return writer.write(frame);
}

int AudioEncoder::add(const float* samples, std::size_t frames)
{
    pending.insert(pending.end(), samples, samples + frames * channels);
    added += static_cast<std::int64_t>(frames);
    while (pending.size() >= frameSize * channels) {
        if (const int result = encodePending(frameSize); result < 0)
            return result;
    }
    return 0;
}

int AudioEncoder::finish()
{
    std::size_t left = pending.size() / channels;
    if (left > 0) {
        if (!shortLastFrame) {
            pending.resize(frameSize * channels, 0.0f); // silence to a whole frame
            left = frameSize;
        }
        if (const int result = encodePending(left); result < 0)
            return result;
    }
    return writer.write(nullptr);
}
