#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>

// A child process in a process group of its own, so that whatever it starts in turn (a
// message box the graphics library shows from a process of its own) ends with it: when the
// object dies, the whole group is killed and the child reaped, whatever a test did before.
class ChildProcess {
public:
    // Runs body in the child; the child ends with _Exit(127) if body returns.
    explicit ChildProcess(const std::function<void()>& body);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid > 0; }
    // Sends a signal to the child alone.
    void signal(int number) const;
    // The child's exit code (128 + the signal when a signal ended it), or -1 when it has not
    // ended within wait.
    int waitForExit(std::chrono::milliseconds wait);

    const pid_t pid;

private:
    bool reaped = false;
};
