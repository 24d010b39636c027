#pragma once
#include <cstdint>

#include "audio/MusicPlayer.h"
#include "engine/SceneManager.h"
#include "engine/Timer.h"
#include "overlay/DebugHud.h"
#include "overlay/TextOverlay.h"

class GLWindow;
class TextureManager;

// The engine: owns the window and its GL context, the scene registry, the clock, the
// music, the textures and the text overlay. run() is the whole life of the show: a start
// sequence, then a loop that takes window messages and, whenever none is pending, draws
// one frame.
class Demo {
public:
    // Opens the window (hidden); a null title becomes "OGL".
    Demo(const char* title, int width, int height, int bits, bool fullscreen);
    ~Demo();
    Demo(const Demo&) = delete;
    Demo& operator=(const Demo&) = delete;

    // Loads the soundtrack module from an embedded resource; it starts playing in run.
    std::uint32_t setMusic(int resourceId);
    void addScene(Scene* scene, std::int32_t startMs, std::int32_t endMs);
    bool initScenes();
    // Plays the show from offsetMs of show time; returns the exit code.
    int run(std::int32_t offsetMs);
    void shutdown();

    // Milliseconds of show time: the clock plus the offset given to run.
    std::int32_t showTime();

    static constexpr int keyLockPasses = 25;

    GLWindow* window = nullptr;
    SceneManager* sceneManager = nullptr;
    Timer* timer = nullptr;
    MusicPlayer music;
    std::int32_t timeOffset = 0;
    bool musicLoaded = false;
    std::int32_t showLength = 0;
    TextureManager* textures = nullptr;
    TextOverlay overlay;
    DebugHud hud;
    std::int32_t debugKeyLock = 0;
    std::int32_t modeKeyLock = 0;

private:
    bool startShow();
    int renderScenes(bool& stop);
    void presentFrame(int sceneRows);
    void toggleDebugMode();
    bool switchMode();
};
