/*
 * Wraps one libswscale context that turns bottom-first BGRA frames into an encoder's pixel format
 * at the output size. The area filter averages a supersampled frame down. For YUV outputs the
 * constructor sets BT.709 with full-range input and limited-range output, while the RGB formats
 * keep the default conversion.
 */
#include "tools/capture/FrameConverter.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace {

bool isRgb(AVPixelFormat format)
{
    return format == AV_PIX_FMT_RGB24 || format == AV_PIX_FMT_BGR0 || format == AV_PIX_FMT_BGRA ||
           format == AV_PIX_FMT_GBRP;
}

} // namespace

FrameConverter::FrameConverter(int sourceWidth, int sourceHeight, int width, int height, AVPixelFormat format)
    : sourceHeight(sourceHeight)
{
    // Chroma from every input pixel rather than every other one; exact rounding.
    const int flags = SWS_AREA | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP | SWS_BITEXACT;
    context = sws_getContext(sourceWidth, sourceHeight, AV_PIX_FMT_BGRA, width, height, format, flags, nullptr, nullptr,
                             nullptr);
    // A null context leaves valid() false, and the RGB targets take no YUV matrix.
    if (context == nullptr || isRgb(format))
        return;
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    // Source: full-range RGB; destination: limited-range BT.709 YUV.
    sws_setColorspaceDetails(context, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
}

FrameConverter::~FrameConverter()
{
    sws_freeContext(context);
}

void FrameConverter::convert(const std::uint8_t* bgra, int stride, std::uint8_t* const planes[], const int strides[],
                             bool flip) const
{
    const std::uint8_t* source = bgra;
    int sourceStride = stride;
    if (flip) {
        // Starts at the last row and steps up with a negative stride, so sws_scale reads the
        // picture top row first without copying it.
        source = bgra + static_cast<std::ptrdiff_t>(sourceHeight - 1) * stride;
        sourceStride = -stride;
    }
    sws_scale(context, &source, &sourceStride, 0, sourceHeight, planes, strides);
}
