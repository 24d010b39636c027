#include <cstdio>

#include "app/ProgramOptions.h"
#include "app/ShowLaunch.h"
#include "app/ShowSchedule.h"
#include "engine/Demo.h"
#include "scenes/ShowScenes.h"

int main(int argc, char** argv)
{
    const ProgramOptions options = parseProgramOptions(argc, argv);
    switch (options.action) {
    case ProgramOptions::Action::Help:
        std::fwrite(programUsage.data(), 1, programUsage.size(), stdout);
        return 0;
    case ProgramOptions::Action::Version:
        std::printf("%.*s\n", static_cast<int>(programVersion.size()), programVersion.data());
        return 0;
    case ProgramOptions::Action::Error:
        std::fprintf(stderr, "dawnsequence: %s\n%s\n", options.error.c_str(), programUsageHint.data());
        return 2;
    case ProgramOptions::Action::Play:
        break;
    }

    const ShowLaunch launch = showLaunch(options);
    ShowScenes scenes = ShowScenes::create();
    int exitCode = 0;
    {
        Demo demo(showWindow.title, launch.width, launch.height, showWindow.bitsPerPixel, launch.fullscreen,
                  launch.settings);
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
