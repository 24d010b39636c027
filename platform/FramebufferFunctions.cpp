/*
 * Resolves framebuffer-object and blit entry points for the current context. Core names are used
 * when GL or ES reports 3.0 or ARB_framebuffer_object is listed; otherwise the EXT-suffixed names
 * are used, but only if both EXT extensions exist. Multisample storage and the flip-y call are
 * optional. The set is returned only when all ten required pointers resolved.
 */
#include "platform/FramebufferFunctions.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Parses the leading major.minor of GL_VERSION after any ES prefix; "4.6.0 ..." gives 4 and 6, so
// (3, 0) passes on the major alone and (4, 3) passes on the minor.
bool glVersionAtLeast(int major, int minor)
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int haveMajor = 0;
    int haveMinor = 0;
    if (version == nullptr)
        return false;
    // OpenGL ES names itself first ("OpenGL ES 3.0 (WebGL 2.0)"); ES 3.0 has what GL 3.0 has
    // of framebuffer objects and blits.
    constexpr const char* esPrefix = "OpenGL ES ";
    const bool es = std::strncmp(version, esPrefix, std::strlen(esPrefix)) == 0;
    // A version string that does not start with two numbers counts as too old.
    if (std::sscanf(es ? version + std::strlen(esPrefix) : version, "%d.%d", &haveMajor, &haveMinor) != 2)
        return false;
    return haveMajor > major || (haveMajor == major && haveMinor >= minor);
}

bool hasCoreFramebuffers()
{
    return glVersionAtLeast(3, 0) || SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object");
}

template <typename Function>
void lookUp(Function& function, const std::string& name)
{
    function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name.c_str()));
}

} // namespace

FramebufferFunctions loadFramebufferFunctions()
{
    FramebufferFunctions gl;
    // Empty for core names, so the same lookups below serve both forms.
    std::string suffix;
    bool multisample = true;
    if (!hasCoreFramebuffers()) {
        if (!SDL_GL_ExtensionSupported("GL_EXT_framebuffer_object") ||
            !SDL_GL_ExtensionSupported("GL_EXT_framebuffer_blit"))
            return gl;
        suffix = "EXT";
        // On the core path multisampling is assumed; the EXT path needs its own extension.
        multisample = SDL_GL_ExtensionSupported("GL_EXT_framebuffer_multisample");
    }
    lookUp(gl.genFramebuffers, "glGenFramebuffers" + suffix);
    lookUp(gl.deleteFramebuffers, "glDeleteFramebuffers" + suffix);
    lookUp(gl.bindFramebuffer, "glBindFramebuffer" + suffix);
    lookUp(gl.checkFramebufferStatus, "glCheckFramebufferStatus" + suffix);
    lookUp(gl.framebufferRenderbuffer, "glFramebufferRenderbuffer" + suffix);
    lookUp(gl.genRenderbuffers, "glGenRenderbuffers" + suffix);
    lookUp(gl.deleteRenderbuffers, "glDeleteRenderbuffers" + suffix);
    lookUp(gl.bindRenderbuffer, "glBindRenderbuffer" + suffix);
    lookUp(gl.renderbufferStorage, "glRenderbufferStorage" + suffix);
    lookUp(gl.blitFramebuffer, "glBlitFramebuffer" + suffix);
    if (multisample) {
        lookUp(gl.renderbufferStorageMultisample, "glRenderbufferStorageMultisample" + suffix);
        // maxSamples stays 0 when the multisample entry point is missing.
        if (gl.renderbufferStorageMultisample != nullptr)
            glGetIntegerv(GL_MAX_SAMPLES, &gl.maxSamples);
    }

    // The core glFramebufferParameteri exists from GL 4.3 or with ARB_framebuffer_no_attachments.
    if (SDL_GL_ExtensionSupported("GL_MESA_framebuffer_flip_y") &&
        (glVersionAtLeast(4, 3) || SDL_GL_ExtensionSupported("GL_ARB_framebuffer_no_attachments")))
        lookUp(gl.framebufferParameteriFlipY, "glFramebufferParameteri"); // the MESA form refuses it

    const bool complete = gl.genFramebuffers && gl.deleteFramebuffers && gl.bindFramebuffer &&
                          gl.checkFramebufferStatus && gl.framebufferRenderbuffer && gl.genRenderbuffers &&
                          gl.deleteRenderbuffers && gl.bindRenderbuffer && gl.renderbufferStorage && gl.blitFramebuffer;
    // A partial set gives the default struct, so available() is false and no pointer is left
    // half-loaded.
    return complete ? gl : FramebufferFunctions{};
}
