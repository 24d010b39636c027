// Saves frames of the show at chosen show times. The show is played from the start on a
// manual clock at a fixed frame rate (plus a frame at each chosen time), so what the scenes
// carry from frame to frame is as in a real run; no waiting in real time.
//
//   dawncapture [--out DIR] [--fps N] [--ppm] [--prefix NAME] MS...
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/support/harness/FrameImage.h"
#include "tests/support/harness/ShowHarness.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: dawncapture [--out DIR] [--fps N] [--ppm] [--prefix NAME] MS...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string outDir = ".";
    std::string prefix = "frame";
    int framesPerSecond = 60;
    bool ppm = false;
    std::set<std::int32_t> wanted;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc)
            outDir = argv[++i];
        else if (arg == "--fps" && i + 1 < argc)
            framesPerSecond = std::atoi(argv[++i]);
        else if (arg == "--prefix" && i + 1 < argc)
            prefix = argv[++i];
        else if (arg == "--ppm")
            ppm = true;
        else if (!arg.empty() && arg[0] != '-')
            wanted.insert(std::atoi(arg.c_str()));
        else
            return usage();
    }
    if (wanted.empty() || framesPerSecond <= 0)
        return usage();

    const std::vector<std::int32_t> chosen(wanted.begin(), wanted.end());
    const std::vector<std::int32_t> times =
        mergedFrameTimes(steppedFrameTimes(0, chosen.back(), framesPerSecond), chosen);

    ShowHarness harness;
    int failures = 0;
    harness.onFrame = [&](const ShowFrame& frame) {
        if (wanted.count(frame.showTime) == 0)
            return;
        char name[64];
        std::snprintf(name, sizeof name, "%s-%05d.%s", prefix.c_str(), frame.showTime, ppm ? "ppm" : "png");
        const std::string path = outDir + "/" + name;
        const FrameImage image = readBackBuffer();
        const bool written = ppm ? writePpm(image, path) : writePng(image, path);
        std::printf("%s %s\n", written ? "wrote" : "FAILED", path.c_str());
        failures += written ? 0 : 1;
    };
    const int exitCode = harness.play(times);
    for (const std::string& box : harness.messageBoxes)
        std::fprintf(stderr, "message box: %s\n", box.c_str());
    if (exitCode != 0)
        std::fprintf(stderr, "the show ended with exit code %d\n", exitCode);
    return failures == 0 && exitCode == 0 ? 0 : 1;
}
