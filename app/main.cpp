#include "app/ShowSchedule.h"
#include "engine/Demo.h"
#include "scenes/ShowScenes.h"

int main()
{
    ShowScenes scenes = ShowScenes::create();
    int exitCode = 0;
    {
        Demo demo(showWindow.title, showWindow.width, showWindow.height, showWindow.bitsPerPixel,
                  showWindow.fullscreen);
        demo.setMusic(soundtrackResourceId);
        scheduleShow(demo, scenes);
        exitCode = demo.run(0);
        demo.shutdown();
    }
    // The scenes live as long as the show; freed only once the engine is gone, so that leak
    // checkers stay quiet.
    scenes.destroy();
    return exitCode;
}
