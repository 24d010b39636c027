#pragma once
#include <GL/gl.h>
#include <GL/glext.h>

// Entry points of framebuffer objects and framebuffer blits in the current GL context: the
// core functions of GL 3.0 (or ARB_framebuffer_object), else the EXT extensions that every
// older driver of note offers. The enum values of both forms are the same.
struct FramebufferFunctions {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
    // Null where the driver cannot multisample a framebuffer.
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC renderbufferStorageMultisample = nullptr;
    // Null unless the driver can store a framebuffer upside down as it stores a window
    // (GL_MESA_framebuffer_flip_y): frames drawn that way come out bit for bit as in the window.
    PFNGLFRAMEBUFFERPARAMETERIPROC framebufferParameteriFlipY = nullptr;
    // Samples a multisampled framebuffer may have; 0 without multisampling.
    GLint maxSamples = 0;

    bool available() const { return genFramebuffers != nullptr && blitFramebuffer != nullptr; }
};

// Looks the entry points up in the context current on this thread. Without framebuffer
// objects or blits in that context the result is not available() and holds no pointers.
FramebufferFunctions loadFramebufferFunctions();
