#pragma once
#include <functional>
#include <string>

#include "tools/capture/PacketWriter.h"

struct AVCodec;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVStream;

// What every stream of the file starts from: an encoder found by name, a stream of the file
// for it, its codec context and a frame to fill, and the packet writer between them. The
// sound and picture encoders differ only in the codec fields they set.
class EncoderStream {
public:
    EncoderStream() = default;
    ~EncoderStream();
    EncoderStream(const EncoderStream&) = delete;
    EncoderStream& operator=(const EncoderStream&) = delete;

    // Finds the encoder `name`, adds its stream to `format`, lets `configure` set the codec's
    // fields, opens the codec and gives the stream its parameters and time base. False with a
    // reason in `error`, which names the stream by `what` ("sound") and says what the encoder
    // was asked for by `asked` ("48 kHz stereo"). Call once.
    bool open(AVFormatContext* format, const char* name, const char* what, const char* asked,
              const std::function<void(AVCodecContext&, const AVCodec&)>& configure, std::string& error);

    const AVCodec* encoder = nullptr;
    AVStream* stream = nullptr;      // the file's, freed with it
    AVCodecContext* codec = nullptr; // owned
    AVFrame* frame = nullptr;        // owned
    PacketWriter writer;
};
