/*
 * Parses the song text line by line into a SongDocument. Parser is a small state machine.
 * Top-level lines set song values, declare channels and extend the order list, or open an
 * instrument, block or pattern section. The lines that follow go to instrumentLine, blockLine or
 * patternLine until 'end'. Section lines edit the last instrument or pattern pushed, or the block
 * named by currentBlock. Errors raised inside are rethrown with the source name and line number in
 * front. Key=value arguments pass through Params, which rejects any key nobody read.
 */
#include "SongParser.h"

#include "CellParser.h"
#include "NoteName.h"

#include <cctype>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace songgen {

namespace {

    // A '#' starts a comment only at the start of a line or after whitespace. A '#' inside a word,
    // as in 'a#b', stays part of that word.
    std::string stripComment(const std::string& line)
    {
        for (std::size_t i = 0; i < line.size(); ++i)
            if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
                return line.substr(0, i);
        return line;
    }

    std::vector<std::string> words(const std::string& s)
    {
        std::vector<std::string> out;
        std::istringstream in(s);
        std::string w;
        while (in >> w)
            out.push_back(w);
        return out;
    }

    // Only spaces, tabs and carriage returns are trimmed. A line that is all blanks yields "".
    std::string trim(const std::string& s)
    {
        const auto b = s.find_first_not_of(" \t\r");
        if (b == std::string::npos)
            return "";
        const auto e = s.find_last_not_of(" \t\r");
        return s.substr(b, e - b + 1);
    }

    // Every bar ends a field and the remainder is always added. For example, "a | b |" gives ["a",
    // "b", ""], and text with no bars gives one trimmed field.
    std::vector<std::string> splitBars(const std::string& s)
    {
        std::vector<std::string> out;
        std::string cur;
        for (char c : s) {
            if (c == '|') {
                out.push_back(trim(cur));
                cur.clear();
            } else {
                cur += c;
            }
        }
        out.push_back(trim(cur));
        return out;
    }

    // Requiring `used` to cover the whole string rejects "3x". stod's own exceptions are not
    // runtime_error, so they are turned into one here; that lets run() add the line number.
    double toNumber(const std::string& s)
    {
        std::size_t used = 0;
        double v = 0.0;
        try {
            v = std::stod(s, &used);
        } catch (const std::exception&) {
            throw std::runtime_error("'" + s + "' is not a number");
        }
        if (used != s.size())
            throw std::runtime_error("'" + s + "' is not a number");
        return v;
    }

    // The value is read as a double first. "4.0" and "1e2" pass as 4 and 100, while "4.5" is
    // rejected.
    int toInt(const std::string& s)
    {
        const double v = toNumber(s);
        if (v != static_cast<double>(static_cast<long>(v)))
            throw std::runtime_error("'" + s + "' is not a whole number");
        return static_cast<int>(v);
    }

    // The text runs from the first quote to the last, so inner quotes are kept. A single quote
    // mark gives b == a and throws.
    std::string quoted(const std::string& rest)
    {
        const auto a = rest.find('"');
        const auto b = rest.rfind('"');
        if (a == std::string::npos || b == a)
            throw std::runtime_error("expected a quoted text");
        return rest.substr(a + 1, b - a - 1);
    }

    // key=value words after the first `skip` words.
    std::map<std::string, std::string> keyValues(const std::vector<std::string>& w, std::size_t skip)
    {
        std::map<std::string, std::string> kv;
        for (std::size_t i = skip; i < w.size(); ++i) {
            const auto eq = w[i].find('=');
            if (eq == std::string::npos || eq == 0)
                throw std::runtime_error("expected key=value, got '" + w[i] + "'");
            kv[w[i].substr(0, eq)] = w[i].substr(eq + 1);
        }
        return kv;
    }

    // Reads the keys it is asked for and complains about any left over, so a misspelt key is an error.
    class Params {
    public:
        // Each accessor removes its key once read, so finish() sees only the keys no call asked
        // for. Reading the same key twice gives the fallback the second time.
        explicit Params(std::map<std::string, std::string> kv)
            : values(std::move(kv))
        {
        }
        double number(const std::string& key, double fallback) { return has(key) ? toNumber(take(key)) : fallback; }
        int integer(const std::string& key, int fallback) { return has(key) ? toInt(take(key)) : fallback; }
        std::string text(const std::string& key, const std::string& fallback)
        {
            return has(key) ? take(key) : fallback;
        }
        bool has(const std::string& key) const { return values.count(key) > 0; }
        void finish() const
        {
            // The error names the alphabetically first leftover key.
            if (!values.empty())
                throw std::runtime_error("unknown key '" + values.begin()->first + "'");
        }

    private:
        std::string take(const std::string& key)
        {
            auto v = values.at(key);
            values.erase(key);
            return v;
        }
        std::map<std::string, std::string> values;
    };

    Wave waveNamed(const std::string& s)
    {
        if (s == "sine")
            return Wave::Sine;
        if (s == "saw")
            return Wave::Saw;
        if (s == "square")
            return Wave::Square;
        if (s == "triangle")
            return Wave::Triangle;
        throw std::runtime_error("unknown waveform '" + s + "'");
    }

    FilterMode filterNamed(const std::string& s)
    {
        if (s == "lowpass")
            return FilterMode::Lowpass;
        if (s == "highpass")
            return FilterMode::Highpass;
        if (s == "bandpass")
            return FilterMode::Bandpass;
        throw std::runtime_error("unknown filter '" + s + "'");
    }

    int noteOrThrow(const std::string& s)
    {
        auto n = parseNoteName(s);
        if (!n)
            throw std::runtime_error("'" + s + "' is not a note");
        return *n;
    }

    class Parser {
    public:
        Parser(const std::string& text, std::string source)
            : sourceName(std::move(source))
        {
            std::istringstream in(text);
            std::string line;
            while (std::getline(in, line))
                lines.push_back(line);
        }

        SongDocument run()
        {
            // lineNo is a member, so the helpers record it in the spec `line` fields and in
            // openedAt. It counts from 1.
            for (lineNo = 1; lineNo <= static_cast<int>(lines.size()); ++lineNo) {
                try {
                    topLevel(stripComment(lines[lineNo - 1]));
                } catch (const std::runtime_error& e) {
                    // Only runtime_error gets the location prefix; the number helpers convert
                    // their failures to that type.
                    throw std::runtime_error(sourceName + ":" + std::to_string(lineNo) + ": " + e.what());
                }
            }
            if (state != State::Top)
                throw std::runtime_error(sourceName + ": missing 'end' for the block that starts at line " +
                                         std::to_string(openedAt));
            return std::move(doc);
        }

    private:
        enum class State { Top, Instrument, Block, Pattern };

        void topLevel(const std::string& line)
        {
            const auto w = words(line);
            if (w.empty())
                return;
            // 'end' closes whichever section is open and ignores any further words on the line.
            if (w[0] == "end") {
                if (state == State::Top)
                    throw std::runtime_error("'end' without an open section");
                state = State::Top;
                return;
            }
            // Section lines are routed before any top-level keyword is tried. Inside a section,
            // 'title' or 'volume' therefore belong to that section.
            switch (state) {
            case State::Instrument:
                instrumentLine(w, line);
                return;
            case State::Block:
                blockLine(w, line);
                return;
            case State::Pattern:
                patternLine(w);
                return;
            case State::Top:
                break;
            }
            const std::string& k = w[0];
            // The title is read from the whole comment-stripped line, so it can contain spaces.
            // speed, bpm and restart need exactly one value; any other count falls through to
            // "cannot read this line".
            if (k == "title")
                doc.title = quoted(line);
            else if (k == "speed" && w.size() == 2)
                doc.speed = toInt(w[1]);
            else if (k == "bpm" && w.size() == 2)
                doc.bpm = toInt(w[1]);
            else if (k == "restart" && w.size() == 2)
                doc.restart = toInt(w[1]);
            else if (k == "grid") {
                // Row positions are resolved while parsing, so a grid line affects only the
                // BAR.BEAT positions written after it.
                Params p(keyValues(w, 1));
                doc.rowsPerBeat = p.integer("beat", doc.rowsPerBeat);
                doc.beatsPerBar = p.integer("bar", doc.beatsPerBar);
                p.finish();
            } else if (k == "channel" && w.size() >= 2)
                channelLine(w);
            else if (k == "instrument" && w.size() == 2) {
                // The title defaults to the id. The position in doc.instruments fixes the
                // instrument's number.
                InstrumentSpec ins;
                ins.id = w[1];
                ins.title = w[1];
                ins.line = lineNo;
                for (const auto& other : doc.instruments)
                    if (other.id == ins.id)
                        throw std::runtime_error("instrument '" + ins.id + "' defined twice");
                doc.instruments.push_back(ins);
                open(State::Instrument);
            } else if (k == "block" && w.size() == 3) {
                if (doc.blocks.count(w[1]))
                    throw std::runtime_error("block '" + w[1] + "' defined twice");
                Block b;
                b.name = w[1];
                // The duplicate check runs before the row count is read or checked.
                b.rows = toInt(w[2]);
                b.line = lineNo;
                if (b.rows < 1 || b.rows > 256)
                    throw std::runtime_error("a block holds 1..256 rows");
                // The block goes into the map before its rows, and later lines find it through
                // currentBlock. Clearing columns makes every block declare its own 'cols'.
                currentBlock = b.name;
                doc.blocks[b.name] = b;
                columns.clear();
                open(State::Block);
            } else if (k == "pattern" && w.size() == 3) {
                PatternSpec p;
                p.name = w[1];
                p.rows = toInt(w[2]);
                p.line = lineNo;
                if (p.rows < 1 || p.rows > 256)
                    throw std::runtime_error("a pattern holds 1..256 rows");
                for (const auto& other : doc.patterns)
                    if (other.name == p.name)
                        throw std::runtime_error("pattern '" + p.name + "' defined twice");
                doc.patterns.push_back(p);
                open(State::Pattern);
            } else if (k == "order") {
                // Names are appended as written: order lines accumulate, repeats are kept, and
                // nothing is checked against the patterns here.
                for (std::size_t i = 1; i < w.size(); ++i)
                    doc.order.push_back(w[i]);
            } else {
                throw std::runtime_error("cannot read this line");
            }
        }

        void open(State s)
        {
            state = s;
            // openedAt is what the missing-'end' error reports.
            openedAt = lineNo;
        }

        void channelLine(const std::vector<std::string>& w)
        {
            ChannelSpec c;
            c.name = w[1];
            c.line = lineNo;
            for (const auto& other : doc.channels)
                if (other.name == c.name)
                    throw std::runtime_error("channel '" + c.name + "' declared twice");
            // Keys start after 'channel NAME'. Defaults: delay 3, volume 0.5, transpose 0. The
            // echo and relay names are stored unchecked.
            Params p(keyValues(w, 2));
            c.instrument = p.text("ins", "");
            // pan is set only when the key is present, so an absent pan stays empty. The 128
            // fallback is never used.
            if (p.has("pan")) {
                c.pan = p.integer("pan", 128);
                if (*c.pan < 0 || *c.pan > 255)
                    throw std::runtime_error("pan is 0..255");
            }
            c.echoOf = p.text("echo", "");
            c.echoDelay = p.integer("delay", 3);
            c.echoVolume = p.number("volume", 0.5);
            c.echoTranspose = p.integer("transpose", 0);
            c.relay = p.text("relay", "");
            p.finish();
            doc.channels.push_back(c);
        }

        // Instrument lines: the sample's recipe, then how the tracker plays it.
        //   title "text"   rate HZ   pitch NOTE   length S   loop S   hold S   seed N   drive X   peak X
        //   highpass HZ (the last stage, 35 Hz unless given; 0 = none)
        //   osc WAVE level= voices= spread=CENTS semi= hz= pw= fm=RATIO index= index_decay=S decay=S
        //   noise level= decay= lowpass=HZ highpass=HZ
        //   metal level= hz= decay=
        //   sweep semis= time=                 pitch falls from +semis to the note
        //   amp attack= decay= sustain= curve=
        //   filter MODE cutoff=HZ env=OCTAVES time=S res=0..0.95 poles=2|4
        //   volume 0..64   panning 0..255   fadeout N
        //   envelope TICK:LEVEL ... [sustain=POINT] [loop=FIRST-LAST]
        //   vibrato WAVE sweep= depth= rate=
        void instrumentLine(const std::vector<std::string>& w, const std::string& line)
        {
            // back() exists because State::Instrument is entered only right after an instrument is
            // pushed.
            InstrumentSpec& ins = doc.instruments.back();
            SynthRecipe& r = ins.recipe;
            const std::string& k = w[0];
            // This is for keywords that take exactly one value, such as 'rate 44100'.
            auto single = [&]() {
                if (w.size() != 2)
                    throw std::runtime_error("'" + k + "' takes one value");
                return w[1];
            };
            if (k == "title")
                ins.title = quoted(line);
            else if (k == "rate")
                r.sampleRate = toNumber(single());
            else if (k == "pitch")
                r.pitchNote = noteOrThrow(single());
            else if (k == "length")
                r.lengthSeconds = toNumber(single());
            else if (k == "loop")
                r.loopSeconds = toNumber(single());
            else if (k == "hold")
                r.holdSeconds = toNumber(single());
            else if (k == "seed")
                r.seed = static_cast<std::uint64_t>(toInt(single()));
            else if (k == "drive")
                r.drive = toNumber(single());
            else if (k == "peak")
                r.peak = toNumber(single());
            else if (k == "highpass")
                r.highpassHz = toNumber(single());
            else if (k == "volume")
                ins.volume = toInt(single());
            else if (k == "panning")
                ins.panning = toInt(single());
            else if (k == "fadeout")
                ins.fadeout = static_cast<std::uint16_t>(toInt(single()));
            else if (k == "osc" && w.size() >= 2) {
                OscillatorLayer o;
                o.wave = waveNamed(w[1]);
                // Keys start after 'osc WAVE'. Values not given keep the defaults written here.
                Params p(keyValues(w, 2));
                o.level = p.number("level", 1.0);
                o.voices = p.integer("voices", 1);
                o.spreadCents = p.number("spread", 0.0);
                o.semitones = p.number("semi", 0.0);
                o.fixedHz = p.number("hz", 0.0);
                o.pulseWidth = p.number("pw", 0.5);
                o.fmRatio = p.number("fm", 0.0);
                o.fmIndex = p.number("index", 0.0);
                o.fmIndexDecay = p.number("index_decay", 0.0);
                o.decay = p.number("decay", 0.0);
                p.finish();
                if (o.voices < 1 || o.voices > 16)
                    throw std::runtime_error("voices is 1..16");
                r.oscillators.push_back(o);
            } else if (k == "noise") {
                NoiseLayer n;
                Params p(keyValues(w, 1));
                n.level = p.number("level", 1.0);
                n.decay = p.number("decay", 0.0);
                n.lowpassHz = p.number("lowpass", 0.0);
                n.highpassHz = p.number("highpass", 0.0);
                p.finish();
                r.noises.push_back(n);
            } else if (k == "metal") {
                MetalLayer m;
                Params p(keyValues(w, 1));
                m.level = p.number("level", 1.0);
                m.baseHz = p.number("hz", 400.0);
                m.decay = p.number("decay", 0.0);
                p.finish();
                r.metals.push_back(m);
            } else if (k == "sweep") {
                Params p(keyValues(w, 1));
                r.pitchSweep.semitones = p.number("semis", 0.0);
                r.pitchSweep.time = p.number("time", 0.0);
                p.finish();
            } else if (k == "amp") {
                Params p(keyValues(w, 1));
                r.amp.attack = p.number("attack", 0.0);
                r.amp.decay = p.number("decay", 0.0);
                r.amp.sustain = p.number("sustain", 1.0);
                r.amp.curve = p.number("curve", 5.0);
                p.finish();
            } else if (k == "filter" && w.size() >= 2) {
                FilterStage f;
                f.mode = filterNamed(w[1]);
                Params p(keyValues(w, 2));
                f.cutoffHz = p.number("cutoff", 1000.0);
                f.envOctaves = p.number("env", 0.0);
                f.envTime = p.number("time", 0.0);
                f.resonance = p.number("res", 0.0);
                f.poles = p.integer("poles", 2);
                p.finish();
                if (f.poles != 2 && f.poles != 4)
                    throw std::runtime_error("poles is 2 or 4");
                r.filters.push_back(f);
            } else if (k == "envelope") {
                envelopeLine(w, ins.volumeEnvelope);
            } else if (k == "vibrato" && w.size() >= 2) {
                // The map gives each waveform word its vibrato type number.
                static const std::map<std::string, std::uint8_t> types = {{"sine", 0},
                                                                          {"square", 1},
                                                                          {"rampdown", 2},
                                                                          {"rampup", 3}};
                if (!types.count(w[1]))
                    throw std::runtime_error("unknown vibrato waveform '" + w[1] + "'");
                ins.vibrato.type = types.at(w[1]);
                Params p(keyValues(w, 2));
                ins.vibrato.sweep = static_cast<std::uint8_t>(p.integer("sweep", 0));
                ins.vibrato.depth = static_cast<std::uint8_t>(p.integer("depth", 0));
                ins.vibrato.rate = static_cast<std::uint8_t>(p.integer("rate", 0));
                p.finish();
                if (ins.vibrato.depth > 15 || ins.vibrato.rate > 63)
                    throw std::runtime_error("vibrato depth is 0..15, rate 0..63");
            } else {
                throw std::runtime_error("cannot read this instrument line");
            }
        }

        void envelopeLine(const std::vector<std::string>& w, XmEnvelope& env)
        {
            // The envelope is rebuilt from scratch, so a second envelope line replaces the first
            // entirely.
            env = XmEnvelope{};
            for (std::size_t i = 1; i < w.size(); ++i) {
                const auto& t = w[i];
                // rfind(prefix, 0) == 0 is a prefix test.
                if (t.rfind("sustain=", 0) == 0) {
                    env.sustainPoint = toInt(t.substr(8));
                } else if (t.rfind("loop=", 0) == 0) {
                    // For example, "loop=2-5" gives loopStart 2 and loopEnd 5.
                    const auto dash = t.find('-', 5);
                    if (dash == std::string::npos)
                        throw std::runtime_error("loop=FIRST-LAST");
                    env.loopStart = toInt(t.substr(5, dash - 5));
                    env.loopEnd = toInt(t.substr(dash + 1));
                } else {
                    const auto colon = t.find(':');
                    if (colon == std::string::npos)
                        throw std::runtime_error("envelope points are TICK:LEVEL");
                    const int tick = toInt(t.substr(0, colon));
                    const int level = toInt(t.substr(colon + 1));
                    // The range of each point is checked, but the order of points and whether
                    // sustain or loop indices exist are not checked here.
                    if (tick < 0 || tick > 65535 || level < 0 || level > 64)
                        throw std::runtime_error("envelope point out of range");
                    env.points.push_back({static_cast<std::uint16_t>(tick), static_cast<std::uint16_t>(level)});
                }
            }
        }

        // A plain number is an absolute row. BAR.BEAT[.STEP] counts from 1, and missing parts
        // default to 1. With 4 rows per beat and 4 beats per bar, "2.3" = 1*16 + 2*4 + 0 = 24. The
        // bar has no upper limit here; callers check the range.
        int rowPosition(const std::string& s) const
        {
            if (s.find('.') == std::string::npos)
                return toInt(s);
            std::vector<int> parts;
            std::string cur;
            for (char c : s + ".") {
                if (c == '.') {
                    parts.push_back(toInt(cur));
                    cur.clear();
                } else {
                    cur += c;
                }
            }
            if (parts.size() > 3)
                throw std::runtime_error("positions are ROW or BAR.BEAT[.STEP]");
            while (parts.size() < 3)
                parts.push_back(1);
            for (int p : parts)
                if (p < 1)
                    throw std::runtime_error("bar, beat and step count from 1");
            if (parts[1] > doc.beatsPerBar || parts[2] > doc.rowsPerBeat)
                throw std::runtime_error("beat or step past the bar");
            return (parts[0] - 1) * doc.beatsPerBar * doc.rowsPerBeat + (parts[1] - 1) * doc.rowsPerBeat +
                   (parts[2] - 1);
        }

        void blockLine(const std::vector<std::string>& w, const std::string& line)
        {
            Block& b = doc.blocks.at(currentBlock);
            if (w[0] == "cols") {
                // The column names are the bar-separated text after the keyword. For example,
                // "cols kick | bass" gives ["kick", "bass"].
                const auto afterKeyword = line.substr(line.find("cols") + 4);
                columns = splitBars(afterKeyword);
                for (const auto& c : columns)
                    if (c.empty())
                        throw std::runtime_error("empty column name");
                return;
            }
            // The first field is the row position. Each later field is a cell for the column at
            // the same index. A line may have fewer cells than columns, and empty cells are
            // skipped.
            const auto parts = splitBars(line);
            if (parts.size() < 2)
                throw std::runtime_error("row lines are 'ROW | cell | cell ...'");
            if (columns.empty())
                throw std::runtime_error("a 'cols' line must come before the rows");
            if (parts.size() - 1 > columns.size())
                throw std::runtime_error("more cells than columns");
            const int row = rowPosition(parts[0]);
            if (row < 0 || row >= b.rows)
                throw std::runtime_error("row " + std::to_string(row) + " is outside the block");
            for (std::size_t i = 1; i < parts.size(); ++i) {
                CellSpec cell = parseCell(parts[i]);
                if (cell.empty())
                    continue;
                // The scan covers every earlier line of the block, so a row and channel pair can
                // be written only once per block.
                for (const auto& e : b.entries)
                    if (e.row == row && e.channel == columns[i - 1])
                        throw std::runtime_error("channel '" + e.channel + "' written twice on row " +
                                                 std::to_string(row));
                b.entries.push_back(BlockEntry{row, columns[i - 1], cell, lineNo});
            }
        }

        void patternLine(const std::vector<std::string>& w)
        {
            // Options come in word pairs in any order; a repeated option overwrites the earlier
            // value.
            if (w[0] != "use" || w.size() < 2)
                throw std::runtime_error(
                    "pattern lines are 'use BLOCK [at ROW] [x COUNT] [tr SEMITONES] [vol SCALE] [ins ID]'");
            Layer layer;
            layer.block = w[1];
            layer.line = lineNo;
            for (std::size_t i = 2; i < w.size(); i += 2) {
                if (i + 1 >= w.size())
                    throw std::runtime_error("'" + w[i] + "' needs a value");
                if (w[i] == "at")
                    layer.at = rowPosition(w[i + 1]);
                else if (w[i] == "x")
                    layer.repeat = toInt(w[i + 1]);
                else if (w[i] == "tr")
                    layer.transpose = toInt(w[i + 1]);
                else if (w[i] == "vol")
                    layer.volume = toNumber(w[i + 1]);
                else if (w[i] == "ins")
                    layer.instrument = w[i + 1];
                else
                    throw std::runtime_error("unknown layer option '" + w[i] + "'");
            }
            // The checks run after all options, so their order on the line does not matter.
            if (layer.repeat < 1)
                throw std::runtime_error("x needs a count of 1 or more");
            if (layer.volume < 0.0 || layer.volume > 4.0)
                throw std::runtime_error("vol is 0..4");
            // The layer joins the last pattern opened. Its block name is not checked here.
            doc.patterns.back().layers.push_back(layer);
        }

        // Parser state: state and openedAt track the open section, and currentBlock and columns
        // apply to blocks only.
        std::string sourceName;
        std::vector<std::string> lines;
        int lineNo = 0;
        int openedAt = 0;
        State state = State::Top;
        SongDocument doc;
        std::string currentBlock;
        std::vector<std::string> columns;
    };

} // namespace

// sourceName appears only in error messages.
SongDocument parseSong(const std::string& text, const std::string& sourceName)
{
    return Parser(text, sourceName).run();
}

} // namespace songgen
