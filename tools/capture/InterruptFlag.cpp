#include "tools/capture/InterruptFlag.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t stopAsked = 0;

void onSignal(int signal)
{
    stopAsked = 1;
    std::signal(signal, SIG_DFL); // the next one ends the program
}

} // namespace

namespace interrupt {

void install()
{
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool requested()
{
    return stopAsked != 0;
}

} // namespace interrupt
