#include "SampleTuning.h"
#include "NoteName.h"

#include <cmath>
#include <gtest/gtest.h>

namespace songgen {
namespace {

    // Pitch the player gives note C-4 of a tuned sample: C-4 plays at 8363 Hz, shifted by the
    // relative note and by the finetune as the player reads it (in 1/16 semitones).
    double playedC4Hz(double sampleRate, double contentHz, SampleTuning t)
    {
        const double semitones = t.relativeNote + (t.finetune >> 3) / 16.0;
        const double playbackRate = 8363.0 * std::pow(2.0, semitones / 12.0);
        return contentHz * playbackRate / sampleRate;
    }

    TEST(SampleTuning, GridPitchesPlayBackExactlyOnTheirNote)
    {
        const double rates[] = {8363.0, 22050.0, 26000.0, 32000.0, 44100.0};
        const int notes[] = {13, 25, 49, 58, 61, 85};
        for (double rate : rates) {
            for (int note : notes) {
                const double content = gridContentHz(rate, noteFrequency(note));
                EXPECT_LT(std::abs(1200.0 * std::log2(content / noteFrequency(note))), 3.2) << rate << " " << note;
                const SampleTuning t = tuneSample(rate, content);
                EXPECT_EQ(t.finetune % 8, 0);
                EXPECT_NEAR(playedC4Hz(rate, content, t), noteFrequency(49), 1e-6) << rate << " " << note;
            }
        }
    }

    TEST(SampleTuning, NoteNamesAndFrequencies)
    {
        EXPECT_EQ(parseNoteName("C-4"), 49);
        EXPECT_EQ(parseNoteName("A-4"), 58);
        EXPECT_EQ(noteName(58), "A-4");
        EXPECT_EQ(noteName(50), "C#4");
        EXPECT_NEAR(noteFrequency(58), 440.0, 1e-9);
        EXPECT_NEAR(noteFrequency(49), 261.6256, 1e-3);
        EXPECT_FALSE(parseNoteName("A-8"));
        EXPECT_FALSE(parseNoteName("Cb4"));
    }

} // namespace
} // namespace songgen
