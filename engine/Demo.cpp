#include "engine/Demo.h"

#include <cstdio>

#include "engine/GLCaches.h"
#include "platform/GLWindow.h"
#include "platform/MessageQueue.h"
#include "platform/VirtualKeys.h"
#include "process/MessageBox.h"
#include "texture/TextureManager.h"

namespace {

// The show's own picture never needs more than its screen; a tool's frames may.
FrameSettings frameSettingsOf(const DemoSettings& settings)
{
    FrameSettings frame = settings.frame;
    frame.boundByScreen = settings.desktopFullscreen;
    return frame;
}

} // namespace

Demo::Demo(const char* title, int width, int height, int bits, bool fullscreen, const DemoSettings& settings)
    : settings(settings)
    , presenter(frameSettingsOf(settings))
    , windowedWidth(width)
    , windowedHeight(height)
{
    textures = new TextureManager;
    sceneManager = new SceneManager;
    timer = new Timer;
    window = newWindow();
    sceneManager->textures = textures;

    if (!window->create(title != nullptr ? title : "OGL", width, height, bits, fullscreen)) {
        // The window has told the viewer why; the Demo goes on without one, and without
        // opening a sound device for a show that will not play.
        delete window;
        window = nullptr;
    }
    musicLoaded = false;
    if (window != nullptr && settings.sound)
        music.init();
}

GLWindow* Demo::newWindow() const
{
    return new GLWindow(settings.desktopFullscreen);
}

Demo::~Demo()
{
    delete textures;
    delete sceneManager;
    delete timer;
}

std::uint32_t Demo::setMusic(int resourceId)
{
    if (window == nullptr || !settings.sound)
        return 0; // nothing will play it
    const std::uint32_t handle = music.load(resourceId, MusicPlayer::Module);
    musicLoaded = true;
    return handle;
}

void Demo::addScene(Scene* scene, std::int32_t startMs, std::int32_t endMs)
{
    scene->startMs = startMs;
    scene->endMs = endMs;
    if (endMs > showLength)
        showLength = endMs;
    sceneManager->add(scene);
}

bool Demo::initScenes()
{
    Scene* failed = sceneManager->initAll(Scene::RegisterResources);
    if (failed == nullptr)
        return true;
    char text[512];
    std::snprintf(text, sizeof text, "Failed Initializing scene. Scene name: %s", failed->name);
    showMessageBox(text, "Error", MessageBoxButtons::Ok, MessageBoxIcon::None);
    return false;
}

std::int32_t Demo::showTime()
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(timer->elapsedMs()) +
                                     static_cast<std::uint32_t>(timeOffset));
}

bool Demo::startShow()
{
    initScenes(); // a failed scene has been reported; the show goes on without it
    overlay.loadFont();
    if (!window->show())
        return false;
    presenter.attach(*window);
    resetGLCaches(*textures);
    textures->uploadAll();
    sceneManager->initAll(Scene::AfterUpload);
    overlay.buildFont();
    if (musicLoaded)
        music.play();
    timer->start();
    return true;
}

int Demo::run(std::int32_t offsetMs)
{
    timeOffset = offsetMs;
    // Without a window there is nothing to show: end as the other window failures do.
    if (window == nullptr)
        return 1;
    if (!startShow())
        return 1;

    // Each pass handles one message, or draws one frame when none is pending. A frame ends
    // in the end test, a key command (no swap), or the HUD, the overlay and the swap.
    int exitCode = 0;
    bool done = false;
    while (!done) {
        WindowMessage message;
        if (peekMessage(message)) {
            if (message.type == MessageType::Quit) {
                exitCode = message.code;
                break;
            }
            dispatchMessage(message);
            continue;
        }

        // After a stall (the process stopped, the machine suspended) the clock has run on
        // while the music waited: the music catches up rather than trailing the picture.
        music.followClock(timer->elapsedMs());
        presenter.beginFrame(*window);
        const int sceneRows = renderScenes(done);

        // A key tapped since the last frame counts as down, even if it is up again: a slow
        // frame handles the press and the release before it looks. A tap while its key is
        // locked is dropped; a key still held acts when the lock runs out.
        if (window->takeKey(keyEscape) || showTime() >= showLength) {
            postQuitMessage(0);
        } else if (window->takeKey(keyF12) && debugKeyLock == 0) {
            window->keys[keyF12] = false;
            toggleDebugMode();
        } else if (window->takeKey(keyF11) && modeKeyLock == 0) {
            if (!switchMode())
                return 1;
        } else {
            presentFrame(sceneRows);
        }
    }

    music.stop();
    overlay.unloadFont();
    return exitCode;
}

// Renders every scene active now, in registration order, each at its own fresh local time,
// and queues a HUD row for each; returns the rows queued. A render that returns 0 gets no
// row and sets stop: the frame is completed and the show ends before the next.
int Demo::renderScenes(bool& stop)
{
    int sceneRows = 0;
    sceneManager->updateActive(showTime());
    for (Scene* scene = sceneManager->nextActive(); scene != nullptr; scene = sceneManager->nextActive()) {
        if (scene->render(showTime() - scene->startMs) == 0) {
            stop = true;
            continue;
        }
        DebugHud::queueSceneRow(overlay, sceneRows, scene->name, scene->startMs, scene->endMs,
                                showTime() - scene->startMs);
        ++sceneRows;
    }
    return sceneRows;
}

void Demo::presentFrame(int sceneRows)
{
    if (modeKeyLock > 0)
        --modeKeyLock;
    if (debugKeyLock > 0)
        --debugKeyLock;
    hud.queueTables(overlay, sceneRows, [this] { return showTime(); });
    overlay.flush();
    hud.countFrame();
    presenter.present(*window);
}

void Demo::toggleDebugMode()
{
    overlay.debugVisible = !overlay.debugVisible;
    DebugHud::announceDebugMode(overlay);
    debugKeyLock = keyLockPasses;
}

// Rebuilds the window and every GL resource in the opposite mode; the clock and the
// music run on. False when the new window cannot be created or shown.
bool Demo::switchMode()
{
    modeKeyLock = keyLockPasses;
    window->keys[keyF11] = false;

    // A window leaving the desktop's own mode would be as large as the desktop: it gets
    // the size the show was started with instead.
    const bool leavingDesktop = window->fullscreen && window->desktopFullscreen;
    const int width = leavingDesktop ? windowedWidth : window->width;
    const int height = leavingDesktop ? windowedHeight : window->height;
    char title[sizeof window->title];
    std::snprintf(title, sizeof title, "%s", window->title);

    overlay.destroyFont();
    presenter.detach();
    const bool toFullscreen = !window->fullscreen;
    window->kill();
    delete window;
    window = nullptr;
    DebugHud::announceModeSwitch(overlay, toFullscreen);

    window = newWindow();
    if (!window->create(title, width, height, 32, toFullscreen))
        return false;
    resetGLCaches(*textures); // a new context: nothing the caches recorded holds in it
    textures->uploadAll();
    sceneManager->initAll(Scene::AfterModeSwitch);
    sceneManager->initAll(Scene::AfterUpload);
    if (!window->show())
        return false;
    presenter.attach(*window);
    overlay.buildFont();
    return true;
}

void Demo::shutdown()
{
    if (window != nullptr) {
        if (window->context != nullptr)
            presenter.detach();
        window->kill();
        delete window;
        window = nullptr;
    }
    sceneManager->releaseAll();
}
