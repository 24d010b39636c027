#include "runner/FrameImage.h"

#include <GL/gl.h>

Rgb FrameImage::at(int x, int y) const
{
    const std::size_t offset = (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
    return {rgb[offset], rgb[offset + 1], rgb[offset + 2]};
}

double FrameImage::meanBrightness(int x0, int y0, int x1, int y1) const
{
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            sum += at(x, y).brightness();
    const double count = static_cast<double>(x1 - x0) * (y1 - y0);
    return count > 0 ? sum / count : 0.0;
}

FrameImage readBackBuffer()
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);

    FrameImage frame;
    frame.width = viewport[2];
    frame.height = viewport[3];
    frame.rgb.resize(static_cast<std::size_t>(frame.width) * frame.height * 3);
    // The frame is in the read framebuffer, its read buffer chosen: the window's back buffer
    // or the engine's offscreen frame, which has no back buffer to name.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGB, GL_UNSIGNED_BYTE, frame.rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    return frame;
}
