/*
 * Keeps up to four temporary paths in lock-free atomic slots, so a signal handler or an exit hook
 * can unlink them.
 */
#include "tools/capture/TemporaryFiles.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace {

// A capture writes at most a video and one picture at a time.
constexpr int slotCount = 4;
std::atomic<const char*> slots[slotCount];
std::atomic<bool> exitHookInstalled{false};

void removeAtExit()
{
    temporaryFiles::removeAll();
}

} // namespace

namespace temporaryFiles {

bool track(const char* path)
{
    // The exchange lets only the first call register the exit hook.
    if (!exitHookInstalled.exchange(true))
        std::atexit(removeAtExit);
    for (std::atomic<const char*>& slot : slots) {
        const char* empty = nullptr;
        if (slot.compare_exchange_strong(empty, path))
            return true;
    }
    return false;
}

void forget(const char* path)
{
    for (std::atomic<const char*>& slot : slots) {
        const char* expected = path;
        // Pointers are compared, not text: only the very pointer given to track is cleared.
        slot.compare_exchange_strong(expected, nullptr);
    }
}

int removeAll()
{
    int removed = 0;
    for (std::atomic<const char*>& slot : slots) {
        // Taking each path out before unlinking it keeps the same file from being removed twice.
        const char* path = slot.exchange(nullptr);
        if (path != nullptr && unlink(path) == 0)
            ++removed;
    }
    return removed;
}

} // namespace temporaryFiles
