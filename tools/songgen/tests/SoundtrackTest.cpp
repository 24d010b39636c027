// The committed soundtrack: generated from the song text, loadable, long enough, not clipping,
// and with its accents on the show's picture events.

#include "LevelMeter.h"
#include "ModuleBuilder.h"
#include "ModuleRender.h"
#include "SectionAnalysis.h"
#include "SongParser.h"
#include "XmWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace songgen {
namespace {

    constexpr int kCrashChannel = 4; // fifth channel of dawnsequence.song
    constexpr int kKeysChannel = 15; // the bells of the credit panels
    // The drums: kick, snare, closed and open hats, and the shaker.
    constexpr int kDrumChannels[] = {0, 1, 2, 3, 20};

    // Where the picture changes, from the drums' entry on; the last section is the closing card.
    const std::vector<double> kSectionsFromTwenty = {20, 28.5, 45.5, 53.5, 59.5, 62.125, 71, 78, 85.5, 91};

    // First sample within 100 ms either side of `event` whose left channel passes `threshold`; -1 if none.
    double onsetNear(const std::vector<float>& stereo, double event, float threshold)
    {
        const auto from = static_cast<std::size_t>((event - 0.1) * kRenderRate);
        for (std::size_t i = from; i < from + static_cast<std::size_t>(0.2 * kRenderRate) && 2 * i < stereo.size(); ++i)
            if (std::abs(stereo[2 * i]) > threshold)
                return static_cast<double>(i) / kRenderRate;
        return -1.0;
    }

    std::vector<std::uint8_t> committedModule()
    {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(readFile(SONGGEN_RESOURCE_DIR "/142.xm", bytes));
        return bytes;
    }

    TEST(Soundtrack, CommittedModuleIsWhatTheSongTextGenerates)
    {
        std::ifstream in(SONGGEN_SOURCE_DIR "/dawnsequence.song");
        ASSERT_TRUE(in);
        std::stringstream text;
        text << in.rdbuf();
        const auto generated = writeXm(buildModule(parseSong(text.str(), "dawnsequence.song")));
        const auto committed = committedModule();
        EXPECT_TRUE(generated == committed) << "resources/142.xm is stale: build the 'soundtrack' target";
        EXPECT_LT(committed.size(), 1024u * 1024u);
    }

    TEST(Soundtrack, PlaysPastTheShowWithoutWarningsOrClipping)
    {
        const auto r = renderModule(committedModule());
        ASSERT_TRUE(r.loaded);
        EXPECT_TRUE(r.log.empty()) << r.log.front();
        EXPECT_GE(r.durationSeconds, 91.0);
        EXPECT_LT(r.durationSeconds, 95.0);
        EXPECT_LT(peakDb(r.audio), -1.0);
    }

    TEST(Soundtrack, CrashesLandOnThePictureEvents)
    {
        const auto r = renderModule(committedModule(), kCrashChannel);
        // The Sphere scene's first lit frame, the white flash, the tunnel, its two picture episodes,
        // the white exit, the collapse into the smear, the first credit panel and the closing card.
        for (double event : {21.0, 28.5, 45.5, 53.5, 59.5, 62.125, 65.0, 71.0, 85.5})
            EXPECT_NEAR(onsetNear(r.audio, event, 0.09f), event, 0.015) << "crash for the event at " << event << " s";
    }

    TEST(Soundtrack, EveryCreditPanelGetsABell)
    {
        const auto r = renderModule(committedModule(), kKeysChannel);
        for (double panel : {71.0, 72.0, 73.0, 74.0, 75.0, 76.0, 77.0})
            EXPECT_NEAR(onsetNear(r.audio, panel, 0.02f), panel, 0.015) << "bell for the panel at " << panel << " s";
    }

    // Mastering: centred, little below 40 Hz, stereo, and loud enough outside the breakdown.
    TEST(Soundtrack, MixIsCentredAndWide)
    {
        const auto r = renderModule(committedModule());
        const std::vector<double> moments = {0, 20, 28.5, 45.5, 53.5, 59.5, 62.125, 71, 78, 85.5};
        for (const auto& s : analyseSections(r.audio, kRenderRate, moments)) {
            if (s.from >= 85.5)
                break; // the last section fades out
            EXPECT_LT(std::abs(s.dcOffset), 0.002) << s.from;
            EXPECT_LT(s.lowShare, 0.05) << s.from;
            EXPECT_LT(s.correlation, 0.85) << s.from;
            if (s.from != 62.125) { // the breakdown is quiet on purpose (see BreakdownDropsTheDrumsAndBreathes)
                EXPECT_GT(s.rmsDb, -22.0) << s.from;
            }
        }
    }

    // The bands, as a listener hears mud, weight and air: from the drums' entry on the low mids
    // (150-600 Hz) stay within 3 dB of the mids (600 Hz-3 kHz), and in every section the air above
    // 8 kHz stays within 20 dB of the loudest band.
    TEST(Soundtrack, BandsStayInBalance)
    {
        const auto r = renderModule(committedModule());
        for (const auto& s : analyseSections(r.audio, kRenderRate, kSectionsFromTwenty)) {
            if (s.from >= 91.0)
                break; // after the show
            EXPECT_LE(s.bandDb[1] - s.bandDb[2], 3.0) << "low mids over mids from " << s.from << " s";
            const double loudest = *std::max_element(s.bandDb.begin(), s.bandDb.end());
            EXPECT_GE(s.bandDb[4], loudest - 20.0) << "air from " << s.from << " s";
        }
        const auto intro = analyseSections(r.audio, kRenderRate, {0.0, 20.0}).front();
        EXPECT_GE(intro.bandDb[4], *std::max_element(intro.bandDb.begin(), intro.bandDb.end()) - 20.0)
            << "air in the intro";
    }

    // After the white exit the drums stop until the pickup into the credits, and the whole mix is at
    // least 4 dB under the tunnel before it, without vanishing.
    TEST(Soundtrack, BreakdownDropsTheDrumsAndBreathes)
    {
        const auto bytes = committedModule();
        const auto r = renderModule(bytes);
        const auto levels = analyseSections(r.audio, kRenderRate, {45.5, 62.125, 71.0});
        EXPECT_LE(levels[1].rmsDb, levels[0].rmsDb - 4.0);
        EXPECT_GT(levels[1].rmsDb, -26.0);
        for (int channel : kDrumChannels) {
            const auto drums = renderModule(bytes, channel);
            // The exit's kick has rung out by 62.6 s; the snare pickup into the credits starts at 70.5 s.
            const auto quiet = sectionLevels(drums.audio, 2, kRenderRate, {62.6, 70.45});
            EXPECT_LT(quiet[0].rmsDb, -70.0) << "channel " << channel + 1 << " plays in the breakdown";
        }
    }

    // The last chord still rings half a second before the show ends and is silent as it ends.
    TEST(Soundtrack, LastChordFadesOutWithTheShow)
    {
        const auto r = renderModule(committedModule());
        const auto levels = sectionLevels(r.audio, 2, kRenderRate, {87.5, 90.45, 90.55, 90.95});
        EXPECT_GT(levels[0].rmsDb, -26.0) << "the chord from 87.5 s";
        EXPECT_GT(levels[1].rmsDb, -40.0) << "at 90.5 s";
        EXPECT_LT(levels[3].rmsDb, -60.0) << "from 90.95 s to the end";
        EXPECT_LT(levels[3].peakDb, -50.0) << "from 90.95 s to the end";
    }

    // The pads cross-fade: no hole where the intro's chords change, every two seconds from 4 s.
    TEST(Soundtrack, ChordChangesLeaveNoHole)
    {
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
    TEST(Soundtrack, EverySampleIsCentred)
    {
        std::ifstream in(SONGGEN_SOURCE_DIR "/dawnsequence.song");
        std::stringstream text;
        text << in.rdbuf();
        const XmModule m = buildModule(parseSong(text.str(), "dawnsequence.song"));
        auto mean = [](const std::vector<std::int16_t>& pcm, std::size_t from, std::size_t to) {
            double sum = 0.0;
            for (std::size_t i = from; i < to; ++i)
                sum += pcm[i];
            return to > from ? sum / static_cast<double>(to - from) / 32767.0 : 0.0;
        };
        for (const auto& ins : m.instruments) {
            const auto& pcm = ins.sample.data;
            EXPECT_LT(std::abs(mean(pcm, 0, pcm.size())), 0.002) << ins.name;
            if (ins.sample.loopLength > 0) {
                EXPECT_LT(std::abs(mean(pcm, ins.sample.loopStart, ins.sample.loopStart + ins.sample.loopLength)),
                          0.002)
                    << ins.name << " loop";
            }
        }
    }

} // namespace
} // namespace songgen
