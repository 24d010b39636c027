#pragma once

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVStream;

// One encoder's way into the file: frames in, packets out, interleaved with the other
// streams by the muxer.
struct PacketWriter {
    AVFormatContext* format = nullptr;
    AVStream* stream = nullptr;
    AVCodecContext* codec = nullptr;

    // Encodes a frame (null drains the encoder) and writes every packet it gives. Returns 0
    // or a negative libav error.
    int write(const AVFrame* frame) const;
};
