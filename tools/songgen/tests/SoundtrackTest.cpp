// The committed soundtrack: generated from the song text, loadable, long enough, not clipping,
// and with its accents on the show's picture events.

#include "LevelMeter.h"
#include "ModuleBuilder.h"
#include "ModuleRender.h"
#include "SectionAnalysis.h"
#include "SongParser.h"
#include "XmWriter.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace songgen {
namespace {

constexpr int kCrashChannel = 4; // fifth channel of dawnsequence.song
constexpr int kKeysChannel = 15; // the bells of the credit panels

// First sample within 100 ms either side of `event` whose left channel passes `threshold`; -1 if none.
double onsetNear(const std::vector<float>& stereo, double event, float threshold) {
    const auto from = static_cast<std::size_t>((event - 0.1) * kRenderRate);
    for (std::size_t i = from; i < from + static_cast<std::size_t>(0.2 * kRenderRate) && 2 * i < stereo.size(); ++i)
        if (std::abs(stereo[2 * i]) > threshold) return static_cast<double>(i) / kRenderRate;
    return -1.0;
}

std::vector<std::uint8_t> committedModule() {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(readFile(SONGGEN_RESOURCE_DIR "/142.xm", bytes));
    return bytes;
}

TEST(Soundtrack, CommittedModuleIsWhatTheSongTextGenerates) {
    std::ifstream in(SONGGEN_SOURCE_DIR "/dawnsequence.song");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const auto generated = writeXm(buildModule(parseSong(text.str(), "dawnsequence.song")));
    const auto committed = committedModule();
    EXPECT_TRUE(generated == committed) << "resources/142.xm is stale: build the 'soundtrack' target";
    EXPECT_LT(committed.size(), 1024u * 1024u);
}

TEST(Soundtrack, PlaysPastTheShowWithoutWarningsOrClipping) {
    const auto r = renderModule(committedModule());
    ASSERT_TRUE(r.loaded);
    EXPECT_TRUE(r.log.empty()) << r.log.front();
    EXPECT_GE(r.durationSeconds, 91.0);
    EXPECT_LT(r.durationSeconds, 95.0);
    EXPECT_LT(peakDb(r.audio), -1.0);
}

TEST(Soundtrack, CrashesLandOnThePictureEvents) {
    const auto r = renderModule(committedModule(), kCrashChannel);
    // The white flash, the tunnel, its two picture episodes, the white exit, the first credit
    // panel and the closing card.
    for (double event : {28.5, 45.5, 53.5, 59.5, 62.125, 71.0, 85.5})
        EXPECT_NEAR(onsetNear(r.audio, event, 0.09f), event, 0.015) << "crash for the event at " << event << " s";
}

TEST(Soundtrack, EveryCreditPanelGetsABell) {
    const auto r = renderModule(committedModule(), kKeysChannel);
    for (double panel : {71.0, 72.0, 73.0, 74.0, 75.0, 76.0, 77.0})
        EXPECT_NEAR(onsetNear(r.audio, panel, 0.02f), panel, 0.015) << "bell for the panel at " << panel << " s";
}

// Mastering: centred, little below 40 Hz, stereo, and died away before the show stops the audio.
TEST(Soundtrack, MixIsCentredWideAndEndsInSilence) {
    const auto r = renderModule(committedModule());
    const std::vector<double> moments = {0, 20, 28.5, 45.5, 53.5, 59.5, 62.5, 71, 78, 85.5};
    for (const auto& s : analyseSections(r.audio, kRenderRate, moments)) {
        if (s.from >= 85.5) break; // the last section fades out
        EXPECT_LT(std::abs(s.dcOffset), 0.002) << s.from;
        EXPECT_LT(s.lowShare, 0.05) << s.from;
        EXPECT_LT(s.correlation, 0.85) << s.from;
        EXPECT_GT(s.rmsDb, -22.0) << s.from;
    }
    const auto tail = sectionLevels(r.audio, 2, kRenderRate, {90.7, 90.8});
    EXPECT_LT(tail[0].rmsDb, -60.0) << "still sounding at 90.8 s";
}

// The pads cross-fade: no hole where the intro's chords change, every two seconds from 4 s.
TEST(Soundtrack, ChordChangesLeaveNoHole) {
    std::vector<double> bounds;
    for (double change = 4.0; change < 20.0; change += 2.0) {
        bounds.push_back(change - 0.1);
        bounds.push_back(change + 0.3);
    }
    const auto r = renderModule(committedModule());
    const auto sections = analyseSections(r.audio, kRenderRate, bounds);
    for (std::size_t i = 0; i < sections.size(); i += 2)
        EXPECT_LT(sections[i].dipDb, 3.0) << "chord change at " << sections[i].from + 0.1 << " s";
}

// Every instrument's sample is centred on zero, its loop too: no offset the mix has to carry.
TEST(Soundtrack, EverySampleIsCentred) {
    std::ifstream in(SONGGEN_SOURCE_DIR "/dawnsequence.song");
    std::stringstream text;
    text << in.rdbuf();
    const XmModule m = buildModule(parseSong(text.str(), "dawnsequence.song"));
    auto mean = [](const std::vector<std::int16_t>& pcm, std::size_t from, std::size_t to) {
        double sum = 0.0;
        for (std::size_t i = from; i < to; ++i) sum += pcm[i];
        return to > from ? sum / static_cast<double>(to - from) / 32767.0 : 0.0;
    };
    for (const auto& ins : m.instruments) {
        const auto& pcm = ins.sample.data;
        EXPECT_LT(std::abs(mean(pcm, 0, pcm.size())), 0.002) << ins.name;
        if (ins.sample.loopLength > 0) {
            EXPECT_LT(std::abs(mean(pcm, ins.sample.loopStart, ins.sample.loopStart + ins.sample.loopLength)), 0.002)
                << ins.name << " loop";
        }
    }
}

} // namespace
} // namespace songgen
