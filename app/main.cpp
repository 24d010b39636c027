/*
 * Parses the command line and answers help or version on stdout with status 0. An error goes to
 * stderr as "dawnsequence: <error>" plus the hint line, with status 2. Anything else plays the
 * show and returns the show's status.
 */
#include <cstdio>

#include "app/ProgramOptions.h"
#include "app/ShowLaunch.h"
#include "runner/PlayShow.h"

int main(int argc, char** argv)
{
    const ProgramOptions options = parseProgramOptions(argc, argv);
    switch (options.action) {
    case ProgramOptions::Action::Help:
        std::fwrite(programUsage.data(), 1, programUsage.size(), stdout);
        return 0;
    case ProgramOptions::Action::Version:
        std::printf("%.*s\n", static_cast<int>(programVersion.size()), programVersion.data());
        return 0;
    case ProgramOptions::Action::Error:
        // %s with the hint's data() works because the view was made from a string literal, which
        // ends in a terminator.
        std::fprintf(stderr, "dawnsequence: %s\n%s\n", options.error.c_str(), programUsageHint.data());
        return 2;
    case ProgramOptions::Action::Play:
        break;
    }

    return playShow(showLaunch(options));
}
