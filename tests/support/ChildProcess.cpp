/*
 * Runs a function in a forked child that leads a process group of its own, and later kills that
 * whole group and reaps the child. The parent and the child both call setpgid, so the group exists
 * whichever of them runs first. waitForExit polls without blocking and marks the child reaped, and
 * the destructor checks that mark so it never waits for the same child twice.
 */
#include "tests/support/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

pid_t startChild(const std::function<void()>& body)
{
    // Streams are flushed before the fork so that buffered output is not written twice, once by
    // each process.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        body();
        // _Exit skips atexit handlers and static destructors, which belong to the parent's copy of
        // the program.
        std::_Exit(127);
    }
    if (child > 0)
        setpgid(child, child); // also here, so that the group exists before fork returns
    return child;
}

} // namespace

ChildProcess::ChildProcess(const std::function<void()>& body)
    : pid(startChild(body))
{
}

ChildProcess::~ChildProcess()
{
    if (pid <= 0)
        return;
    // A negative pid signals the whole group, so whatever the child started dies too.
    kill(-pid, SIGKILL);
    if (!reaped)
        waitpid(pid, nullptr, 0);
}

void ChildProcess::signal(int number) const
{
    if (pid > 0)
        kill(pid, number);
}

int ChildProcess::waitForExit(std::chrono::milliseconds wait)
{
    if (pid <= 0 || reaped)
        return -1;
    const auto end = std::chrono::steady_clock::now() + wait;
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            reaped = true;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() >= end)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
