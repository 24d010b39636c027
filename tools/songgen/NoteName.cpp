/*
 * Converts between three-character note names, XM note numbers 1..96 and frequencies.
 */
#include "NoteName.h"

#include <cmath>

namespace songgen {

namespace {
    constexpr int kA4 = 58; // XM note number of A-4
    const char* const kNames[12] = {"C-", "C#", "D-", "D#", "E-", "F-", "F#", "G-", "G#", "A-", "A#", "B-"};
} // namespace

std::optional<int> parseNoteName(const std::string& text)
{
    if (text.size() != 3)
        return std::nullopt;
    const std::string head = text.substr(0, 2);
    const char octave = text[2];
    if (octave < '0' || octave > '7')
        return std::nullopt;
    for (int i = 0; i < 12; ++i)
        if (head == kNames[i])
            return (octave - '0') * 12 + i + 1;
    return std::nullopt;
}

std::string noteName(int xmNote)
{
    if (xmNote < 1 || xmNote > 96)
        return "???";
    const int n = xmNote - 1;
    return std::string(kNames[n % 12]) + static_cast<char>('0' + n / 12);
}

double noteFrequency(int xmNote)
{
    // C-4, note 49, is nine semitones below A-4: 440 × 2^(-9/12) ≈ 261.63 Hz.
    return 440.0 * std::pow(2.0, (xmNote - kA4) / 12.0);
}

} // namespace songgen
