#pragma once
#include <string>
#include <string_view>

// What the command line asks of the program. With no options it plays the show as it always
// has: fullscreen at 640x480, the display mode changed, with sound.
struct ProgramOptions {
    enum class Action { Play, Help, Version, Error };
    enum class Display {
        Fullscreen, // the display switched to the show's mode (the default)
        Windowed,   // a window on the desktop
        Desktop,    // fullscreen at the desktop's own mode, the picture kept at 4:3
    };

    Action action = Action::Play;
    Display display = Display::Fullscreen;
    // --size: the window (windowed), the display mode (fullscreen) or the picture drawn
    // (desktop); 0 when not given.
    int width = 0;
    int height = 0;
    // --msaa: samples per pixel; 0 when off.
    int samples = 0;
    bool sound = true;
    // With Action::Error: what was wrong, one line without the program's name.
    std::string error;
};

// Reads the arguments after the program's name. The last of --windowed, --fullscreen and
// --desktop wins; --help and --version win over everything but an error, which wins over
// all. Values come as "--size 800x600" or "--size=800x600".
ProgramOptions parseProgramOptions(int argc, const char* const* argv);

// The usage text for --help; ends with a newline.
extern const std::string_view programUsage;
// The one line that follows an error, pointing at --help; no newline.
extern const std::string_view programUsageHint;
// "dawnsequence <version>", without a newline.
extern const std::string_view programVersion;
