#pragma once
#include <functional>

// A SIGINT or SIGTERM that arrives while a real message box waits for its answer closes the
// box and ends the program at once, with the exit code in force: 0, or what the innermost
// BoxInterruptExitCode says (1 while the show's window is being created or shown).

// Sets the exit code for its lifetime; scopes nest.
class BoxInterruptExitCode {
public:
    explicit BoxInterruptExitCode(int code);
    ~BoxInterruptExitCode();
    BoxInterruptExitCode(const BoxInterruptExitCode&) = delete;
    BoxInterruptExitCode& operator=(const BoxInterruptExitCode&) = delete;

private:
    int previous;
};

// Runs showBox, which shows a real box and waits for the viewer, with SIGINT and SIGTERM
// ending the program as above; otherwise returns its result. The signals' earlier handlers
// are back in place when it returns.
int runInterruptibleBox(const std::function<int()>& showBox);
