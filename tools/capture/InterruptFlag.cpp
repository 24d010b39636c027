#include "tools/capture/InterruptFlag.h"

#include <unistd.h>

#include <csignal>
#include <initializer_list>

#include "tools/capture/TemporaryFiles.h"

namespace {

volatile std::sig_atomic_t stopAsked = 0;

void say(const char* text)
{
    std::size_t length = 0;
    while (text[length] != '\0')
        ++length;
    [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, text, length);
}

void onSignal(int)
{
    if (stopAsked == 0) {
        stopAsked = 1;
        return;
    }
    // Only async-signal-safe calls from here on.
    if (temporaryFiles::removeAll() > 0) {
        say("dawncapture: cut short by a second signal: the unfinished file was removed\n");
        _exit(interrupt::exitCutShort);
    }
    say("dawncapture: stopped by a second signal\n");
    _exit(interrupt::exitStopped);
}

} // namespace

namespace interrupt {

void install()
{
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&action.sa_mask, signal);
        sigaction(signal, &action, nullptr);
    }
    // A closed terminal or pipe must not end the program before its files are finished.
    std::signal(SIGPIPE, SIG_IGN);
}

bool requested()
{
    return stopAsked != 0;
}

} // namespace interrupt
