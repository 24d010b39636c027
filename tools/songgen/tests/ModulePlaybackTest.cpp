// Modules built from song text, played by libopenmpt: the tracker must agree with the writer about
// every header, about pitch and about time.

#include "LevelMeter.h"
#include "ModuleBuilder.h"
#include "ModuleRender.h"
#include "SongParser.h"
#include "XmWriter.h"

#include <cmath>
#include <gtest/gtest.h>

namespace songgen {
namespace {

    // At speed 4 and 80 BPM a row lasts 4 * 2.5 / 80 = 0.125 s, so the two 48-row patterns run 12
    // s: the tones start at 0, 2 and 4 s and stop at 5.875 s, and the chord starts at 6 s and is
    // keyed off at row 40, which is 11 s.
    const char* const kSong = R"(
speed 4
bpm 80
channel a ins=sine
channel b ins=pad pan=64
instrument sine
  rate 44100
  pitch A-4
  loop 0.1
  osc sine
  envelope 0:64 4:64 sustain=1
  fadeout 4000
end
instrument pad
  rate 22050
  pitch C-4
  loop 0.5
  osc saw voices=3 spread=10
  filter lowpass cutoff=1500
  envelope 0:0 8:64 sustain=1
  fadeout 2000
end
block tones 48
  cols a
  0  | A-4
  16 | C-4
  32 | E-2
  47 | off
end
block chord 48
  cols b
  0  | C-3
  40 | off
end
pattern p 48
  use tones
end
pattern q 48
  use chord
end
order p q
)";

    // Each call parses, builds and writes the song anew.
    std::vector<std::uint8_t> tinyModule()
    {
        return writeXm(buildModule(parseSong(kSong, "tiny.song")));
    }

    // Mean frequency from upward zero crossings of the left channel between two times.
    double measuredHz(const std::vector<float>& stereo, double from, double to)
    {
        // Times become frame indices; the audio is interleaved, so the left sample of frame i sits
        // at index 2 * i.
        const auto a = static_cast<std::size_t>(from * kRenderRate);
        const auto b = static_cast<std::size_t>(to * kRenderRate);
        double first = -1.0;
        double last = -1.0;
        int crossings = 0;
        for (std::size_t i = a + 1; i < b; ++i) {
            const float x0 = stereo[2 * (i - 1)];
            const float x1 = stereo[2 * i];
            if (x0 < 0.0f && x1 >= 0.0f) {
                // The crossing is interpolated linearly between frames: x0 = -0.1 and x1 = 0.3 put
                // it a quarter of the way from i - 1 to i.
                const double at = static_cast<double>(i - 1) + x0 / (x0 - x1);
                if (first < 0.0)
                    first = at;
                last = at;
                ++crossings;
            }
        }
        // The span from first to last crossing holds crossings - 1 periods; with fewer than two
        // crossings the result is 0.
        return crossings > 1 ? (crossings - 1) * kRenderRate / (last - first) : 0.0;
    }

    TEST(ModulePlayback, LoadsWithoutAnyLogMessage)
    {
        const auto r = renderModule(tinyModule());
        ASSERT_TRUE(r.loaded);
        // The streamed message is evaluated only when the expectation fails, so front() is read
        // only when the log has a line.
        EXPECT_TRUE(r.log.empty()) << r.log.front();
    }

    TEST(ModulePlayback, RowsLastAnEighthOfASecond)
    {
        const auto r = renderModule(tinyModule());
        EXPECT_NEAR(r.durationSeconds, 96 * 0.125, 0.01);
    }

    TEST(ModulePlayback, NotesSoundAtTheirEqualTemperedPitch)
    {
        const auto r = renderModule(tinyModule());
        const struct {
            double from;
            double hz;
        } notes[] = {{0.2, 440.0}, {2.2, 261.6256}, {4.2, 82.4069}};
        // Each window starts 0.2 s after its note and ends before the next one, and the pitch must
        // come within one cent.
        for (const auto& n : notes) {
            const double hz = measuredHz(r.audio, n.from, n.from + 1.6);
            EXPECT_LT(std::abs(1200.0 * std::log2(hz / n.hz)), 1.0) << n.hz << " played as " << hz;
        }
    }

    TEST(ModulePlayback, LoopedNoteSustainsUntilReleased)
    {
        const auto r = renderModule(tinyModule());
        // The bounds cut the chord into 6.5-7, 7-10.5, 10.5-11, 11-11.5 and 11.5 s to the end;
        // only sections 0, 2 and 4 are read.
        const auto levels = sectionLevels(r.audio, 2, kRenderRate, {6.5, 7.0, 10.5, 11.0, 11.5});
        EXPECT_GT(levels[0].rmsDb, -40.0);                  // after the attack
        EXPECT_NEAR(levels[2].rmsDb, levels[0].rmsDb, 1.0); // 3.5 s later, long past the 0.5 s loop
        EXPECT_LT(levels[4].rmsDb, levels[2].rmsDb - 20.0); // faded after the key-off at 11 s
    }

} // namespace
} // namespace songgen
