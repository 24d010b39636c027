/*
 * Builds an XmModule from a SongDocument in a fixed order. Names are resolved, instruments
 * synthesised, patterns placed with their layers and echoes, and the order list mapped to pattern
 * indices. Notes are then relayed between paired channels, and only after that are channel pans
 * written. Relaying needs the finished order list, and pans come last so they land on each note's
 * final channel.
 */
#include "ModuleBuilder.h"

#include "ChannelRelay.h"
#include "PatternAssembler.h"
#include "SynthRender.h"

#include <stdexcept>

namespace songgen {

namespace {

    XmInstrument buildInstrument(const InstrumentSpec& definition)
    {
        // Every error from this instrument, including the renderer's, is prefixed with its line
        // number and id.
        const std::string where = "line " + std::to_string(definition.line) + ", instrument '" + definition.id + "': ";
        if (definition.volume < 0 || definition.volume > 64)
            throw std::runtime_error(where + "volume is 0..64");
        if (definition.panning < 0 || definition.panning > 255)
            throw std::runtime_error(where + "panning is 0..255");
        if (definition.title.size() > 22)
            throw std::runtime_error(where + "title longer than 22 characters");
        RenderedSample rendered;
        try {
            rendered = renderRecipe(definition.recipe);
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(where + e.what());
        }
        XmInstrument ins;
        ins.name = definition.title;
        ins.volumeEnvelope = definition.volumeEnvelope;
        ins.vibrato = definition.vibrato;
        ins.fadeout = definition.fadeout;
        XmSample& s = ins.sample;
        // The id becomes the sample name, cut to 22 characters like the title.
        s.name = definition.id.substr(0, 22);
        s.data = std::move(rendered.pcm);
        s.loopStart = rendered.loopStart;
        s.loopLength = rendered.loopLength;
        s.volume = static_cast<std::uint8_t>(definition.volume);
        s.panning = static_cast<std::uint8_t>(definition.panning);
        s.relativeNote = rendered.tuning.relativeNote;
        s.finetune = rendered.tuning.finetune;
        return ins;
    }

} // namespace

XmModule buildModule(const SongDocument& doc)
{
    const SongNames names = resolveNames(doc);
    XmModule m;
    m.name = doc.title;
    m.speed = doc.speed;
    m.bpm = doc.bpm;
    // The channel count is rounded up to an even number, with a minimum of two: three channels
    // make four, and none make two.
    m.channels = static_cast<int>(doc.channels.size() + doc.channels.size() % 2);
    if (m.channels < 2)
        m.channels = 2;

    for (const auto& definition : doc.instruments)
        m.instruments.push_back(buildInstrument(definition));

    for (const auto& definition : doc.patterns)
        m.patterns.push_back(placePattern(doc, names, definition, m.channels));

    for (const auto& name : doc.order) {
        bool found = false;
        // Each order entry takes the index of the first pattern with that name.
        for (std::size_t i = 0; i < doc.patterns.size(); ++i) {
            if (doc.patterns[i].name == name) {
                m.order.push_back(static_cast<std::uint8_t>(i));
                found = true;
                break;
            }
        }
        if (!found)
            throw std::runtime_error("order names a missing pattern '" + name + "'");
    }
    m.restartPosition = doc.restart;
    relayNotes(doc, names, m);
    for (auto& pattern : m.patterns)
        applyChannelPans(doc, names, pattern);
    return m;
}

} // namespace songgen
