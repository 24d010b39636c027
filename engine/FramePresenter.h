#pragma once
#include <GL/gl.h>

#include "platform/FramebufferFunctions.h"

class GLWindow;

// Which way frames reach the window. Automatic lets the engine choose: its offscreen frame,
// unless the driver keeps the back buffer; tests and benchmarks force either path.
enum class PresentationPath { Automatic, Offscreen, Direct };

// How big the show's frames are, how they fill the window and which way they reach it.
struct FrameSettings {
    // The size frames are drawn at; 0 by 0 follows the window (or the fitted 4:3 box).
    // A fixed size is scaled into the window, centred, keeping its aspect.
    int width = 0;
    int height = 0;
    // Draw at the largest 4:3 size that fits the window, centred with black bars.
    bool fitFourByThree = false;
    // Samples per pixel of a multisampled frame, resolved when it is presented; 0 or 1:
    // none. More than the driver offers is lowered to its maximum.
    int samples = 0;
    PresentationPath path = PresentationPath::Automatic;
    // A fixed size is kept within what the driver draws (its largest viewport and
    // renderbuffer) and, when this is set, within the window's screen too: a picture the
    // screen shows scaled down anyway costs no more than the screen's size. The shape is kept.
    bool boundByScreen = false;
};

// Where a frame sits in the window: the destination of the blit, bottom-left origin.
struct FramePlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest 4:3 size that fits a window of this size (at least 1 by 1).
void fitFourByThree(int windowWidth, int windowHeight, int& width, int& height);
// The largest box of the frame's aspect that fits the window, centred; the frame itself,
// unscaled, when it is the window's size.
FramePlacement placeFrame(int frameWidth, int frameHeight, int windowWidth, int windowHeight);

// Draws every frame into an offscreen colour+depth framebuffer that it owns and presents it
// with a blit right before the buffer swap, so that a frame built on the previous one finds
// it intact whatever the driver leaves in the back buffer after a swap. Frames go straight
// to the window instead where that costs nothing and loses nothing: when the driver reports
// that the back buffer still holds the last frame (buffer age 1), when the window has no
// framebuffer objects (said once on stderr), or when the settings force it (FrameSettings::path).
//
// Every call needs the window's GL context current on the calling thread. The GL objects
// belong to that context: detach() before the context goes, attach() in every new one.
class FramePresenter {
public:
    explicit FramePresenter(const FrameSettings& settings = {});
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // In a new, shown window: chooses the path and creates the framebuffer at the frame size,
    // cleared to black with the depth at its far end, as a new window's buffers are.
    void attach(GLWindow& window);
    // Deletes the GL objects; the frame's size and the path chosen are forgotten.
    void detach();
    // Before anything of a frame is drawn: follows a change of the window's size, binds the
    // frame for drawing and gives the window the frame's size for viewport and projection.
    void beginFrame(GLWindow& window);
    // Completes the frame: resolves and blits it into the window and swaps the window's
    // buffers. The swap observer runs with the finished frame bound as the GL read
    // framebuffer (the offscreen one, read buffer its colour attachment; on the direct path
    // the window's back buffer) and the viewport at the frame size.
    void present(GLWindow& window);

    // True while frames go through the offscreen framebuffer.
    bool offscreen() const { return path == Path::Offscreen || path == Path::OffscreenWatchingAge; }
    int frameWidth() const { return width; }
    int frameHeight() const { return height; }

private:
    void wantedSize(const GLWindow& window, int& wantedWidth, int& wantedHeight) const;
    bool build(int newWidth, int newHeight);
    void release();
    void probeBufferAge(GLWindow& window);
    bool mayGoDirect() const;
    bool direct() const { return path == Path::Direct || path == Path::DirectWhileAgeIsOne; }
    void goDirect();

    // The path in force. The watching ones follow the driver's buffer age after each swap:
    // offscreen until it has been 1 twice in a row, direct for as long as it stays 1.
    enum class Path {
        Detached,             // no window's context: nothing to draw into
        Offscreen,            // into the offscreen frame, for good
        OffscreenWatchingAge, // into the offscreen frame, going direct once the age allows it
        Direct,               // straight into the window, for good
        DirectWhileAgeIsOne,  // straight into the window, back offscreen when the age changes
    };

    FrameSettings settings;
    FramebufferFunctions gl;
    GLuint drawTarget = 0;    // what the frame is drawn into (multisampled or not)
    GLuint resolveTarget = 0; // single-sampled copy of a multisampled frame
    GLuint colour = 0;
    GLuint depth = 0;
    GLuint resolvedColour = 0;
    int width = 0;
    int height = 0;
    int largestWidth = 0; // what the driver and the screen allow a fixed size; 0: no bound known
    int largestHeight = 0;
    GLenum colourFormat = GL_RGB8;
    GLenum depthFormat = GL_DEPTH_COMPONENT16;
    int swapsSeen = 0; // swaps since attach, while the buffer age is being watched
    int agesOfOne = 0; // consecutive swaps after which the back buffer held the last frame
    Path path = Path::Detached;
};
