/*
 * Asks the driver how old the current back buffer is. It goes through GLX when a GLX context is
 * current on this thread, and otherwise through EGL entry points fetched via SDL. Both paths first
 * check that the buffer-age extension is listed, returning -1 when a display, drawable, surface,
 * entry point or the extension is missing.
 */
#include "platform/BufferAge.h"

#include <GL/glx.h>
#include <SDL.h>

#include <cstring>

namespace {

constexpr int glxBackBufferAge = 0x20F4; // GLX_BACK_BUFFER_AGE_EXT
constexpr int eglBufferAge = 0x313D;     // EGL_BUFFER_AGE_EXT
constexpr int eglExtensions = 0x3055;    // EGL_EXTENSIONS

// Matches whole space-separated names only: a hit inside a longer name such as
// GLX_EXT_buffer_age_x fails the end test, and the search resumes just past it.
bool listed(const char* extensions, const char* name)
{
    if (extensions == nullptr)
        return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at != nullptr; at = std::strstr(at + length, name)) {
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends)
            return true;
    }
    return false;
}

int glxAge()
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (display == nullptr || drawable == 0)
        return -1;
    if (!listed(glXQueryExtensionsString(display, DefaultScreen(display)), "GLX_EXT_buffer_age"))
        return -1;
    // Starts at 0, so if the query writes nothing the result reads as undefined content.
    unsigned int age = 0;
    glXQueryDrawable(display, drawable, glxBackBufferAge, &age);
    return static_cast<int>(age);
}

// EGL is reached through SDL, which loaded it, so the show links no EGL library itself.
int eglAge()
{
    using GetCurrentDisplay = void* (*)();
    using GetCurrentSurface = void* (*)(int);
    using QueryString = const char* (*)(void*, int);
    using QuerySurface = unsigned (*)(void*, void*, int, int*);
    const auto getDisplay = reinterpret_cast<GetCurrentDisplay>(SDL_GL_GetProcAddress("eglGetCurrentDisplay"));
    const auto getSurface = reinterpret_cast<GetCurrentSurface>(SDL_GL_GetProcAddress("eglGetCurrentSurface"));
    const auto queryString = reinterpret_cast<QueryString>(SDL_GL_GetProcAddress("eglQueryString"));
    const auto querySurface = reinterpret_cast<QuerySurface>(SDL_GL_GetProcAddress("eglQuerySurface"));
    if (getDisplay == nullptr || getSurface == nullptr || queryString == nullptr || querySurface == nullptr)
        return -1;
    void* display = getDisplay();
    void* surface = getSurface(0x3059); // EGL_DRAW
    if (display == nullptr || surface == nullptr || !listed(queryString(display, eglExtensions), "EGL_EXT_buffer_age"))
        return -1;
    int age = 0;
    // A failed query (a zero return) gives -1 instead of the unwritten age.
    return querySurface(display, surface, eglBufferAge, &age) != 0 ? age : -1;
}

} // namespace

int backBufferAge()
{
    // GLX answers only when it owns the current context; otherwise EGL is asked, and it returns -1
    // when nothing is current there either.
    if (glXGetCurrentContext() != nullptr)
        return glxAge();
    return eglAge();
}
