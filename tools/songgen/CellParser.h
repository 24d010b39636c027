#pragma once
// One pattern cell written as text: "A-3", "C#4 lead v48", "off", "F78", ". " (empty).
//   note        C-4, C#4 ... ; "off" releases the note (key off)
//   instrument  an instrument id (lowercase); without one the channel's own instrument plays
//   vNN         set volume 0..64;  v+N / v-N slide the volume up / down by N each tick (N 0..15)
//   Xyy         effect letter or digit with two hex digits, as trackers show it (F78, A0F, E93)

#include "SongDocument.h"

#include <string>

namespace songgen {

// Throws std::runtime_error with a short reason when the text is not a cell.
CellSpec parseCell(const std::string& text);

// Effect letter as the XM effect number: '0'..'9' = 0..9, 'A'..'Z' = 10..35; -1 for anything else.
int effectNumber(char letter);

} // namespace songgen
