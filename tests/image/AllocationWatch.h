#pragma once
#include <cstddef>

// Watches the C allocator while a test's call runs. The test executable is linked with
// -Wl,--wrap=malloc,calloc,free, so every allocation made by the code under test passes
// through here. Only blocks allocated while watching are followed.
struct AllocationWatch {
    // Starts watching; the allocation with this index (0 = the first) fails, -1 = none fails.
    explicit AllocationWatch(int failingAllocation = -1);
    ~AllocationWatch();

    int allocations() const; // allocation calls seen, failed ones included
    int live() const;        // blocks allocated while watching and not yet freed
};
