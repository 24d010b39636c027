#pragma once
// Tracker note names ("C-4", "F#2") and their pitches. C-4 is XM note 49 and sounds at 261.63 Hz.

#include <optional>
#include <string>

namespace songgen {

// XM note number 1..96 for a name such as "A-3" or "C#5"; nothing for anything else.
std::optional<int> parseNoteName(const std::string& text);

std::string noteName(int xmNote);

// Equal-tempered frequency of an XM note (A-4 = 440 Hz).
double noteFrequency(int xmNote);

} // namespace songgen
