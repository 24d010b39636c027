#pragma once
#include <cstdint>

#include "audio/MusicPlayer.h"
#include "engine/FramePresenter.h"
#include "engine/SceneManager.h"
#include "engine/Timer.h"
#include "overlay/DebugHud.h"
#include "overlay/TextOverlay.h"

class GLWindow;
class TextureManager;

// What a run may change about how the show is presented. The defaults are the show as it
// always plays: frames the window's size, the display mode changed for fullscreen, sound.
struct DemoSettings {
    // Size, aspect fitting and multisampling of the frames (FramePresenter).
    FrameSettings frame;
    // Fullscreen covers the display at its own mode instead of changing the mode; F11
    // switches between a window and that.
    bool desktopFullscreen = false;
    // False: no sound device is opened and no music is loaded.
    bool sound = true;
};

// The engine: owns the window and its GL context, the scene registry, the clock, the
// music, the textures, the text overlay and the frame's presentation. run() is the whole
// life of the show: a start sequence, then a loop that takes window messages and, whenever
// none is pending, draws one frame.
//
// Calling order: constructor, setMusic (optional), addScene once per scene, run once,
// shutdown, destructor. Everything runs on the thread that built the Demo. Each frame is
// drawn into the presenter's frame (an offscreen framebuffer unless the driver keeps the
// back buffer), whose size is what the scenes see as the viewport; the swap observer
// (process/ProcessHooks.h) sees each finished frame bound as the GL read framebuffer.
class Demo {
public:
    // Opens the window (hidden) with its GL context current on the calling thread, then the
    // sound device. title: copied, up to 255 characters; null becomes "OGL". width, height:
    // the client size in pixels (> 0), and the display mode for a fullscreen that changes
    // it; bits: colour depth of that mode (the show passes 32). When the window cannot be
    // created the viewer has been told in a message box, window is null, no sound device is
    // opened, and run() returns 1. settings are copied.
    Demo(const char* title, int width, int height, int bits, bool fullscreen, const DemoSettings& settings = {});
    // Frees the texture manager, the scene registry and the clock. shutdown() must have run
    // if run() did; the scenes are the caller's and are not touched.
    ~Demo();
    Demo(const Demo&) = delete;
    Demo& operator=(const Demo&) = delete;

    // Loads the soundtrack module from an embedded resource; it starts playing in run.
    // Returns the player's handle, 0 when it did not load, and also 0 (nothing loaded)
    // without a window or with sound turned off.
    std::uint32_t setMusic(int resourceId);
    // Registers a scene (not owned; it must live until shutdown) for show times
    // startMs <= t < endMs. Nothing is validated; the show lasts until the largest end.
    void addScene(Scene* scene, std::int32_t startMs, std::int32_t endMs);
    // Initialises every scene in mode 0; false (after a message box naming it) when one fails.
    bool initScenes();
    // Plays the show from offsetMs of show time and returns the exit code: 0 after the
    // schedule's end, Escape or a closed window; 1 when there is no window, or it cannot be
    // shown at the start or re-created at a mode switch. Needs the window's context current.
    int run(std::int32_t offsetMs);
    // Releases the frame's GL objects, kills and frees the window, and releases every scene.
    void shutdown();

    // Milliseconds of show time: the clock plus the offset given to run.
    std::int32_t showTime();

    static constexpr int keyLockPasses = 25;

    const DemoSettings settings;
    GLWindow* window = nullptr; // owned; null when creation failed; replaced at every mode switch
    SceneManager* sceneManager = nullptr;
    Timer* timer = nullptr;
    MusicPlayer music;
    std::int32_t timeOffset = 0;
    bool musicLoaded = false;
    std::int32_t showLength = 0;
    TextureManager* textures = nullptr;
    TextOverlay overlay;
    DebugHud hud;
    // Where frames are drawn and how they reach the window; its GL objects live in the
    // current window's context, from the window's show to its kill.
    FramePresenter presenter;
    std::int32_t debugKeyLock = 0;
    std::int32_t modeKeyLock = 0;

private:
    GLWindow* newWindow() const;
    bool startShow();
    int renderScenes(bool& stop);
    void presentFrame(int sceneRows);
    void toggleDebugMode();
    bool switchMode();

    // The client size a window gets when F11 leaves the desktop's own mode.
    const int windowedWidth;
    const int windowedHeight;
};
