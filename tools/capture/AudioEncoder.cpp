/*
 * Turns interleaved stereo float sound into encoded packets for one stream of an open libavformat
 * context. create opens the encoder through EncoderStream with per-codec settings, then builds a
 * libswresample context that only changes packed float into the encoder's sample format, both
 * sides stereo at 48 kHz. add appends to the pending buffer and encodes each whole frame of
 * frameSize samples as soon as it fills; finish encodes the remainder, padded with silence when
 * the encoder accepts only whole frames, then flushes. Timestamps count samples from nextPts, so
 * create must come first and finish last.
 */
#include "tools/capture/AudioEncoder.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include "tools/capture/AvError.h"

namespace {

// Names of libavcodec encoders; a value outside the three cases gets an empty name.
const char* audioEncoderName(AudioCodec kind)
{
    switch (kind) {
    case AudioCodec::Aac:
        return "aac";
    case AudioCodec::Opus:
        return "libopus";
    case AudioCodec::Flac:
        return "flac";
    }
    return "";
}

// The encoder's own format when it takes float; else the deepest integer one.
AVSampleFormat chooseSampleFormat(const AVCodec* codec)
{
    AVSampleFormat best = AV_SAMPLE_FMT_NONE;
    // A null list or the NONE terminator ends the walk, so an encoder listing no formats yields
    // NONE. A float format, planar or packed, returns at once; otherwise the widest by bytes per
    // sample wins and ties keep the earlier one, so a list of S16 then S32 gives S32.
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
    std::unique_ptr<AudioEncoder> encoder(new AudioEncoder);
    const auto configure = [kind](AVCodecContext& c, const AVCodec& found) {
        c.sample_rate = sampleRate;
        c.time_base = AVRational{1, sampleRate};
        av_channel_layout_default(&c.ch_layout, channels);
        c.sample_fmt = chooseSampleFormat(&found);
        // FLAC records 24 significant bits when it was given 32-bit integers and 16 otherwise; the
        // lossy codecs get a fixed bit rate instead.
        if (kind == AudioCodec::Flac)
            c.bits_per_raw_sample = c.sample_fmt == AV_SAMPLE_FMT_S32 ? 24 : 16;
        else
            c.bit_rate = kind == AudioCodec::Aac ? 256000 : 192000;
    };
    if (!encoder->out.open(format, audioEncoderName(kind), "sound", "48 kHz stereo", configure, error))
        return nullptr;
    const AVCodec* found = encoder->out.encoder;
    const AVCodecContext* c = encoder->out.codec;

    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    // Same layout and rate on both sides, so the resampler converts only the sample format, one
    // output sample per input sample.
    int result = swr_alloc_set_opts2(&encoder->resampler, &stereo, c->sample_fmt, sampleRate, &stereo,
                                     AV_SAMPLE_FMT_FLT, sampleRate, 0, nullptr);
    if (result >= 0)
        result = swr_init(encoder->resampler);
    if (result < 0) {
        error = "libswresample cannot convert the sound for the encoder: " + avErrorText(result);
        return nullptr;
    }

    // An encoder taking any frame size, or reporting none, is fed in chunks of 4096 samples, and
    // may also end on a shorter one.
    const bool anySize = (found->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) != 0 || c->frame_size <= 0;
    encoder->frameSize = anySize ? 4096 : static_cast<std::size_t>(c->frame_size);
    encoder->shortLastFrame = anySize || (found->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME) != 0;
    if (startsLate)
        encoder->nextPts = c->initial_padding;
    return encoder;
}

AudioEncoder::~AudioEncoder()
{
    swr_free(&resampler);
}

int AudioEncoder::encodePending(std::size_t frames)
{
    AVFrame* frame = out.frame;
    // The one AVFrame is reused for every call; unref drops the previous buffers before fresh ones
    // are allocated for this frame.
    av_frame_unref(frame);
    frame->format = out.codec->sample_fmt;
    frame->sample_rate = sampleRate;
    frame->nb_samples = static_cast<int>(frames);
    int result = av_channel_layout_copy(&frame->ch_layout, &out.codec->ch_layout);
    if (result >= 0)
        result = av_frame_get_buffer(frame, 0);
    if (result < 0)
        return result;
    const std::uint8_t* input = reinterpret_cast<const std::uint8_t*>(pending.data());
    // Samples are erased from pending only after a successful conversion, so on failure they are
    // still there.
    result = swr_convert(resampler, frame->data, frame->nb_samples, &input, frame->nb_samples);
    if (result < 0)
        return result;
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(frames * channels));
    frame->pts = nextPts;
    // Timestamps are in samples, matching the 1/48000 time base: 1024-sample frames from 0 are
    // stamped 0, 1024, 2048.
    nextPts += static_cast<std::int64_t>(frames);
    return out.writer.write(frame);
}

int AudioEncoder::add(const float* samples, std::size_t frames)
{
    pending.insert(pending.end(), samples, samples + frames * channels);
    added += static_cast<std::int64_t>(frames);
    // With frameSize 1024, adding 1500 samples encodes one frame and leaves 476 pending for the
    // next add or for finish.
    while (pending.size() >= frameSize * channels) {
        if (const int result = encodePending(frameSize); result < 0)
            return result;
    }
    return 0;
}

int AudioEncoder::finish()
{
    // When the encoder needs whole frames, 300 leftover samples become one full frame of frameSize
    // with the rest zero; writing null then drains the encoder.
    std::size_t left = pending.size() / channels;
    if (left > 0) {
        if (!shortLastFrame) {
            pending.resize(frameSize * channels, 0.0f); // silence to a whole frame
            left = frameSize;
        }
        if (const int result = encodePending(left); result < 0)
            return result;
    }
    return out.writer.write(nullptr);
}
