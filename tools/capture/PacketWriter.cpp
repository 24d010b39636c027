/*
 * Sends one frame to the encoder and writes each packet it yields through the interleaving muxer,
 * rescaled from the codec's time base to the stream's.
 */
#include "tools/capture/PacketWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

int PacketWriter::write(const AVFrame* frame) const
{
    int result = avcodec_send_frame(codec, frame);
    if (result < 0)
        return result;
    AVPacket* packet = av_packet_alloc();
    if (packet == nullptr)
        return AVERROR(ENOMEM);
    while ((result = avcodec_receive_packet(codec, packet)) >= 0) {
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        result = av_interleaved_write_frame(format, packet);
        if (result < 0)
            break;
    }
    av_packet_free(&packet);
    // EAGAIN (needs more input) and EOF (drained) end the loop normally, so they count as success.
    return result == AVERROR(EAGAIN) || result == AVERROR_EOF ? 0 : result;
}
