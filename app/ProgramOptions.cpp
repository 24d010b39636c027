/*
 * Turns the command line into a ProgramOptions record and holds the help, hint and version texts
 * that main prints. parseProgramOptions walks argv once. It splits "--name=value" forms and takes
 * the next argument for options that need a value. Values go to parseSize and parseSamples, which
 * both read numbers through parseNumber. Any problem returns at once through failed, with the
 * offending text passed through quoted. Help and version take effect only after the whole line has
 * parsed.
 */
#include "app/ProgramOptions.h"

#include <charconv>
#include <optional>
#include <string>

const std::string_view programUsage =
    "Usage: dawnsequence [OPTION]...\n"
    "Plays the dawnSequence show: 91 seconds of pictures and music.\n"
    "Escape ends it, F11 switches between a window and fullscreen, F12 shows the debug tables.\n"
    "\n"
    "  --fullscreen   switch the display to 640x480 and play fullscreen (the default)\n"
    "  --windowed     play in a window\n"
    "  --desktop      play fullscreen at the desktop's own resolution, the picture at 4:3\n"
    "                 in the middle with black bars, without changing the display mode\n"
    "  --size WxH     size of the window (--windowed), of the display mode (--fullscreen)\n"
    "                 or of the picture (--desktop), in pixels\n"
    "  --msaa N       smooth edges with N samples per pixel (2, 4, 8 or 16; 0 is off,\n"
    "                 the default)\n"
    "  --no-sound     play without sound\n"
    "  --help         show this text and exit\n"
    "  --version      show the version and exit\n";

const std::string_view programUsageHint = "Try 'dawnsequence --help' for the options.";

const std::string_view programVersion = "dawnsequence " DAWN_VERSION;

namespace {

// Upper bound on each side given to --size; a larger side is refused here.
constexpr int largestSide = 16384;

std::optional<int> parseNumber(std::string_view text)
{
    int value = 0;
    // Accepts only text that is entirely a number fitting an int: "12" gives 12, while "12px" (end
    // short of the text), "" and an overflowing "99999999999" (an errc) give nullopt. A leading
    // '-' still parses, so callers check the range themselves.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || text[0] == '+')
        return std::nullopt;
    return value;
}

bool parseSize(std::string_view text, int& width, int& height)
{
    // The first lowercase 'x' splits width from height: "800x600" gives "800" and "600"; "800X600"
    // fails; "8x6x4" leaves "6x4" for the height, which parseNumber rejects.
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos)
        return false;
    const std::optional<int> w = parseNumber(text.substr(0, cross));
    const std::optional<int> h = parseNumber(text.substr(cross + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > largestSide || *h > largestSide)
        return false;
    width = *w;
    height = *h;
    return true;
}

bool parseSamples(std::string_view text, int& samples)
{
    const std::optional<int> n = parseNumber(text);
    // 0 turns smoothing off; any other count, such as 3 or 32, is refused.
    if (!n || (*n != 0 && *n != 2 && *n != 4 && *n != 8 && *n != 16))
        return false;
    samples = *n;
    return true;
}

// An argument as the viewer can read it back, in quotes: at most the first quotedLength
// bytes, then an ellipsis, and every byte outside printable ASCII written as \xNN, so that
// a stray control sequence never reaches the terminal.
constexpr std::size_t quotedLength = 40;

// Example: a 50-byte argument becomes a quote, its first 40 bytes, the ellipsis and a closing
// quote, with a tab written as \x09.
std::string quoted(std::string_view argument)
{
    std::string text = "'";
    for (const char c : argument.substr(0, quotedLength)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            text += c;
        } else {
            constexpr char hex[] = "0123456789abcdef";
            // High nibble first, then low: the byte 0x1b is written as the four characters \x1b.
            text += {'\\', 'x', hex[byte >> 4], hex[byte & 0xf]};
        }
    }
    if (argument.size() > quotedLength)
        text += "\u2026";
    return text + "'";
}

// Used only when a value was attached, to tell "takes no value" apart from "unknown option".
bool isFlag(std::string_view name)
{
    for (const char* flag : {"--windowed", "--fullscreen", "--desktop", "--no-sound", "--help", "--version"})
        if (name == flag)
            return true;
    return false;
}

// Only action and error differ from the defaults; main prints just the error for this action.
ProgramOptions failed(std::string error)
{
    ProgramOptions options;
    options.action = ProgramOptions::Action::Error;
    options.error = std::move(error);
    return options;
}

} // namespace

ProgramOptions parseProgramOptions(int argc, const char* const* argv)
{
    ProgramOptions options;
    // Help and version are remembered rather than returned at once, so a later error still wins:
    // "--help --msaa 3" ends in Error.
    bool help = false;
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        std::string_view name = argument;
        std::optional<std::string_view> value;
        // Only arguments starting with "--" are split, at their first '=': "--size=800x600" gives
        // "--size" and "800x600", while "-s=1" stays whole and ends as an unknown option.
        if (const std::size_t equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        const bool takesValue = name == "--size" || name == "--msaa";
        if (!takesValue && value)
            return failed(isFlag(name) ? "option " + quoted(name) + " takes no value"
                                       : "unknown option " + quoted(argument));
        if (takesValue && !value) {
            // The next argument is taken as the value even when it starts with "--", so "--size
            // --windowed" reports a bad size rather than a missing one.
            if (i + 1 >= argc)
                return failed("option " + quoted(name) + " needs a value");
            // Advancing i here keeps the loop from reading the consumed value again as an option.
            value = argv[++i];
        }

        // Each display option overwrites the last, which is how the last one on the line wins.
        if (name == "--windowed") {
            options.display = ProgramOptions::Display::Windowed;
        } else if (name == "--fullscreen") {
            options.display = ProgramOptions::Display::Fullscreen;
        } else if (name == "--desktop") {
            options.display = ProgramOptions::Display::Desktop;
        } else if (name == "--size") {
            if (!parseSize(*value, options.width, options.height))
                return failed("bad size " + quoted(*value) + ": expected WIDTHxHEIGHT, e.g. 800x600");
        } else if (name == "--msaa") {
            if (!parseSamples(*value, options.samples))
                return failed("bad sample count " + quoted(*value) + ": expected 0, 2, 4, 8 or 16");
        } else if (name == "--no-sound") {
            options.sound = false;
        } else if (name == "--help") {
            help = true;
        } else if (name == "--version") {
            version = true;
        } else if (argument.starts_with("-")) {
            return failed("unknown option " + quoted(argument));
        } else {
            return failed("unexpected argument " + quoted(argument));
        }
    }
    // Help is tested first, so giving both --help and --version prints the usage.
    if (help)
        options.action = ProgramOptions::Action::Help;
    else if (version)
        options.action = ProgramOptions::Action::Version;
    return options;
}
