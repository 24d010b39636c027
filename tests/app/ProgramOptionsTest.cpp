/*
 * Tests the command-line parser and the launch settings built from its result. Each test feeds
 * arguments through parse or a hand-built argv into parseProgramOptions, then checks the
 * ProgramOptions fields: action, display, width, height, samples, sound and error. Some tests pass
 * those options on to showLaunch and check the window size, fullscreen flags and frame settings it
 * gives the engine. Table-driven cases cover accepted lines, rejected lines whose message must
 * begin with a given text, and how bad arguments are quoted back.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/ProgramOptions.h"
#include "app/ShowLaunch.h"

namespace {

ProgramOptions parse(std::initializer_list<const char*> arguments)
{
    // The first element is taken as the program name and is not parsed as an argument: parse({})
    // yields the defaults, not "unexpected argument".
    std::vector<const char*> argv = {"dawnsequence"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The string pointers come from literals in the initializer list, so they stay valid while
    // parseProgramOptions reads them.
    return parseProgramOptions(static_cast<int>(argv.size()), argv.data());
}

using Action = ProgramOptions::Action;
using Display = ProgramOptions::Display;

TEST(ProgramOptions, NoOptionsPlayTheShowFullscreenWithSound)
{
    // A width or samples of 0 means the option was not given; showLaunch turns the absent size
    // into a 640 by 480 fullscreen window and leaves the frame width at 0.
    const ProgramOptions options = parse({});
    EXPECT_EQ(options.action, Action::Play);
    EXPECT_EQ(options.display, Display::Fullscreen);
    EXPECT_EQ(options.width, 0);
    EXPECT_EQ(options.samples, 0);
    EXPECT_TRUE(options.sound);

    const ShowLaunch launch = showLaunch(options);
    EXPECT_EQ(launch.width, 640);
    EXPECT_EQ(launch.height, 480);
    EXPECT_TRUE(launch.fullscreen);
    EXPECT_FALSE(launch.settings.desktopFullscreen);
    EXPECT_FALSE(launch.settings.frame.fitFourByThree);
    EXPECT_EQ(launch.settings.frame.width, 0);
    EXPECT_EQ(launch.settings.frame.samples, 0);
    EXPECT_TRUE(launch.settings.sound);
}

TEST(ProgramOptions, ValidCommandLines)
{
    struct Case {
        std::initializer_list<const char*> arguments;
        Action action;
        Display display;
        int width, height, samples;
        bool sound;
    };
    // When display options are repeated, the later one wins. --size and --msaa take their value
    // either as the next argument or after '='. Sizes of 1 and 16384 are accepted, and so is
    // --msaa 0. --help overrides both an earlier --windowed and an earlier --version.
    const Case cases[] = {
        {{"--windowed"}, Action::Play, Display::Windowed, 0, 0, 0, true},
        {{"--desktop"}, Action::Play, Display::Desktop, 0, 0, 0, true},
        {{"--windowed", "--fullscreen"}, Action::Play, Display::Fullscreen, 0, 0, 0, true},
        {{"--fullscreen", "--desktop"}, Action::Play, Display::Desktop, 0, 0, 0, true},
        {{"--size", "800x600"}, Action::Play, Display::Fullscreen, 800, 600, 0, true},
        {{"--size=1x16384", "--windowed"}, Action::Play, Display::Windowed, 1, 16384, 0, true},
        {{"--msaa", "4"}, Action::Play, Display::Fullscreen, 0, 0, 4, true},
        {{"--msaa=0"}, Action::Play, Display::Fullscreen, 0, 0, 0, true},
        {{"--msaa", "16", "--no-sound"}, Action::Play, Display::Fullscreen, 0, 0, 16, false},
        {{"--windowed", "--help"}, Action::Help, Display::Windowed, 0, 0, 0, true},
        {{"--version"}, Action::Version, Display::Fullscreen, 0, 0, 0, true},
        {{"--version", "--help"}, Action::Help, Display::Fullscreen, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        const ProgramOptions options = parse(c.arguments);
        std::string line;
        for (const char* argument : c.arguments)
            line += std::string(argument) + " ";
        // options.error is printed only when the action differs, to show why the parse failed.
        EXPECT_EQ(options.action, c.action) << line << options.error;
        EXPECT_EQ(options.display, c.display) << line;
        EXPECT_EQ(options.width, c.width) << line;
        EXPECT_EQ(options.height, c.height) << line;
        EXPECT_EQ(options.samples, c.samples) << line;
        EXPECT_EQ(options.sound, c.sound) << line;
    }
}

TEST(ProgramOptions, MistakesAreErrorsThatSayWhatWasWrong)
{
    struct Case {
        std::initializer_list<const char*> arguments;
        const char* saying;
    };
    // A size must be two unsigned decimals joined by a lowercase x. A sign, a third part, 16385,
    // or a value too large for an int is refused. The sample counts 3 and -4 are refused, while 0,
    // 4 and 16 above are accepted. An error after --help still makes the action Error.
    const Case cases[] = {
        {{"--fulscreen"}, "unknown option '--fulscreen'"},
        {{"-w"}, "unknown option '-w'"},
        {{"--"}, "unknown option '--'"},
        {{"show.xm"}, "unexpected argument 'show.xm'"},
        {{"--size"}, "option '--size' needs a value"},
        {{"--msaa"}, "option '--msaa' needs a value"},
        {{"--windowed=yes"}, "option '--windowed' takes no value"},
        {{"--size", "800"}, "bad size '800'"},
        {{"--size", "800x"}, "bad size '800x'"},
        {{"--size", "x600"}, "bad size 'x600'"},
        {{"--size", "0x600"}, "bad size '0x600'"},
        {{"--size", "-800x600"}, "bad size '-800x600'"},
        {{"--size", "+800x600"}, "bad size '+800x600'"},
        {{"--size", "800x600x32"}, "bad size '800x600x32'"},
        {{"--size", "16385x600"}, "bad size '16385x600'"},
        {{"--size", "99999999999x600"}, "bad size '99999999999x600'"},
        {{"--size=800X600"}, "bad size '800X600'"},
        {{"--msaa", "3"}, "bad sample count '3'"},
        {{"--msaa", "four"}, "bad sample count 'four'"},
        {{"--msaa", "-4"}, "bad sample count '-4'"},
        {{"--help", "--bogus"}, "unknown option '--bogus'"},
    };
    for (const Case& c : cases) {
        const ProgramOptions options = parse(c.arguments);
        EXPECT_EQ(options.action, Action::Error) << c.saying;
        // Position 0 means the message starts with the expected text; more may follow, such as the
        // WIDTHxHEIGHT hint checked below.
        EXPECT_EQ(options.error.find(c.saying), 0u) << options.error;
        EXPECT_EQ(options.error.find('\n'), std::string::npos) << options.error;
    }
}

// An argument is quoted back as the viewer can read it: at most 40 characters of it, then an
// ellipsis, and every byte a terminal would act on or show as garbage written as \xNN.
TEST(ProgramOptions, AQuotedArgumentIsCutAndItsControlBytesAreWrittenOut)
{
    // 131072 characters; only the first 40 may come back.
    const std::string longOption = "--" + std::string(131072, 'a');
    // Exactly 40 characters ("--" plus 38), so it is quoted whole. One more character, as in the
    // next case, makes the quote 40 characters plus U+2026.
    const std::string forty = "--" + std::string(38, 'b');
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // Escapes are \x with two lowercase hex digits, one per byte. ESC, BEL, DEL and each byte of a
    // two-byte sequence from 0xc3 are all written out, while '[' stays as it is. A bad value for a
    // flag option names only the option. For an unknown option with '=', only the first 40
    // characters of the whole argument are quoted.
    const Case cases[] = {
        {{longOption}, "unknown option '--" + std::string(38, 'a') + "\u2026'"},
        {{forty}, "unknown option '" + forty + "'"},
        {{forty + "c"}, "unknown option '" + forty + "\u2026'"},
        {{"--red\x1b[31m"}, "unknown option '--red\\x1b[31m'"},
        {{std::string("--bell\a\x7f\xc3\xa9")}, "unknown option '--bell\\x07\\x7f\\xc3\\xa9'"},
        {{"--size", "800x600\n"}, "bad size '800x600\\x0a': expected WIDTHxHEIGHT, e.g. 800x600"},
        {{"--windowed=" + std::string(100, 'y')}, "option '--windowed' takes no value"},
        {{"--" + std::string(60, 'z') + "=1"}, "unknown option '--" + std::string(38, 'z') + "\u2026'"},
    };
    for (const Case& c : cases) {
        // The arguments are built as std::string so they can hold any bytes. Their c_str pointers
        // stay valid while c.arguments does.
        std::vector<const char*> argv = {"dawnsequence"};
        for (const std::string& argument : c.arguments)
            argv.push_back(argument.c_str());
        const ProgramOptions options = parseProgramOptions(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(options.action, Action::Error);
        EXPECT_EQ(options.error, c.error);
    }
}

TEST(ProgramOptions, UsageNamesEveryOption)
{
    for (const char* option :
         {"--windowed", "--fullscreen", "--desktop", "--size WxH", "--msaa N", "--no-sound", "--help", "--version"})
        EXPECT_NE(programUsage.find(option), std::string_view::npos) << option;
    // The usage text ends in a newline, so it prints as complete lines.
    EXPECT_TRUE(programUsage.ends_with("\n"));
    EXPECT_TRUE(programVersion.starts_with("dawnsequence "));
}

TEST(ShowLaunch, EachDisplayChoiceGivesTheEngineItsWindowAndFrame)
{
    // In a window, the size goes to the window, and a frame width of 0 makes the frame follow the
    // window. The sample count passes through to the frame.
    const ShowLaunch windowed = showLaunch(parse({"--windowed", "--size", "1024x768", "--msaa", "4"}));
    EXPECT_FALSE(windowed.fullscreen);
    EXPECT_EQ(windowed.width, 1024);
    EXPECT_EQ(windowed.height, 768);
    EXPECT_EQ(windowed.settings.frame.width, 0); // the frame follows the window
    EXPECT_EQ(windowed.settings.frame.samples, 4);

    const ShowLaunch modeChange = showLaunch(parse({"--size", "800x600"}));
    EXPECT_TRUE(modeChange.fullscreen);
    EXPECT_FALSE(modeChange.settings.desktopFullscreen);
    EXPECT_EQ(modeChange.width, 800);

    // --desktop sets both fullscreen and desktopFullscreen. With no size given, the frame is
    // fitted to 4:3.
    const ShowLaunch desktop = showLaunch(parse({"--desktop", "--no-sound"}));
    EXPECT_TRUE(desktop.fullscreen);
    EXPECT_TRUE(desktop.settings.desktopFullscreen);
    EXPECT_TRUE(desktop.settings.frame.fitFourByThree);
    EXPECT_EQ(desktop.width, 640); // the window F11 leads to
    EXPECT_FALSE(desktop.settings.sound);

    // With --desktop, a given size goes to the frame and turns off 4:3 fitting, while the window
    // stays 640 wide.
    const ShowLaunch desktopSized = showLaunch(parse({"--desktop", "--size", "1600x1200"}));
    EXPECT_FALSE(desktopSized.settings.frame.fitFourByThree);
    EXPECT_EQ(desktopSized.settings.frame.width, 1600);
    EXPECT_EQ(desktopSized.settings.frame.height, 1200);
    EXPECT_EQ(desktopSized.width, 640);
}

} // namespace
