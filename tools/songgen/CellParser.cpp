/*
 * Reads one pattern cell from whitespace-separated tokens into a CellSpec. parseCell tests each
 * token against the kinds in a fixed order: key-off word, note name, volume slide, set volume,
 * effect, then instrument id. The first kind that matches wins, and each kind may appear only once
 * per cell. "." tokens are skipped, and any unknown or repeated token throws with a short reason.
 */
#include "CellParser.h"

#include "NoteName.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

namespace songgen {

namespace {

    // Only uppercase A–F count, so "F7a" is rejected rather than read as an effect.
    bool isHex(char c)
    {
        return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F');
    }

    bool isIdentifier(const std::string& s)
    {
        if (s.empty() || !std::islower(static_cast<unsigned char>(s[0])))
            return false;
        for (char c : s)
            if (!std::islower(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) &&
                c != '_')
                return false;
        return true;
    }

    // Accepts one to three plain digits no greater than max, so "v+" with nothing after it, or a
    // sign among the digits, throws.
    int parseSmallNumber(const std::string& digits, int max, const std::string& token)
    {
        if (digits.empty() || digits.size() > 3)
            throw std::runtime_error("bad number in '" + token + "'");
        for (char c : digits)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                throw std::runtime_error("bad number in '" + token + "'");
        const int v = std::stoi(digits);
        if (v > max)
            throw std::runtime_error("'" + token + "' is above " + std::to_string(max));
        return v;
    }

} // namespace

int effectNumber(char letter)
{
    if (letter >= '0' && letter <= '9')
        return letter - '0';
    if (letter >= 'A' && letter <= 'Z')
        return letter - 'A' + 10;
    return -1;
}

CellSpec parseCell(const std::string& text)
{
    CellSpec cell;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token == ".")
            continue;
        if (token == "off") {
            if (cell.note)
                throw std::runtime_error("two notes in one cell");
            cell.note = kKeyOff;
        } else if (auto note = parseNoteName(token)) {
            if (cell.note)
                throw std::runtime_error("two notes in one cell");
            cell.note = *note;
        } else if (token.size() >= 2 && token[0] == 'v' && (token[1] == '+' || token[1] == '-')) {
            if (cell.volume)
                throw std::runtime_error("two volume entries in one cell");
            const int amount = parseSmallNumber(token.substr(2), 15, token);
            // "v+3" becomes the volume-column slide 0x73 and "v-3" becomes 0x63, the XM up and
            // down slide ranges.
            cell.volume = static_cast<std::uint8_t>((token[1] == '+' ? 0x70 : 0x60) + amount);
        } else if (token.size() >= 2 && token[0] == 'v' && std::isdigit(static_cast<unsigned char>(token[1]))) {
            if (cell.volume)
                throw std::runtime_error("two volume entries in one cell");
            // Set volume is 0x10 plus the level, so "v48" gives 0x40 and the top "v64" gives 0x50.
            cell.volume = static_cast<std::uint8_t>(0x10 + parseSmallNumber(token.substr(1), 64, token));
        } else if (token.size() == 3 && effectNumber(token[0]) >= 0 && isHex(token[1]) && isHex(token[2])) {
            if (cell.hasEffect)
                throw std::runtime_error("two effects in one cell");
            cell.hasEffect = true;
            cell.effect = static_cast<std::uint8_t>(effectNumber(token[0]));
            cell.param = static_cast<std::uint8_t>(std::stoi(token.substr(1), nullptr, 16));
        } else if (isIdentifier(token)) {
            if (!cell.instrument.empty())
                throw std::runtime_error("two instruments in one cell");
            cell.instrument = token;
        } else {
            throw std::runtime_error("cannot read '" + token + "' in a cell");
        }
    }
    // An instrument may only come with a real note, so a cell holding just an id, or an id with
    // "off", is rejected.
    if (!cell.instrument.empty() && (cell.note == 0 || cell.note == kKeyOff))
        throw std::runtime_error("an instrument needs a note in the same cell");
    return cell;
}

} // namespace songgen
