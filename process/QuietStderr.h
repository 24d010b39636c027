#pragma once

// Sends the process's stderr to /dev/null for its lifetime, when asked to: for the libraries
// under SDL that write their own complaints there while SDL tries one backend after another
// and offers no switch to stop them. Only for short stretches on the main thread; our own
// lines are written outside them.
class QuietStderr {
public:
    explicit QuietStderr(bool quiet);
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved = -1;
};
