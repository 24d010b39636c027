// Entry points the browser's GL emulation lacks or refuses, done with the ones it has.
#include <cstdint>
#include <vector>

#include "web/glcompat/GLCompatApi.h"

void glcompat_glShadeModel(GLenum)
{
    // Smooth shading is the only kind the GL below draws, and the only one the show asks for.
}

void glcompat_glHint(GLenum, GLenum)
{
    // A hint may be ignored; the GL below only complains about it.
}

void glcompat_glGetDoublev(GLenum name, GLdouble* values)
{
    GLfloat floats[16] = {};
    glGetFloatv(name, floats);
    int count = 1;
    switch (name) {
    case GL_MODELVIEW_MATRIX:
    case GL_PROJECTION_MATRIX:
    case GL_TEXTURE_MATRIX:
        count = 16;
        break;
    case GL_COLOR_CLEAR_VALUE:
    case GL_VIEWPORT:
    case GL_CURRENT_COLOR:
        count = 4;
        break;
    case GL_DEPTH_RANGE:
        count = 2;
        break;
    default:
        break;
    }
    for (int i = 0; i < count; ++i)
        values[i] = floats[i];
}

// An RGB texture from RGBA bytes: the GL below stores only what it is given, so the picture
// goes as RGBA with every alpha opaque, which is what sampling an RGB texture gives.
void glcompat_glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                           GLint border, GLenum format, GLenum type, const void* pixels)
{
    const bool rgbFromRgba = (internalFormat == GL_RGB || internalFormat == 3) && format == GL_RGBA &&
                             type == GL_UNSIGNED_BYTE && pixels != nullptr && width > 0 && height > 0;
    if (!rgbFromRgba) {
        glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
        return;
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    std::vector<std::uint8_t> opaque(static_cast<const std::uint8_t*>(pixels),
                                     static_cast<const std::uint8_t*>(pixels) + bytes);
    for (std::size_t i = 3; i < bytes; i += 4)
        opaque[i] = 255;
    glTexImage2D(target, level, GL_RGBA, width, height, border, GL_RGBA, GL_UNSIGNED_BYTE, opaque.data());
}
