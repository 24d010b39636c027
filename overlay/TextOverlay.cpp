#include "overlay/TextOverlay.h"

#include <GL/gl.h>

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "image/Image.h"
#include "platform/GLStateCache.h"

namespace {

// Coverage below this share of full alpha is background.
constexpr GLfloat glyphAlphaThreshold = 0.3f;
constexpr GLfloat cellSpan = 1.0f / 16.0f; // one cell of the 16x16 grid in texture space

void formatInto(char (&buffer)[TextOverlay::textCapacity], const char* format, std::va_list arguments)
{
    // vsnprintf cuts longer text at 255 characters and always terminates.
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
}

GLint boundTexture2D()
{
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

// One glyph: its cell of the picture on a 16x16 quad, then the pen moves on. The picture is
// uploaded bottom row first, so t0 is the top edge of the cell and goes to y = 0.
void compileGlyph(GLuint list, int code)
{
    const GLfloat s0 = static_cast<GLfloat>(code % 16) / 16.0f;
    const GLfloat t0 = 1.0f - static_cast<GLfloat>(code / 16) / 16.0f;
    glNewList(list, GL_COMPILE);
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0);
    glVertex2i(0, 0);
    glTexCoord2f(s0 + cellSpan, t0);
    glVertex2i(TextOverlay::glyphSize, 0);
    glTexCoord2f(s0 + cellSpan, t0 - cellSpan);
    glVertex2i(TextOverlay::glyphSize, TextOverlay::glyphSize);
    glTexCoord2f(s0, t0 - cellSpan);
    glVertex2i(0, TextOverlay::glyphSize);
    glEnd();
    glTranslated(TextOverlay::glyphAdvance, 0, 0);
    glEndList();
}

} // namespace

TextOverlay::~TextOverlay()
{
    dropLines();
    imageFree(font);
}

void TextOverlay::dropLines()
{
    if (lines == nullptr)
        return;
    OverlayLine* line = nullptr;
    while (lines->popFront(line))
        delete line;
    delete lines;
    lines = nullptr;
}

bool TextOverlay::loadFont()
{
    return loadFont(imageFromTgaResource(fontResourceId));
}

bool TextOverlay::loadFont(Image* picture)
{
    if (picture != font)
        imageFree(font);
    font = picture;
    if (font != nullptr) {
        // White texels whose alpha is the glyph coverage, so glColor tints the glyphs.
        const std::size_t count = static_cast<std::size_t>(font->width) * static_cast<std::size_t>(font->height);
        for (std::size_t i = 0; i < count; ++i)
            font->pixels[i] = ((font->pixels[i] & 0xFFu) << 24) | 0xFFFFFFu;
    }
    debugVisible = false;
    loaded = true;
    return true;
}

void TextOverlay::buildFont()
{
    if (!loaded)
        loadFont();
    if (font == nullptr)
        return;

    GLuint name = 0;
    glGenTextures(1, &name);
    texture = name;
    listBase = static_cast<std::int32_t>(glGenLists(glyphCount));

    const GLint saved = boundTexture2D();
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, font->width, font->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, font->pixels);

    for (int code = 0; code < glyphCount; ++code)
        compileGlyph(static_cast<GLuint>(listBase + code), code);

    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(saved));
}

void TextOverlay::destroyFont()
{
    if (!loaded)
        return;
    dropLines();
    // The texture goes with the context, which is destroyed right after.
    if (listBase >= 0)
        glDeleteLists(static_cast<GLuint>(listBase), glyphCount);
    listBase = -1;
}

void TextOverlay::unloadFont()
{
    if (!loaded)
        return;
    dropLines();
    destroyFont();
    imageFree(font);
    font = nullptr;
    loaded = false;
}

void TextOverlay::print(int x, int y, const char* format, ...)
{
    if (format == nullptr)
        return;
    char text[textCapacity];
    std::va_list arguments;
    va_start(arguments, format);
    formatInto(text, format, arguments);
    va_end(arguments);

    const GLint saved = boundTexture2D();
    drawText(x, y, text);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(saved));
}

// Leaves the font texture bound: the callers bind back what they found, once per batch.
void TextOverlay::drawText(int x, int y, const char* text)
{
    stateDisable(GL_LIGHTING);
    stateDisable(GL_DEPTH_TEST);
    stateDisable(GL_BLEND);
    stateEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GEQUAL, glyphAlphaThreshold);
    stateEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);

    // y grows downwards: the overlay's origin is the top-left corner.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, overlayWidth, overlayHeight, 0, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslated(x, y, 0);

    // Every byte, control codes included, draws its own cell; without a font there are no lists.
    if (listBase >= 0) {
        glListBase(static_cast<GLuint>(listBase));
        glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    }

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();

    stateDisable(GL_ALPHA_TEST);
}

void TextOverlay::queueLine(int x, int y, float r, float g, float b, const char* format, ...)
{
    if (!loaded)
        loadFont();
    if (lines == nullptr)
        lines = new List<OverlayLine>;
    if (format == nullptr)
        return;

    auto* line = new OverlayLine;
    line->x = x;
    line->y = y;
    line->r = r;
    line->g = g;
    line->b = b;
    std::va_list arguments;
    va_start(arguments, format);
    formatInto(line->text, format, arguments);
    va_end(arguments);
    lines->append(line);
}

void TextOverlay::setStatus(const char* format, ...)
{
    if (format == nullptr)
        return;
    char text[textCapacity];
    std::va_list arguments;
    va_start(arguments, format);
    formatInto(text, format, arguments);
    va_end(arguments);

    if (std::strcmp(text, statusText) != 0)
        statusLife = statusFlushes;
    std::memcpy(statusText, text, std::strlen(text) + 1);
}

void TextOverlay::flush()
{
    if (!loaded)
        loadFont();
    // A frame that queued nothing draws nothing, and the status line's life stands still.
    if (lines == nullptr)
        return;

    if (statusLife > 0 || debugVisible) {
        // The binding is read from GL once a frame, not once a line.
        const GLint saved = boundTexture2D();
        if (statusLife > 0) {
            glLoadIdentity();
            glColor3f(1.0f, 1.0f, 1.0f);
            drawText(statusX, statusY, statusText);
            --statusLife;
        }
        if (debugVisible) {
            for (ListNode<OverlayLine>* node = lines->head; node != nullptr; node = node->next) {
                const OverlayLine& line = *node->item;
                glLoadIdentity();
                glColor3f(line.r, line.g, line.b);
                drawText(line.x, line.y, line.text);
            }
        }
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(saved));
    }
    dropLines();
}
