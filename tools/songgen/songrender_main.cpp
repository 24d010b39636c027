// songrender: renders a module with libopenmpt and reports what a listener would get.
//   songrender MODULE.xm [--wav OUT.wav] [--curve OUT.ppm] [--sections 0,20,28.5,...]
//       prints libopenmpt's load log, the length, the peak level and, per section (by default the
//       show's moments), RMS, peak, DC offset, share of energy below 40 Hz, left/right correlation,
//       the largest 100 ms level dip and the RMS of five bands (below 150 Hz, 150-600 Hz, 600 Hz-3 kHz,
//       3-8 kHz, above 8 kHz); --curve draws the 100 ms level against time
//   songrender MODULE.xm --parts [--sections ...]
//       renders each channel on its own and prints its levels per section, for balancing the mix
//   songrender --bench MODULE.xm [--runs N]
//       renders the whole module N times (default 5) and prints CPU seconds per second of audio

#include "LevelMeter.h"
#include "LevelPlot.h"
#include "ModuleRender.h"
#include "SectionAnalysis.h"
#include "WavWriter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Where the picture changes: scene starts, flashes, speed leaps, the white exit into the breakdown,
// the credit panels, the closing card, the end.
const std::vector<double> kShowMoments = {0, 20, 28.5, 45.5, 53.5, 59.5, 62.125, 71, 78, 85.5, 91};

// The soundtrack must have died away before the show stops its audio.
constexpr double kSilenceDb = -60.0;

double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::vector<double> parseBounds(const std::string& text)
{
    std::vector<double> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        out.push_back(std::stod(item));
    return out;
}

int bench(const std::vector<std::uint8_t>& bytes, int runs)
{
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

void printSections(const std::vector<float>& audio, const std::vector<double>& bounds)
{
    std::printf("section (s)       rms dBFS  peak dBFS  dc offset  <40 Hz  L/R corr  dip dB (at s)"
                "  | band dBFS: <150  150-600  600-3k  3k-8k   >8k\n");
    for (const auto& s : songgen::analyseSections(audio, songgen::kRenderRate, bounds)) {
        std::printf("%6.2f - %6.2f  %8.2f  %9.2f  %+9.4f  %5.1f%%  ", s.from, s.to, s.rmsDb, s.peakDb, s.dcOffset,
                    100.0 * s.lowShare);
        if (std::isnan(s.correlation))
            std::printf("%8s", "-");
        else
            std::printf("%8.3f", s.correlation);
        std::printf("  %6.1f (%6.2f)  |          ", s.dipDb, s.dipAt);
        for (double band : s.bandDb)
            std::printf(" %6.1f", band);
        std::printf("\n");
    }
}

// When the 100 ms level last falls below the silence threshold for good.
void printSilence(const std::vector<float>& audio)
{
    const double step = 0.01;
    const auto levels = songgen::windowLevelsDb(audio, songgen::kRenderRate, 0.1, step);
    std::size_t i = levels.size();
    while (i > 0 && levels[i - 1] < kSilenceDb)
        --i;
    std::printf("silent (100 ms RMS below %.0f dBFS) from %.2f s to the end\n", kSilenceDb,
                static_cast<double>(i) * step + 0.1);
}

int parts(const std::vector<std::uint8_t>& bytes, const std::vector<double>& bounds)
{
    const int channels = songgen::renderModule(bytes).channels;
    for (int c = 0; c < channels; ++c) {
        const auto r = songgen::renderModule(bytes, c);
        std::printf("channel %2d peak %6.2f |", c + 1, songgen::peakDb(r.audio));
        for (const auto& s : songgen::sectionLevels(r.audio, 2, songgen::kRenderRate, bounds))
            std::printf(" %6.1f", s.rmsDb);
        std::printf("\n");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string path;
    std::string wavPath;
    std::string curvePath;
    std::vector<double> bounds = kShowMoments;
    bool benchMode = false;
    bool partsMode = false;
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--bench")
            benchMode = true;
        else if (a == "--parts")
            partsMode = true;
        else if (a == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (a == "--wav" && i + 1 < argc)
            wavPath = argv[++i];
        else if (a == "--curve" && i + 1 < argc)
            curvePath = argv[++i];
        else if (a == "--sections" && i + 1 < argc)
            bounds = parseBounds(argv[++i]);
        else if (path.empty() && a[0] != '-')
            path = a;
        else {
            std::fprintf(stderr,
                         "usage: songrender MODULE.xm [--wav OUT.wav] [--curve OUT.ppm] [--sections T0,T1,...]\n"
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
    if (benchMode)
        return bench(bytes, runs < 1 ? 1 : runs);

    if (partsMode)
        return parts(bytes, bounds);

    const auto r = songgen::renderModule(bytes);
    std::printf("log lines: %zu\n", r.log.size());
    for (const auto& line : r.log)
        std::printf("log: %s\n", line.c_str());
    if (!r.loaded)
        return 1;
    const double rendered = static_cast<double>(r.audio.size() / 2) / songgen::kRenderRate;
    std::printf("length: %.3f s (libopenmpt duration), %.3f s rendered\n", r.durationSeconds, rendered);
    std::printf("peak: %.2f dBFS\n", songgen::peakDb(r.audio));
    printSections(r.audio, bounds);
    printSilence(r.audio);
    if (!curvePath.empty()) {
        constexpr double stepSeconds = 0.01;
        const std::vector<double> levels = songgen::windowLevelsDb(r.audio, songgen::kRenderRate, 0.1, stepSeconds);
        std::vector<LevelPoint> points;
        for (std::size_t i = 0; i < levels.size(); ++i)
            points.push_back({static_cast<double>(i) * stepSeconds, levels[i], levels[i]}); // one level: RMS
        PlotLayout layout;
        layout.seconds = std::ceil(static_cast<double>(levels.size()) * stepSeconds);
        layout.height = 281;
        layout.floorDb = -70.0;
        const std::vector<double> marks = {20, 28.5, 45.5, 53.5, 59.5, 62.125, 62.5, 71, 72,
                                           73, 74,   75,   76,   77,   78,     85.5, 91};
        if (!writeLevelPlot(curvePath, points, marks, layout)) {
            std::fprintf(stderr, "songrender: cannot write '%s'\n", curvePath.c_str());
            return 1;
        }
        std::printf("level curve: %s\n", curvePath.c_str());
    }
    if (!wavPath.empty()) {
        if (!songgen::writeWav16(wavPath, r.audio, 2, songgen::kRenderRate)) {
            std::fprintf(stderr, "songrender: cannot write '%s'\n", wavPath.c_str());
            return 1;
        }
        std::printf("wav: %s\n", wavPath.c_str());
    }
    return 0;
}
