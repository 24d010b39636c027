#pragma once
#include <cstdint>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

struct SwsContext;

// Turns frames read back from GL (BGRA, rows bottom first) into the pixel format an encoder
// or an image file takes, filtering down a supersampled frame on the way (an area filter:
// each output pixel is the mean of the K x K pixels drawn for it). YUV output uses the
// BT.709 matrix in limited (studio) range, the range and matrix the video is tagged with.
class FrameConverter {
public:
    FrameConverter(int sourceWidth, int sourceHeight, int width, int height, AVPixelFormat format);
    ~FrameConverter();
    FrameConverter(const FrameConverter&) = delete;
    FrameConverter& operator=(const FrameConverter&) = delete;

    bool valid() const { return context != nullptr; }
    // Fills the output planes. flip: rows top first, as video frames store them.
    void convert(const std::uint8_t* bgra, int stride, std::uint8_t* const planes[], const int strides[],
                 bool flip) const;
    // Fills `frame`, already allocated at the output size and format.
    void convert(const std::uint8_t* bgra, int stride, AVFrame* frame, bool flip) const
    {
        convert(bgra, stride, frame->data, frame->linesize, flip);
    }

private:
    SwsContext* context = nullptr;
    int sourceHeight;
};
