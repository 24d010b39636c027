#include "process/ProcessHooks.h"

#include <chrono>

namespace {

std::int64_t readSteadyClock()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// Built on first use, so that a guard in another file's static initialiser finds it ready.
ProcessHooks& table()
{
    static ProcessHooks hooks;
    return hooks;
}

} // namespace

TickSource steadyTickSource()
{
    return {readSteadyClock, 1'000'000'000};
}

const ProcessHooks& processHooks()
{
    return table();
}

ProcessHooksGuard::ProcessHooksGuard()
    : saved(table())
{
}

ProcessHooksGuard::~ProcessHooksGuard()
{
    table() = std::move(saved);
}

ProcessHooks& ProcessHooksGuard::hooks()
{
    return table();
}
