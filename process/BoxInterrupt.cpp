#include "process/BoxInterrupt.h"

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

int exitCodeInForce = 0;

// The signal handler only writes a byte here; a watcher thread does the rest.
int wakeWrite = -1;
volatile std::sig_atomic_t caughtSignal = 0;
constexpr char signalByte = 's';
constexpr char doneByte = 'd';
// How often, after a signal, the watcher looks for box processes to end.
constexpr int closePollMs = 5;

void onSignal(int signal)
{
    caughtSignal = signal;
    const ssize_t written = write(wakeWrite, &signalByte, 1);
    (void)written;
}

// The processes this one has started: the box runs in one of its own, which the graphics
// library starts and then waits for.
std::vector<pid_t> childProcesses()
{
    std::vector<pid_t> children;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return children;
    while (const dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.')
            continue;
        std::FILE* list = std::fopen(("/proc/self/task/" + std::string(task->d_name) + "/children").c_str(), "r");
        if (list == nullptr)
            continue;
        long pid = 0;
        while (std::fscanf(list, "%ld", &pid) == 1)
            children.push_back(static_cast<pid_t>(pid));
        std::fclose(list);
    }
    closedir(tasks);
    return children;
}

// The signal may interrupt this very thread's read; that is no reason to stop watching.
bool readByte(int from, char& byte)
{
    ssize_t got = 0;
    do
        got = read(from, &byte, 1);
    while (got < 0 && errno == EINTR);
    return got == 1;
}

// Waits for a signal or the end of the box. On a signal it closes the box by ending its
// process, so that the waiting thread returns; a box shown in this process itself cannot be
// closed from here, and the program ends on the spot. The graphics library answers a box
// that ended without an answer by trying its next kind of box, in a process of its own, so
// every box process is ended as it appears until the waiting thread has returned.
void watchForSignal(int wakeRead, std::latch& started)
{
    started.count_down();
    char byte = 0;
    if (!readByte(wakeRead, byte) || byte == doneByte)
        return;
    bool first = true;
    for (;;) {
        const std::vector<pid_t> boxes = childProcesses();
        for (const pid_t box : boxes)
            kill(box, SIGKILL);
        if (first && boxes.empty()) {
            std::fflush(nullptr);
            std::_Exit(exitCodeInForce);
        }
        first = false;
        pollfd wake{wakeRead, POLLIN, 0};
        if (poll(&wake, 1, closePollMs) == 1 && readByte(wakeRead, byte) && byte == doneByte)
            return;
    }
}

// The program that shows a box right now; 0 while none is shown. Read in a forked child.
volatile pid_t boxOwner = 0;

// Runs in every process forked while a box is shown: the graphics library's box process
// (and a dialog program it starts) has to end with the program however the program ends,
// even by SIGKILL, and has to answer SIGINT and SIGTERM itself: the handler it inherits only
// wakes a watcher thread it does not have. Only async-signal-safe calls here.
void boxProcessStarts()
{
    const pid_t owner = boxOwner;
    if (owner == 0)
        return;
#ifdef __linux__ // the browser build has no processes to fork, so nothing to end
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    // The program may have ended before the line above took effect.
    if (getppid() != owner)
        _exit(1);
    struct sigaction byDefault { };
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(SIGINT, &byDefault, nullptr);
    sigaction(SIGTERM, &byDefault, nullptr);
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaddset(&ending, signal);
    pthread_sigmask(SIG_UNBLOCK, &ending, nullptr);
}

// Marks the calling process as showing a box for its lifetime.
class ShownBox {
public:
    ShownBox()
    {
        static std::once_flag registered;
        std::call_once(registered, [] { pthread_atfork(nullptr, nullptr, boxProcessStarts); });
        boxOwner = getpid();
    }
    ~ShownBox() { boxOwner = 0; }
    ShownBox(const ShownBox&) = delete;
    ShownBox& operator=(const ShownBox&) = delete;
};

} // namespace

BoxInterruptExitCode::BoxInterruptExitCode(int code)
    : previous(exitCodeInForce)
{
    exitCodeInForce = code;
}

BoxInterruptExitCode::~BoxInterruptExitCode()
{
    exitCodeInForce = previous;
}

int runInterruptibleBox(const std::function<int()>& showBox)
{
    int wake[2];
    if (pipe2(wake, O_CLOEXEC) != 0)
        return showBox();
    wakeWrite = wake[1];
    caughtSignal = 0;

    struct sigaction handler { };
    handler.sa_handler = onSignal;
    sigemptyset(&handler.sa_mask);
    struct sigaction previousInterrupt { };
    struct sigaction previousTerminate { };
    sigaction(SIGINT, &handler, &previousInterrupt);
    sigaction(SIGTERM, &handler, &previousTerminate);

    // The box may be shown from a forked process, which inherits every lock as it was at the
    // fork: a thread still starting up (its stack, its thread-local blocks) could leave one
    // held for good. So the box waits until the watcher has started and runs its own code.
    std::latch started(1);
    std::thread watcher(watchForSignal, wake[0], std::ref(started));
    started.wait();
    int result = 0;
    {
        const ShownBox shown;
        result = showBox();
    }
    const ssize_t written = write(wake[1], &doneByte, 1);
    (void)written;
    watcher.join();

    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
    wakeWrite = -1;
    close(wake[0]);
    close(wake[1]);

    if (caughtSignal != 0) {
        // The viewer wants the program gone: the display mode and the sound device go back
        // to the system, and nothing else runs.
        std::fflush(nullptr);
        SDL_Quit();
        std::_Exit(exitCodeInForce);
    }
    return result;
}
