#pragma once
#include <cstdint>
#include <functional>

#include "process/MessageBox.h"

// Where the clock reads its ticks: a monotonic counter and its ticks per second.
struct TickSource {
    std::int64_t (*read)(); // never null
    std::int64_t frequency; // ticks per second; 0 makes every Timer reading -1
};

// The process's monotonic clock in nanoseconds.
TickSource steadyTickSource();

// The services that tests and tools replace to run the show unattended and step its time
// exactly. The show reads them; it never writes them.
struct ProcessHooks {
    // Read by every Timer: the frequency when the Timer is built, the counter on each reading.
    TickSource clock = steadyTickSource();
    // Answers showMessageBox in place of the real box; null shows the real box.
    MessageBoxHandler messageBox = nullptr;
    // Called right before every buffer swap, with the finished frame bound as the GL read
    // framebuffer and the viewport at the frame's size (the engine's offscreen frame, or the
    // window's back buffer when frames go straight to it); empty calls nothing.
    std::function<void()> swapObserver;
};

// The table in force.
const ProcessHooks& processHooks();

// The one way to change the table: a guard notes the whole table when it is built, lets its
// owner change entries through hooks(), and puts the noted table back when it dies. Guards
// nest as scopes do; changes made while an inner guard lives end with it. Not thread-safe:
// change the table only while no show runs on another thread.
class ProcessHooksGuard {
public:
    ProcessHooksGuard();
    ~ProcessHooksGuard();
    ProcessHooksGuard(const ProcessHooksGuard&) = delete;
    ProcessHooksGuard& operator=(const ProcessHooksGuard&) = delete;

    // The table in force, to change.
    ProcessHooks& hooks();

private:
    ProcessHooks saved;
};
