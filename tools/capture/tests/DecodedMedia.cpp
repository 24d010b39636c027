/*
 * Decodes a media file with FFmpeg into a DecodedMedia: stream properties from the container,
 * every video frame converted to packed RGB24, and every audio frame converted to interleaved
 * float samples. decodeMedia opens the best video and audio streams through openDecoder, reads
 * packets in file order, and hands each one to drain for its stream. drain feeds the decoder and
 * passes every frame it yields to the Collector. Once the file is read, a drain with a null packet
 * flushes the frames the decoders held back. The Collector builds its scaler and resampler from
 * the first frame of each kind and reuses them after that.
 */
#include "tools/capture/tests/DecodedMedia.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace {

// Owns the codec context. stream is the container's stream index, or a negative code when no
// stream of the type exists.
struct Decoder {
    AVCodecContext* codec = nullptr;
    int stream = -1;
    ~Decoder() { avcodec_free_context(&codec); }
};

bool openDecoder(AVFormatContext* format, AVMediaType type, Decoder& decoder)
{
    decoder.stream = av_find_best_stream(format, type, -1, -1, nullptr, 0);
    if (decoder.stream < 0)
        return false;
    const AVCodecParameters* parameters = format->streams[decoder.stream]->codecpar;
    const AVCodec* found = avcodec_find_decoder(parameters->codec_id);
    // The context is allocated before the null check, and the destructor frees it whichever way
    // openDecoder returns.
    decoder.codec = avcodec_alloc_context3(found);
    if (found == nullptr || avcodec_parameters_to_context(decoder.codec, parameters) < 0)
        return false;
    // Lets the decoder move the timestamps past the samples it drops at the start.
    decoder.codec->pkt_timebase = format->streams[decoder.stream]->time_base;
    // Returns true only when a stream was found, a decoder exists, its parameters were copied, and
    // the decoder opened.
    return avcodec_open2(decoder.codec, found, nullptr) >= 0;
}

const char* orEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

class Collector {
public:
    Collector(AVFormatContext* format, DecodedMedia& media, const Decoder& video, const Decoder& audio)
        : format(format)
        , media(media)
        , video(video)
        , audio(audio)
    {
    }
    ~Collector()
    {
        sws_freeContext(scaler);
        swr_free(&resampler);
    }

    void take(const Decoder& decoder, AVFrame* frame)
    {
        const AVRational base = format->streams[decoder.stream]->time_base;
        const std::int64_t pts = frame->best_effort_timestamp;
        // Frame time is the timestamp multiplied by the stream time base. For example, 3000 in a
        // 1/90000 base gives about 0.0333 s. A missing timestamp counts as 0.
        const double seconds = pts == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(pts) * av_q2d(base);
        // Picks the path by the Decoder object's address, so only the exact video Decoder given to
        // the constructor yields pictures.
        if (&decoder == &video)
            takePicture(frame, seconds);
        else
            takeSound(frame, seconds);
    }

private:
    void takePicture(AVFrame* frame, double seconds)
    {
        // Set on every frame, so the last decoded frame's range replaces the container value
        // decodeMedia stored earlier.
        media.colorRange = orEmpty(av_color_range_name(frame->color_range));
        if (scaler == nullptr) {
            // Input and output sizes are equal and point sampling is used, so the scaler converts
            // pixel format and colour only and never resizes.
            scaler = sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                    frame->width, frame->height, AV_PIX_FMT_RGB24,
                                    SWS_POINT | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
            const int* matrix =
                sws_getCoefficients(frame->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT);
            const int sourceFull = frame->color_range == AVCOL_RANGE_JPEG ? 1 : 0;
            // Uses the BT.709 matrix when the frame is tagged with it and the default matrix
            // otherwise. The source is full range only when tagged JPEG range, and the output is
            // always full range. Brightness is 0, and contrast and saturation are 1 << 16, which
            // is 1.0 in 16.16 fixed point.
            sws_setColorspaceDetails(scaler, matrix, sourceFull, matrix, 1, 0, 1 << 16, 1 << 16);
        }
        DecodedMedia::Picture picture;
        picture.seconds = seconds;
        // Three bytes per pixel with unpadded rows of width × 3 bytes; 640×480 gives 921600 bytes.
        picture.rgb.resize(static_cast<std::size_t>(frame->width) * frame->height * 3);
        std::uint8_t* planes[1] = {picture.rgb.data()};
        const int strides[1] = {frame->width * 3};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
        media.pictures.push_back(std::move(picture));
    }

    void takeSound(AVFrame* frame, double seconds)
    {
        if (resampler == nullptr) {
            // The audio start is the time of the first decoded audio frame.
            media.audioStartSeconds = seconds;
            // Layout and sample rate are the same on both sides, so only the sample format
            // changes, to interleaved float.
            swr_alloc_set_opts2(&resampler, &frame->ch_layout, AV_SAMPLE_FMT_FLT, frame->sample_rate, &frame->ch_layout,
                                static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
            swr_init(resampler);
        }
        const std::size_t at = media.samples.size();
        // Grows the buffer by samples × channels floats; 1024 stereo samples add 2048. The
        // resampler then writes straight into the new tail.
        media.samples.resize(at + static_cast<std::size_t>(frame->nb_samples) * frame->ch_layout.nb_channels);
        auto* out = reinterpret_cast<std::uint8_t*>(media.samples.data() + at);
        // The output count equals the input count because the rates match.
        swr_convert(resampler, &out, frame->nb_samples, const_cast<const std::uint8_t**>(frame->extended_data),
                    frame->nb_samples);
    }

    AVFormatContext* format;
    DecodedMedia& media;
    const Decoder& video;
    const Decoder& audio;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
};

void drain(const Decoder& decoder, const AVPacket* packet, AVFrame* frame, Collector& collector)
{
    // A rejected packet is dropped without a frame. A null packet switches the decoder to
    // draining, so the loop then empties what it buffered.
    if (avcodec_send_packet(decoder.codec, packet) < 0)
        return;
    while (avcodec_receive_frame(decoder.codec, frame) >= 0) {
        collector.take(decoder, frame);
        // Unreferencing lets the same AVFrame be reused for the next receive.
        av_frame_unref(frame);
    }
}

} // namespace

DecodedMedia decodeMedia(const std::string& path)
{
    DecodedMedia media;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
        media.error = "cannot open " + path;
        return media;
    }
    // Closes the input on every later return. It holds the pointer's address because
    // avformat_close_input takes an AVFormatContext**.
    std::unique_ptr<AVFormatContext*, void (*)(AVFormatContext**)> closer(&format, avformat_close_input);
    if (avformat_find_stream_info(format, nullptr) < 0) {
        media.error = "no stream info in " + path;
        return media;
    }

    Decoder video;
    Decoder audio;
    const bool hasVideo = openDecoder(format, AVMEDIA_TYPE_VIDEO, video);
    // Either stream may be absent; a still picture opens with no audio decoder.
    const bool hasAudio = openDecoder(format, AVMEDIA_TYPE_AUDIO, audio);
    if (hasVideo) {
        const AVStream* stream = format->streams[video.stream];
        const AVCodecParameters* p = stream->codecpar;
        media.videoCodec = avcodec_get_name(p->codec_id);
        media.width = p->width;
        media.height = p->height;
        media.pixelFormat = orEmpty(av_get_pix_fmt_name(static_cast<AVPixelFormat>(p->format)));
        media.colorRange = orEmpty(av_color_range_name(p->color_range));
        media.colorSpace = orEmpty(av_color_space_name(p->color_space));
        media.colorPrimaries = orEmpty(av_color_primaries_name(p->color_primaries));
        media.colorTransfer = orEmpty(av_color_transfer_name(p->color_trc));
        media.frameRate = av_q2d(stream->avg_frame_rate);
    }
    if (hasAudio) {
        const AVStream* stream = format->streams[audio.stream];
        media.audioCodec = avcodec_get_name(stream->codecpar->codec_id);
        media.sampleRate = stream->codecpar->sample_rate;
        media.channels = stream->codecpar->ch_layout.nb_channels;
        // Prefers the stream's own duration in its time base, otherwise the whole file's duration
        // in AV_TIME_BASE units.
        if (stream->duration != AV_NOPTS_VALUE)
            media.audioStreamSeconds = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
        else
            media.audioStreamSeconds = static_cast<double>(format->duration) / AV_TIME_BASE;
    }

    Collector collector(format, media, video, audio);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // Packets of other streams are skipped, and every packet is released after use.
    while (av_read_frame(format, packet) >= 0) {
        if (hasVideo && packet->stream_index == video.stream)
            drain(video, packet, frame, collector);
        else if (hasAudio && packet->stream_index == audio.stream)
            drain(audio, packet, frame, collector);
        av_packet_unref(packet);
    }
    if (hasVideo)
        drain(video, nullptr, frame, collector);
    if (hasAudio)
        drain(audio, nullptr, frame, collector);
    av_frame_free(&frame);
    av_packet_free(&packet);
    // Set only here, so any earlier return leaves opened false with error text.
    media.opened = true;
    return media;
}

double meanBrightness(const DecodedMedia::Picture& picture)
{
    double sum = 0;
    for (const std::uint8_t value : picture.rgb)
        sum += value;
    // Averages R+G+B per pixel, which ranges from 0 to 765. For example, every byte at 100 gives a
    // sum of 300P over 3P bytes, times 3, which is 300.
    return picture.rgb.empty() ? 0.0 : sum * 3.0 / static_cast<double>(picture.rgb.size());
}
