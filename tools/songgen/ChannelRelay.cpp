/*
 * Rewrites finished patterns in place so that each channel with a relay partner alternates its
 * notes between the two channels. relayNotes builds one RelayPair per such channel, then walks the
 * order list and hands every row of each pattern to relayRow. The pair state carries from one
 * pattern into the next. A pattern is rewritten only on its first visit; later visits check that
 * the entry state matches and jump to the recorded exit state.
 */
#include "ChannelRelay.h"

#include <stdexcept>

namespace songgen {

namespace {

    struct RelayPair {
        std::string name;
        std::string relayName;
        int main = 0;
        int relay = 0;
        bool latestOnRelay = true; // so that the song's first note goes to the main channel
        bool sounding = false;
        // Only the two flags are compared, because the copies that meet here come from the same
        // channel list, so their names and channel numbers already agree.
        bool operator==(const RelayPair& o) const { return latestOnRelay == o.latestOnRelay && sounding == o.sounding; }
    };

    bool playsNote(const XmCell& c)
    {
        return c.note >= 1 && c.note <= 96;
    }

    void relayRow(RelayPair& pair, XmPattern& pattern, int row, const std::string& patternName)
    {
        XmCell& written = pattern.at(row, pair.main);
        XmCell& other = pattern.at(row, pair.relay);
        if (!other.empty())
            throw std::runtime_error("pattern '" + patternName + "': relay channel '" + pair.relayName +
                                     "' is written directly on row " + std::to_string(row));
        if (written.empty())
            return;
        // The cell is copied and its channel cleared first, since the cell may move to the relay
        // channel or be put back on main.
        const XmCell cell = written;
        const int latest = pair.latestOnRelay ? pair.relay : pair.main;
        const int next = pair.latestOnRelay ? pair.main : pair.relay;
        written = XmCell{};
        // From the starting state, the first note lands on main and sets latestOnRelay to false.
        // The second note keys main off and lands on relay.
        if (playsNote(cell)) {
            if (pair.sounding)
                pattern.at(row, latest).note = kKeyOff;
            pattern.at(row, next) = cell;
            pair.latestOnRelay = next == pair.relay;
            pair.sounding = true;
        } else if (cell.note == kKeyOff) {
            pattern.at(row, latest) = cell;
            pair.sounding = false;
        } else {
            pattern.at(row, pair.main) = cell;
            pattern.at(row, pair.relay) = cell;
        }
    }

} // namespace

void relayNotes(const SongDocument& doc, const SongNames& names, XmModule& module)
{
    std::vector<RelayPair> pairs;
    for (const auto& ch : doc.channels)
        if (!ch.relay.empty())
            pairs.push_back({ch.name, ch.relay, names.channel.at(ch.name), names.channel.at(ch.relay)});
    if (pairs.empty())
        return;

    // The pairs' state on entry to and exit from each pattern already rewritten.
    struct Visit {
        std::vector<RelayPair> entry;
        std::vector<RelayPair> exit;
    };
    std::vector<Visit> visits(module.patterns.size());
    for (const std::uint8_t index : module.order) {
        XmPattern& pattern = module.patterns[index];
        const std::string& name = doc.patterns[index].name;
        Visit& visit = visits[index];
        // A non-empty entry marks a pattern already rewritten, because pairs is never empty at
        // this point.
        if (!visit.entry.empty()) {
            if (visit.entry != pairs)
                throw std::runtime_error(
                    "pattern '" + name +
                    "' is played again with its relayed notes on other channels; write it out twice");
            pairs = visit.exit;
            continue;
        }
        visit.entry = pairs;
        for (int row = 0; row < pattern.rows; ++row)
            for (auto& pair : pairs)
                relayRow(pair, pattern, row, name);
        visit.exit = pairs;
    }
}

} // namespace songgen
