// Cost of rendering the soundtrack: one pass through the module, rendered as fast as
// possible in device-sized buffers, several times. The figure is the CPU time of one core
// spent per second of music.
//
//   bench_audio_render [runs] [module.xm]     (default: 5 runs of embedded resource 142)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

#include "audio/ModuleSource.h"
#include "resources/ResourceTable.h"

namespace {

// Output rate handed to the source, and also the divisor that turns frames into seconds of music:
// 44100 rendered frames count as one second.
constexpr int rate = 44100;
// Frames asked for per render call; the buffer below holds two floats per frame.
constexpr std::size_t bufferFrames = 1024;

// CPU time of the calling thread only, so work the process does on other threads is left out of
// the cost.
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Monotonic wall time, printed beside the CPU time but not used in the cost.
double wallSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

int main(int argc, char** argv)
{
    // A non-numeric argument gives atoi 0, which max raises to one run.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<char> fileBytes;
    const void* data = nullptr;
    std::size_t size = 0;
    if (argc > 2) {
        std::ifstream in(argv[2], std::ios::binary);
        // A path that cannot be read leaves the vector empty, which the size check below rejects.
        fileBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        data = fileBytes.data();
        size = fileBytes.size();
    } else {
        const ResourceBytes resource = findResource(142);
        data = resource.data;
        size = resource.size;
    }
    if (data == nullptr || size == 0) {
        std::fprintf(stderr, "no module: resource 142 is not embedded and no file was given\n");
        return 1;
    }

    std::printf("module: %s, %zu bytes\n", argc > 2 ? argv[2] : "resource 142", size);
    std::vector<float> buffer(bufferFrames * 2);
    std::vector<double> costs;
    for (int run = 0; run < runs; ++run) {
        // A fresh source each run, so every pass renders the module from its start.
        auto source = ModuleSource::open(data, size, rate, ModuleSource::Ending::Stop);
        if (source == nullptr) {
            std::fprintf(stderr, "libopenmpt refused the module\n");
            return 1;
        }
        std::size_t frames = 0;
        const double cpuStart = threadCpuSeconds();
        const double wallStart = wallSeconds();
        // render returns the frames it wrote; a return of 0 ends the pass.
        for (std::size_t got; (got = source->render(buffer.data(), bufferFrames)) != 0;)
            frames += got;
        const double cpu = threadCpuSeconds() - cpuStart;
        const double wall = wallSeconds() - wallStart;
        const double music = static_cast<double>(frames) / rate;
        // CPU seconds per second of music: 0.5 s of CPU for 100 s of music gives 0.005.
        costs.push_back(cpu / music);
        std::printf("run %d: %.2f s of music in %.3f s CPU (%.3f s wall): %.4f of a core per second of music\n",
                    run + 1, music, cpu, wall, cpu / music);
    }
    // After sorting, index size/2 is the median: index 2 for 5 runs, and for 4 runs also index 2,
    // the upper of the middle pair.
    std::sort(costs.begin(), costs.end());
    std::printf("rendering one second of music costs %.4f s of one core (median of %d runs; best %.4f, worst %.4f)\n",
                costs[costs.size() / 2], runs, costs.front(), costs.back());
    return 0;
}
