/*
 * Turns the pattern specs of a SongDocument into XM pattern cells. resolveNames must run first: it
 * maps instrument ids to 1-based instrument numbers and channel names to 0-based columns, and
 * rejects channel settings that point nowhere. placePattern writes the layers' blocks, then
 * derives echo channels from the result. Pans are a separate step, which assemblePattern runs
 * straight away and other callers can run later through applyChannelPans. Every error names the
 * document line it comes from.
 */
#include "PatternAssembler.h"

#include "NoteName.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace songgen {

namespace {

    constexpr std::uint8_t kPanningEffect = 0x08;
    constexpr std::uint8_t kVolumeColumnPan = 0xC0;

    std::runtime_error errorAt(const PatternSpec& definition, int line, const std::string& what)
    {
        return std::runtime_error("line " + std::to_string(line) + ", pattern '" + definition.name + "': " + what);
    }

    bool playsNote(const XmCell& c)
    {
        return c.note >= 1 && c.note <= 96;
    }

    void placeLayers(const SongDocument& doc, const SongNames& names, const PatternSpec& definition, XmPattern& pattern)
    {
        // Holds, for each cell, the document line that wrote it, so a second write to the same
        // channel and row can name both lines; 0 means not written yet.
        std::vector<int> writtenBy(pattern.cells.size(), 0);
        for (const auto& layer : definition.layers) {
            const auto found = doc.blocks.find(layer.block);
            if (found == doc.blocks.end())
                throw errorAt(definition, layer.line, "no block named '" + layer.block + "'");
            const Block& block = found->second;
            // A repeated block must fit in full: a layer at row 56 with two copies of an 8-row
            // block needs a pattern of at least 72 rows.
            if (layer.at + layer.repeat * block.rows > definition.rows)
                throw errorAt(definition, layer.line, "block '" + block.name + "' runs past the pattern's last row");
            for (int copy = 0; copy < layer.repeat; ++copy) {
                for (const auto& e : block.entries) {
                    const auto ch = names.channel.find(e.channel);
                    if (ch == names.channel.end())
                        throw errorAt(definition, e.line, "no channel named '" + e.channel + "'");
                    // Copies follow each other back to back, so a layer at row 16 with an 8-row
                    // block puts entry row 3 on rows 19, 27 and so on.
                    const int row = layer.at + copy * block.rows + e.row;
                    XmCell cell;
                    cell.note = static_cast<std::uint8_t>(e.cell.note);
                    // Only real notes are transposed and given an instrument; key-offs and cells
                    // with just a volume or effect keep instrument 0.
                    if (playsNote(cell)) {
                        const int note = e.cell.note + layer.transpose;
                        if (note < 1 || note > 96)
                            throw errorAt(definition, e.line, "transposed note leaves the range C-0..B-7");
                        cell.note = static_cast<std::uint8_t>(note);
                        // The instrument comes from the cell, else the layer, else the channel's
                        // default; a note with none of these is an error.
                        std::string ins = e.cell.instrument;
                        if (ins.empty())
                            ins = layer.instrument;
                        if (ins.empty())
                            ins = doc.channels[static_cast<std::size_t>(ch->second)].instrument;
                        if (ins.empty())
                            throw errorAt(definition, e.line, "note on channel '" + e.channel + "' has no instrument");
                        const auto insNo = names.instrument.find(ins);
                        if (insNo == names.instrument.end())
                            throw errorAt(definition, e.line, "no instrument named '" + ins + "'");
                        cell.instrument = static_cast<std::uint8_t>(insNo->second);
                    }
                    cell.volume = e.cell.volume;
                    // A layer's volume factor scales notes whose volume column is empty or holds a
                    // set-volume value, leaving slides untouched. With an empty column the
                    // instrument's default is the base, so a default of 40 with a factor of 0.5
                    // gives 20, written as 0x24.
                    if (playsNote(cell) && layer.volume != 1.0 && (cell.volume == 0 || cell.volume <= 0x50)) {
                        const int base =
                            cell.volume ? cell.volume - 0x10 : doc.instruments[cell.instrument - 1u].volume;
                        const int scaled = std::clamp(static_cast<int>(std::lround(base * layer.volume)), 0, 64);
                        cell.volume = static_cast<std::uint8_t>(0x10 + scaled);
                    }
                    cell.effect = e.cell.effect;
                    cell.param = e.cell.param;
                    // Cells are stored row by row, one per module channel.
                    const auto index = static_cast<std::size_t>(row * pattern.channels + ch->second);
                    if (writtenBy[index] != 0)
                        throw errorAt(definition, e.line,
                                      "channel '" + e.channel + "' row " + std::to_string(row) +
                                          " is also written at line " + std::to_string(writtenBy[index]));
                    writtenBy[index] = e.line;
                    pattern.cells[index] = cell;
                }
            }
        }
    }

    // Set-volume values 0x10..0x50 give 0..64 directly; any other column value falls back to the
    // default volume of the cell's instrument.
    int volumeOf(const XmCell& c, const SongDocument& doc)
    {
        if (c.volume >= 0x10 && c.volume <= 0x50)
            return c.volume - 0x10;
        return doc.instruments[static_cast<std::size_t>(c.instrument - 1)].volume;
    }

    void deriveEchoes(const SongDocument& doc, const SongNames& names, const PatternSpec& definition,
                      XmPattern& pattern)
    {
        for (const auto& ch : doc.channels) {
            if (ch.echoOf.empty())
                continue;
            const int target = names.channel.at(ch.name);
            const int source = names.channel.at(ch.echoOf);
            // Rows whose delayed copy would pass the end of the pattern are dropped: with a delay
            // of 3 in a 64-row pattern, only rows 0..60 are echoed.
            for (int row = 0; row + ch.echoDelay < pattern.rows; ++row) {
                const XmCell& src = pattern.at(row, source);
                // Only notes and key-offs are echoed; cells with just an effect or a volume are
                // not.
                if (!playsNote(src) && src.note != kKeyOff)
                    continue;
                // An echo may not land on a cell that the layers have already written.
                XmCell& dst = pattern.at(row + ch.echoDelay, target);
                if (!dst.empty())
                    throw errorAt(definition, definition.line,
                                  "echo channel '" + ch.name + "' already has a cell on row " +
                                      std::to_string(row + ch.echoDelay));
                if (src.note == kKeyOff) {
                    dst.note = kKeyOff;
                    continue;
                }
                const int note = src.note + ch.echoTranspose;
                if (note < 1 || note > 96)
                    throw errorAt(definition, ch.line, "echo note leaves the range C-0..B-7");
                dst.note = static_cast<std::uint8_t>(note);
                dst.instrument = src.instrument;
                // Source notes carry the instrument numbers placeLayers gave them. A source at v48
                // with an echo volume of 0.5 gives 24, written as 0x28, and the result is clamped
                // to 0..64.
                const int volume = static_cast<int>(std::lround(volumeOf(src, doc) * ch.echoVolume));
                dst.volume = static_cast<std::uint8_t>(0x10 + std::clamp(volume, 0, 64));
            }
        }
    }

    // Every note with an instrument resets the channel's panning to the sample's, so the channel's
    // place in the stereo field goes with each note: in the effect column when free, else the volume column.
    void applyPans(const SongDocument& doc, const SongNames& names, XmPattern& pattern)
    {
        for (const auto& ch : doc.channels) {
            if (!ch.pan)
                continue;
            const int c = names.channel.at(ch.name);
            for (int row = 0; row < pattern.rows; ++row) {
                XmCell& cell = pattern.at(row, c);
                if (!playsNote(cell) || cell.instrument == 0)
                    continue;
                // Effect 8 carries the full 0..255 pan when the effect column is empty. Otherwise
                // the volume column's 16 pan steps take pan / 17, so 200 becomes 0xCB. When both
                // columns are in use, no pan is written.
                if (cell.effect == 0 && cell.param == 0) {
                    cell.effect = kPanningEffect;
                    cell.param = static_cast<std::uint8_t>(*ch.pan);
                } else if (cell.volume == 0) {
                    cell.volume = static_cast<std::uint8_t>(kVolumeColumnPan + *ch.pan / 17);
                }
            }
        }
    }

} // namespace

SongNames resolveNames(const SongDocument& doc)
{
    SongNames names;
    for (std::size_t i = 0; i < doc.instruments.size(); ++i) {
        // Instruments are numbered from 1 in document order; a repeated id keeps the number of its
        // last definition.
        names.instrument[doc.instruments[i].id] = static_cast<int>(i + 1);
        names.defaultVolume[doc.instruments[i].id] = doc.instruments[i].volume;
    }
    for (std::size_t i = 0; i < doc.channels.size(); ++i)
        names.channel[doc.channels[i].name] = static_cast<int>(i);
    for (const auto& ch : doc.channels) {
        const std::string where = "line " + std::to_string(ch.line) + ", channel '" + ch.name + "': ";
        if (!ch.instrument.empty() && !names.instrument.count(ch.instrument))
            throw std::runtime_error(where + "no instrument named '" + ch.instrument + "'");
        if (!ch.relay.empty()) {
            // A relay target must exist, must differ from its own channel, and may belong to only
            // one relaying channel.
            if (!names.channel.count(ch.relay) || ch.relay == ch.name)
                throw std::runtime_error(where + "relays to a missing channel or to itself");
            for (const auto& other : doc.channels)
                if (other.name != ch.name && other.relay == ch.relay)
                    throw std::runtime_error(where + "shares its relay channel with '" + other.name + "'");
        }
        if (ch.echoOf.empty())
            continue;
        if (!names.channel.count(ch.echoOf))
            throw std::runtime_error(where + "echoes a missing channel");
        const auto& src = doc.channels[static_cast<std::size_t>(names.channel.at(ch.echoOf))];
        // Echoes cannot chain: the source must not itself be an echo, which also rules out a
        // channel echoing itself.
        if (!src.echoOf.empty() || src.name == ch.name)
            throw std::runtime_error(where + "must echo a channel that is not an echo");
        if (ch.echoDelay < 1)
            throw std::runtime_error(where + "echo delay must be at least one row");
    }
    return names;
}

XmPattern placePattern(const SongDocument& doc, const SongNames& names, const PatternSpec& definition,
                       int moduleChannels)
{
    XmPattern pattern(definition.rows, moduleChannels);
    // Echoes are derived after all layers are written, since they copy the source channel's
    // finished cells.
    placeLayers(doc, names, definition, pattern);
    deriveEchoes(doc, names, definition, pattern);
    return pattern;
}

void applyChannelPans(const SongDocument& doc, const SongNames& names, XmPattern& pattern)
{
    applyPans(doc, names, pattern);
}

XmPattern assemblePattern(const SongDocument& doc, const SongNames& names, const PatternSpec& definition,
                          int moduleChannels)
{
    XmPattern pattern = placePattern(doc, names, definition, moduleChannels);
    applyPans(doc, names, pattern);
    return pattern;
}

} // namespace songgen
