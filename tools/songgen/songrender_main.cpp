// songrender: renders a module with libopenmpt and reports what a listener would get.
//   songrender MODULE.xm [--wav OUT.wav] [--sections 0,20,28.5,...]
//       prints libopenmpt's load log, the length, the peak level and the RMS of each section
//   songrender MODULE.xm --parts [--sections ...]
//       renders each channel on its own and prints its levels per section, for balancing the mix
//   songrender --bench MODULE.xm [--runs N]
//       renders the whole module N times (default 5) and prints CPU seconds per second of audio

#include "LevelMeter.h"
#include "ModuleRender.h"
#include "WavWriter.h"

#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::vector<double> parseBounds(const std::string& text) {
    std::vector<double> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) out.push_back(std::stod(item));
    return out;
}

int bench(const std::vector<std::uint8_t>& bytes, int runs) {
    double cpu = 0.0;
    double audio = 0.0;
    for (int i = 0; i < runs; ++i) {
        const double start = cpuSeconds();
        const auto r = songgen::renderModule(bytes);
        cpu += cpuSeconds() - start;
        if (!r.loaded) {
            std::fprintf(stderr, "songrender: the module does not load\n");
            return 1;
        }
        audio += static_cast<double>(r.audio.size() / 2) / songgen::kRenderRate;
    }
    std::printf("runs: %d\naudio rendered: %.1f s\ncpu used: %.3f s\ncpu seconds per audio second: %.5f\n", runs, audio,
                cpu, cpu / audio);
    return 0;
}

int parts(const std::vector<std::uint8_t>& bytes, const std::vector<double>& bounds) {
    const int channels = songgen::renderModule(bytes).channels;
    for (int c = 0; c < channels; ++c) {
        const auto r = songgen::renderModule(bytes, c);
        std::printf("channel %2d peak %6.2f |", c + 1, songgen::peakDb(r.audio));
        for (const auto& s : songgen::sectionLevels(r.audio, 2, songgen::kRenderRate, bounds)) std::printf(" %6.1f", s.rmsDb);
        std::printf("\n");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string path;
    std::string wavPath;
    std::vector<double> bounds = {0.0};
    bool benchMode = false;
    bool partsMode = false;
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--bench") benchMode = true;
        else if (a == "--parts") partsMode = true;
        else if (a == "--runs" && i + 1 < argc) runs = std::atoi(argv[++i]);
        else if (a == "--wav" && i + 1 < argc) wavPath = argv[++i];
        else if (a == "--sections" && i + 1 < argc) bounds = parseBounds(argv[++i]);
        else if (path.empty() && a[0] != '-') path = a;
        else {
            std::fprintf(stderr, "usage: songrender MODULE.xm [--wav OUT.wav] [--sections T0,T1,...]\n"
                                 "       songrender MODULE.xm --parts [--sections T0,T1,...]\n"
                                 "       songrender --bench MODULE.xm [--runs N]\n");
            return 2;
        }
    }
    std::vector<std::uint8_t> bytes;
    if (path.empty() || !songgen::readFile(path, bytes)) {
        std::fprintf(stderr, "songrender: cannot read '%s'\n", path.c_str());
        return 2;
    }
    if (benchMode) return bench(bytes, runs < 1 ? 1 : runs);

    if (partsMode) return parts(bytes, bounds);

    const auto r = songgen::renderModule(bytes);
    std::printf("log lines: %zu\n", r.log.size());
    for (const auto& line : r.log) std::printf("log: %s\n", line.c_str());
    if (!r.loaded) return 1;
    const double rendered = static_cast<double>(r.audio.size() / 2) / songgen::kRenderRate;
    std::printf("length: %.3f s (libopenmpt duration), %.3f s rendered\n", r.durationSeconds, rendered);
    std::printf("peak: %.2f dBFS\n", songgen::peakDb(r.audio));
    for (const auto& s : songgen::sectionLevels(r.audio, 2, songgen::kRenderRate, bounds))
        std::printf("section %6.2f - %6.2f s: rms %6.2f dBFS, peak %6.2f dBFS\n", s.from, s.to, s.rmsDb, s.peakDb);
    if (!wavPath.empty()) {
        if (!songgen::writeWav16(wavPath, r.audio, 2, songgen::kRenderRate)) {
            std::fprintf(stderr, "songrender: cannot write '%s'\n", wavPath.c_str());
            return 1;
        }
        std::printf("wav: %s\n", wavPath.c_str());
    }
    return 0;
}
