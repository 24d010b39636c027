#include "runner/PlayShow.h"

#include "runner/ShowSchedule.h"
#include "scenes/ShowScenes.h"

ShowLaunch defaultShowLaunch()
{
    return {showWindow.width, showWindow.height, showWindow.fullscreen, {}};
}

int playShow(const ShowLaunch& launch, std::int32_t offsetMs, const ShowPlayHooks& hooks)
{
    ShowScenes scenes = ShowScenes::create();
    int exitCode = 0;
    {
        Demo demo(showWindow.title, launch.width, launch.height, showWindow.bitsPerPixel, launch.fullscreen,
                  launch.settings);
        demo.setMusic(soundtrackResourceId);
        scheduleShow(demo, scenes);
        if (hooks.beforeRun)
            hooks.beforeRun(demo);
        exitCode = demo.run(offsetMs);
        if (hooks.afterRun)
            hooks.afterRun(demo);
        demo.shutdown();
    }
    // The scenes live as long as the show; freed only once the engine is gone, so that leak
    // checkers stay quiet.
    scenes.destroy();
    return exitCode;
}
