/*
 * Builds the picture stream of a capture on an EncoderStream. create() picks FFV1 in RGB or
 * libx264 in yuv420p, allocates the one frame the stream reuses, and builds the converter from the
 * drawn size to the encoded size. For each picture, convert() fills that shared frame from GL's
 * BGRA pixels and encode() stamps it with the next pts and hands it to the writer. finish() drains
 * the encoder once after the last frame. Because both work on the one frame, convert() must come
 * before each encode().
 */
#include "tools/capture/VideoEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include "tools/capture/AvError.h"

std::unique_ptr<VideoEncoder> VideoEncoder::create(AVFormatContext* format, const VideoSettings& settings,
                                                   std::string& error)
{
    std::unique_ptr<VideoEncoder> encoder(new VideoEncoder);
    // The codec settings go to out.open through this callback, together with the codec name chosen
    // below.
    const auto configure = [&settings](AVCodecContext& c, const AVCodec&) {
        c.width = settings.width;
        c.height = settings.height;
        // A time base of one frame lets nextPts count frames: at 30 fps, pts 30 is 1 s into the
        // stream.
        c.time_base = AVRational{1, settings.fps};
        c.framerate = AVRational{settings.fps, 1};
        c.sample_aspect_ratio = AVRational{1, 1};
        // 0 lets libavcodec choose the number of threads itself.
        c.thread_count = 0;
        c.color_primaries = AVCOL_PRI_BT709;
        c.color_trc = AVCOL_TRC_BT709;
        if (settings.lossless) {
            // RGB as drawn, no matrix: every pixel comes back as it was read.
            c.pix_fmt = AV_PIX_FMT_BGR0;
            c.colorspace = AVCOL_SPC_RGB;
            c.color_range = AVCOL_RANGE_JPEG;
            // Level 3 is the FFV1 version that carries the slices and slice CRCs set just below.
            c.level = 3;
            c.thread_type = FF_THREAD_SLICE;
            av_opt_set_int(c.priv_data, "slicecrc", 1, 0);
            av_opt_set_int(c.priv_data, "slices", 4, 0);
        } else {
            // yuv420p halves the chroma both ways, which is why the option parser refuses odd
            // sizes for H.264.
            c.pix_fmt = AV_PIX_FMT_YUV420P;
            c.colorspace = AVCOL_SPC_BT709;
            c.color_range = AVCOL_RANGE_MPEG;
            c.chroma_sample_location = AVCHROMA_LOC_LEFT;
            av_opt_set_double(c.priv_data, "crf", settings.crf, 0);
            av_opt_set(c.priv_data, "preset", "medium", 0);
        }
    };
    const char* name = settings.lossless ? "ffv1" : "libx264";
    if (!encoder->out.open(format, name, "video", "the settings", configure, error))
        return nullptr;
    const AVCodecContext* c = encoder->out.codec;
    // Setting both stream rates from the codec gives the container a constant frame rate.
    encoder->out.stream->avg_frame_rate = c->framerate;
    encoder->out.stream->r_frame_rate = c->framerate;

    // Every picture is converted into this one frame. Its format and colour tags are copied from
    // the codec so that they match what the encoder was opened with.
    AVFrame* f = encoder->out.frame;
    f->format = c->pix_fmt;
    f->width = c->width;
    f->height = c->height;
    f->color_primaries = c->color_primaries;
    f->color_trc = c->color_trc;
    f->colorspace = c->colorspace;
    f->color_range = c->color_range;
    f->chroma_location = c->chroma_sample_location;
    // On failure the half-built encoder is dropped, and the caller gets null and the reason.
    if (const int result = av_frame_get_buffer(f, 0); result < 0) {
        error = "out of memory for a video frame: " + avErrorText(result);
        return nullptr;
    }
    // The source size is the drawn frame, so supersampled pixels are filtered down to width x
    // height here.
    encoder->converter = std::make_unique<FrameConverter>(settings.sourceWidth, settings.sourceHeight, settings.width,
                                                          settings.height, c->pix_fmt);
    if (!encoder->converter->valid()) {
        error = "libswscale cannot convert the frames for the encoder";
        return nullptr;
    }
    return encoder;
}

bool VideoEncoder::convert(const std::uint8_t* bgra, int stride)
{
    // The encoder may still hold the last frame's buffers.
    if (av_frame_make_writable(out.frame) < 0)
        return false;
    // The conversion writes straight into the planes of the now-writable out.frame.
    converter->convert(bgra, stride, out.frame, true);
    return true;
}

int VideoEncoder::encode()
{
    // pts counts up from 0 and is advanced before the write. framesEncoded() therefore counts
    // calls to encode(), including one whose write failed.
    out.frame->pts = nextPts++;
    return out.writer.write(out.frame);
}

int VideoEncoder::finish()
{
    // A null frame asks the encoder to flush the frames it still holds.
    return out.writer.write(nullptr);
}
