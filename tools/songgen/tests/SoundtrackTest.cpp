// The committed soundtrack: generated from the song text, loadable, long enough, not clipping,
// and with its accents on the show's picture events.

#include "LevelMeter.h"
#include "ModuleBuilder.h"
#include "ModuleRender.h"
#include "SongParser.h"
#include "XmWriter.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace songgen {
namespace {

constexpr int kCrashChannel = 4; // fifth channel of dawnsequence.song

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
    // The white flash, the tunnel, its two picture episodes and the white exit.
    for (double event : {28.5, 45.5, 53.5, 59.5, 62.125}) {
        const auto from = static_cast<std::size_t>((event - 0.1) * kRenderRate);
        double onset = -1.0;
        for (std::size_t i = from; i < from + static_cast<std::size_t>(0.2 * kRenderRate); ++i) {
            if (std::abs(r.audio[2 * i]) > 0.09f) {
                onset = static_cast<double>(i) / kRenderRate;
                break;
            }
        }
        EXPECT_NEAR(onset, event, 0.015) << "crash for the event at " << event << " s";
    }
}

} // namespace
} // namespace songgen
