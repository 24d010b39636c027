/*
 * Decides, for each GL context, whether frames are drawn into an offscreen colour+depth
 * framebuffer or straight into the window, and moves them between the two. attach picks the path
 * and builds the frame. beginFrame rebuilds the frame when the wanted size changes and binds it.
 * present resolves, places and blits it before the swap. On the watching paths each swap's buffer
 * age is checked, and the frame is dropped, or rebuilt from the front buffer, as the age allows.
 * Notices go to stderr at most once per process, however many windows there are.
 */
#include "engine/FramePresenter.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "platform/BufferAge.h"
#include "platform/ClearWithoutTrace.h"
#include "platform/FitWithin.h"
#include "platform/GLWindow.h"

namespace {

// What the presenter tells the viewer about the driver and the frame's size: each once per
// run, not once per window.
enum class Notice { NoFramebuffers, NoMultisampling, Incomplete, TooLarge, Count };

void sayOnce(Notice notice, const char* format, ...) __attribute__((format(printf, 2, 3)));

void sayOnce(Notice notice, const char* format, ...)
{
    // One flag per Notice, sized by Count; being static, a flag stays set across every attach and
    // window for the rest of the process.
    static bool said[static_cast<std::size_t>(Notice::Count)] = {};
    const auto index = static_cast<std::size_t>(notice);
    if (said[index])
        return;
    said[index] = true;
    std::va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputc('\n', stderr);
}

// The window's own buffers, which the frame's buffers copy so that both paths draw alike.
void windowFormats(GLenum& colourFormat, GLenum& depthFormat)
{
    GLint alphaBits = 0;
    GLint depthBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    // Example: 8 alpha bits and 24 depth bits give GL_RGBA8 and GL_DEPTH_COMPONENT24, since 24 is
    // not above 24 but is above 16.
    colourFormat = alphaBits > 0 ? GL_RGBA8 : GL_RGB8;
    depthFormat = depthBits > 24 ? GL_DEPTH_COMPONENT32 : depthBits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16;
}

// A driver that stores windows upside down rounds and breaks ties at pixel edges in its
// own way for them; a frame stored the same way draws exactly as the window would.
void storeLikeTheWindow(const FramebufferFunctions& gl)
{
    // Without that entry point the frame keeps GL's usual orientation.
    if (gl.framebufferParameteriFlipY != nullptr)
        gl.framebufferParameteriFlipY(GL_FRAMEBUFFER, GL_FRAMEBUFFER_FLIP_Y_MESA, GL_TRUE);
}

} // namespace

void fitFourByThree(int windowWidth, int windowHeight, int& width, int& height)
{
    windowWidth = std::max(windowWidth, 1);
    windowHeight = std::max(windowHeight, 1);
    // The products are taken in long long so that large sizes cannot overflow. Example: 1920x1080
    // gives 5760 >= 4320, so the height decides: 1080 high and 1080*4/3 = 1440 wide.
    if (static_cast<long long>(windowWidth) * 3 >= static_cast<long long>(windowHeight) * 4) {
        height = windowHeight;
        width = static_cast<int>(static_cast<long long>(windowHeight) * 4 / 3);
    } else {
        width = windowWidth;
        height = static_cast<int>(static_cast<long long>(windowWidth) * 3 / 4);
    }
    // Integer division can reach 0: a 1 by 1 window gives 1*3/4 = 0 rows, hence the second clamp.
    width = std::max(width, 1);
    height = std::max(height, 1);
}

FramePlacement placeFrame(int frameWidth, int frameHeight, int windowWidth, int windowHeight)
{
    FramePlacement place{0, 0, frameWidth, frameHeight};
    // Any size that is not positive leaves the frame at its own size at the origin.
    if (frameWidth <= 0 || frameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0)
        return place;
    // A frame that touches the window on one side and fits on the other is only centred, not
    // scaled: 800x600 in 800x700 stays 800x600 at y = 50.
    if (frameWidth > windowWidth || frameHeight > windowHeight ||
        (frameWidth < windowWidth && frameHeight < windowHeight)) {
        // Scaled: the side that fills the window first decides.
        const long long across = static_cast<long long>(windowWidth) * frameHeight;
        const long long down = static_cast<long long>(windowHeight) * frameWidth;
        // Cross-multiplying compares the aspects without dividing. Example: 640x480 in 1920x1080
        // gives across 921600 and down 691200, so the height fills: 1080 high, 691200/480 = 1440
        // wide, at x = 240.
        if (across <= down) {
            place.width = windowWidth;
            place.height = static_cast<int>(across / frameWidth);
        } else {
            place.height = windowHeight;
            place.width = static_cast<int>(down / frameHeight);
        }
    }
    place.x = (windowWidth - place.width) / 2;
    place.y = (windowHeight - place.height) / 2;
    return place;
}

FramePresenter::FramePresenter(const FrameSettings& settings)
    : settings(settings)
{
}

bool FramePresenter::mayGoDirect() const
{
    // Only a frame identical to the window's own buffer may be dropped: it follows the window's
    // size, has no 4:3 box and no multisampling, and the path is not forced either way.
    return settings.width == 0 && settings.height == 0 && !settings.fitFourByThree && settings.samples <= 1 &&
           settings.path == PresentationPath::Automatic;
}

// Frames go straight into the window from the next one on; the offscreen frame is dropped.
void FramePresenter::goDirect()
{
    release();
    // Binding 0 sends the next draws to the window's back buffer.
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FramePresenter::attach(GLWindow& window)
{
    detach();
    gl = loadFramebufferFunctions();
    // Set first, so that each early return below leaves frames going to the window.
    path = Path::Direct;
    if (!gl.available()) {
        sayOnce(Notice::NoFramebuffers, "no framebuffer objects: drawing straight to the window");
        return;
    }
    // A forced direct path builds nothing. A forced offscreen path fails mayGoDirect below, so it
    // never watches the age.
    if (settings.path == PresentationPath::Direct)
        return;
    windowFormats(colourFormat, depthFormat);
    GLint viewport[2] = {};
    GLint renderbuffer = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    // A fixed size is bounded by what both the viewport and a renderbuffer accept: a viewport of
    // 16384 and a renderbuffer limit of 8192 give 8192.
    largestWidth = std::min(viewport[0], renderbuffer);
    largestHeight = std::min(viewport[1], renderbuffer);
    if (settings.boundByScreen && window.screenWidth > 0 && window.screenHeight > 0) {
        largestWidth = std::min(largestWidth, window.screenWidth);
        largestHeight = std::min(largestHeight, window.screenHeight);
    }
    int wantedWidth = 0;
    int wantedHeight = 0;
    wantedSize(window, wantedWidth, wantedHeight);
    // When the framebuffer cannot be built, the path stays Direct.
    if (!build(wantedWidth, wantedHeight))
        return;
    path = mayGoDirect() ? Path::OffscreenWatchingAge : Path::Offscreen;
}

void FramePresenter::detach()
{
    release();
    if (gl.available())
        gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    gl = {};
    width = height = 0;
    largestWidth = largestHeight = 0;
    // With the counters at zero, the next attach watches the buffer age from its first swap again.
    swapsSeen = agesOfOne = 0;
    path = Path::Detached;
}

void FramePresenter::release()
{
    if (!gl.available())
        return;
    const GLuint framebuffers[] = {drawTarget, resolveTarget};
    const GLuint renderbuffers[] = {colour, depth, resolvedColour};
    // Names that are 0, such as the resolve pair of a single-sampled frame, are ignored by the GL
    // delete calls, so all five names go in two calls.
    gl.deleteFramebuffers(2, framebuffers);
    gl.deleteRenderbuffers(3, renderbuffers);
    drawTarget = resolveTarget = colour = depth = resolvedColour = 0;
}

void FramePresenter::wantedSize(const GLWindow& window, int& wantedWidth, int& wantedHeight) const
{
    if (settings.width > 0 && settings.height > 0) {
        wantedWidth = settings.width;
        wantedHeight = settings.height;
        // The bound applies only once attach has set it. The notice is given when fitWithin
        // returns true, and it shows the size that fitWithin left.
        if (largestWidth > 0 && largestHeight > 0 && fitWithin(wantedWidth, wantedHeight, largestWidth, largestHeight))
            sayOnce(Notice::TooLarge, "a %dx%d picture is more than %s: drawing %dx%d", settings.width, settings.height,
                    settings.boundByScreen ? "the screen or the driver takes" : "the driver takes", wantedWidth,
                    wantedHeight);
    } else if (settings.fitFourByThree) {
        fitFourByThree(window.width, window.height, wantedWidth, wantedHeight);
    } else {
        wantedWidth = std::max(window.width, 1);
        wantedHeight = std::max(window.height, 1);
    }
}

// Creates the frame's buffers at a new size. A frame already there is carried over, scaled,
// so that a picture built on earlier frames survives a change of the window's size.
bool FramePresenter::build(int newWidth, int newHeight)
{
    // A count of 1 means no multisampling. Example: 8 samples on a driver whose maxSamples is 4
    // draw with 4; with maxSamples below 2 the frame is single-sampled and the notice is given.
    int wantedSamples = settings.samples > 1 ? settings.samples : 0;
    if (wantedSamples > 0 && gl.maxSamples < 2) {
        sayOnce(Notice::NoMultisampling, "no multisampled framebuffers: drawing without multisampling");
        wantedSamples = 0;
    }
    wantedSamples = std::min(wantedSamples, static_cast<int>(gl.maxSamples));

    GLuint buffers[3] = {};
    GLuint targets[2] = {};
    // The third renderbuffer and the second framebuffer exist only for a multisampled frame.
    // Otherwise their slots stay 0, and that 0 is how present and release recognise a
    // single-sampled frame.
    gl.genRenderbuffers(wantedSamples > 0 ? 3 : 2, buffers);
    gl.genFramebuffers(wantedSamples > 0 ? 2 : 1, targets);
    auto storage = [&](GLuint buffer, GLenum format, int sampleCount) {
        gl.bindRenderbuffer(GL_RENDERBUFFER, buffer);
        if (sampleCount > 0)
            gl.renderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount, format, newWidth, newHeight);
        else
            gl.renderbufferStorage(GL_RENDERBUFFER, format, newWidth, newHeight);
    };
    storage(buffers[0], colourFormat, wantedSamples);
    storage(buffers[1], depthFormat, wantedSamples);
    gl.bindFramebuffer(GL_FRAMEBUFFER, targets[0]);
    storeLikeTheWindow(gl);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    bool complete = gl.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (wantedSamples > 0) {
        storage(buffers[2], colourFormat, 0);
        gl.bindFramebuffer(GL_FRAMEBUFFER, targets[1]);
        storeLikeTheWindow(gl);
        gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[2]);
        complete = complete && gl.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    gl.bindRenderbuffer(GL_RENDERBUFFER, 0);

    // The frame that was there before, if any, is kept; only the binding has moved to the window.
    if (!complete) {
        gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.deleteFramebuffers(2, targets);
        gl.deleteRenderbuffers(3, buffers);
        sayOnce(Notice::Incomplete, "the frame's framebuffer is not usable: drawing straight to the window");
        return false;
    }

    gl.bindFramebuffer(GL_FRAMEBUFFER, targets[0]);
    // Cleared first, so that a frame with nothing to carry over starts black with its depth
    // cleared, like a new window's buffers.
    clearWithoutTrace(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, 0.0f, 0.0f, 0.0f, 0.0f);
    if (drawTarget != 0) {
        // The resolved copy is read when there is one, because a multisampled source cannot be
        // blitted to a different size. GL_NEAREST keeps a copy of equal size exact; a resize is
        // smoothed.
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, resolveTarget != 0 ? resolveTarget : drawTarget);
        gl.blitFramebuffer(0, 0, width, height, 0, 0, newWidth, newHeight, GL_COLOR_BUFFER_BIT,
                           newWidth == width && newHeight == height ? GL_NEAREST : GL_LINEAR);
        release();
        // Deleting the old read framebuffer returns the read binding to 0; binding GL_FRAMEBUFFER
        // puts both read and draw back on the new frame.
        gl.bindFramebuffer(GL_FRAMEBUFFER, targets[0]);
    }
    drawTarget = targets[0];
    resolveTarget = targets[1];
    colour = buffers[0];
    depth = buffers[1];
    resolvedColour = buffers[2];
    width = newWidth;
    height = newHeight;
    return true;
}

void FramePresenter::beginFrame(GLWindow& window)
{
    if (direct()) {
        window.setFrameSize(0, 0);
        return;
    }
    int wantedWidth = 0;
    int wantedHeight = 0;
    wantedSize(window, wantedWidth, wantedHeight);
    // Example: with the frame following the window, a resize from 800x600 to 1024x768 rebuilds the
    // frame at 1024x768 and carries the old picture over, scaled.
    if ((wantedWidth != width || wantedHeight != height) && !build(wantedWidth, wantedHeight)) {
        // Without a frame of the new size the window takes the frames from now on.
        goDirect();
        path = Path::Direct;
        window.setFrameSize(0, 0);
        return;
    }
    gl.bindFramebuffer(GL_FRAMEBUFFER, drawTarget);
    // A frame of the window's own size is also reported as 0 by 0; only a different size is passed
    // on.
    const bool windowSized = width == window.width && height == window.height;
    window.setFrameSize(windowSized ? 0 : width, windowSized ? 0 : height);
}

void FramePresenter::present(GLWindow& window)
{
    if (!direct()) {
        GLuint finished = drawTarget;
        // The multisampled frame is resolved at the same size first, since a blit from a
        // multisampled framebuffer must not scale.
        if (resolveTarget != 0) {
            gl.bindFramebuffer(GL_READ_FRAMEBUFFER, drawTarget);
            gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveTarget);
            gl.blitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            finished = resolveTarget;
        }
        // This binding stays in place through the swap, so the swap observer reads the finished
        // frame.
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, finished);
        gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        const FramePlacement place = placeFrame(width, height, window.width, window.height);
        if (place.width < window.width || place.height < window.height)
            clearWithoutTrace(GL_COLOR_BUFFER_BIT, 0.0f, 0.0f, 0.0f, 0.0f); // the bars: the back buffer keeps nothing
        // GL_NEAREST is used when the placement keeps the frame's own size, as for an 800x600
        // frame centred in 800x700.
        const bool unscaled = place.width == width && place.height == height;
        gl.blitFramebuffer(0, 0, width, height, place.x, place.y, place.x + place.width, place.y + place.height,
                           GL_COLOR_BUFFER_BIT, unscaled ? GL_NEAREST : GL_LINEAR);
    }
    window.swapBuffers();
    // Only the watching paths consult the buffer age; the others never change here.
    if (path == Path::OffscreenWatchingAge || path == Path::DirectWhileAgeIsOne)
        probeBufferAge(window);
}

// A driver whose back buffer holds the last frame after every swap needs no offscreen copy.
// Two such swaps in a row (the first swap may hand back a buffer never drawn) move the frames
// into the window, whose back buffer then holds the frame just shown; should the age ever
// change, the shown frame is taken back from the front buffer and the offscreen path resumes.
void FramePresenter::probeBufferAge(GLWindow& window)
{
    // Example on the watching offscreen path: ages 0, 1, 1 give agesOfOne 0, 1, 2, so the third
    // swap goes direct. Ages 0, 0, 0, 0 reach swapsSeen 4 with agesOfOne 0, and the offscreen path
    // stays for good. An age of 1 at the fourth swap keeps watching; the next swap then either
    // goes direct or gives up.
    constexpr int swapsToTrust = 2;
    constexpr int swapsToWatchBeforeGivingUp = 4;
    const int age = backBufferAge();
    ++swapsSeen;
    if (path == Path::OffscreenWatchingAge) {
        agesOfOne = age == 1 ? agesOfOne + 1 : 0;
        if (agesOfOne >= swapsToTrust) {
            // The back buffer now holds the frame just blitted into it, so drawing on there keeps
            // the picture.
            goDirect();
            path = Path::DirectWhileAgeIsOne;
        } else if (swapsSeen >= swapsToWatchBeforeGivingUp && agesOfOne == 0) {
            path = Path::Offscreen; // age 0 or unknown: the offscreen path stays
        }
        return;
    }
    if (age == 1)
        return;
    // Set to Direct while building, so that a failed build leaves frames going to the window for
    // good.
    path = Path::Direct;
    // The window's size is the right one here: mayGoDirect admitted only a frame that follows the
    // window, without samples.
    if (!build(window.width, window.height))
        return;
    path = Path::Offscreen;
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The front buffer holds the frame just shown. Copying it into the new frame lets the next
    // frame build on it; GL_BACK is then restored as the window's read buffer.
    glReadBuffer(GL_FRONT);
    gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, drawTarget);
    gl.blitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glReadBuffer(GL_BACK);
}
