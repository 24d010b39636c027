/*
 * Counts, and can fail, the C allocator's calls while an AllocationWatch exists: the --wrap
 * wrappers read static state that the constructor resets and the destructor switches off. Watched
 * malloc and calloc share one call counter, so the failing index spans both, and the blocks they
 * return stay listed until freed.
 */
#include "tests/image/AllocationWatch.h"

#include <cstddef>

extern "C" void* __real_malloc(std::size_t size);
extern "C" void* __real_calloc(std::size_t count, std::size_t size);
extern "C" void __real_free(void* block);

// Plain arrays: the wrappers must not allocate themselves.
static bool watching = false;
static int failAt = -1;
static int allocationCalls = 0;
static void* liveBlocks[64];
static int liveCount = 0;

static void* recordAllocation(void* block)
{
    // Beyond 64 listed blocks, further ones go unlisted.
    if (block != nullptr && liveCount < 64)
        liveBlocks[liveCount++] = block;
    return block;
}

static bool failThisAllocation()
{
    // Failed calls count too; -1 never equals a count that starts at 0.
    return allocationCalls++ == failAt;
}

extern "C" void* __wrap_malloc(std::size_t size)
{
    if (!watching)
        return __real_malloc(size);
    if (failThisAllocation())
        return nullptr;
    return recordAllocation(__real_malloc(size));
}

extern "C" void* __wrap_calloc(std::size_t count, std::size_t size)
{
    if (!watching)
        return __real_calloc(count, size);
    if (failThisAllocation())
        return nullptr;
    return recordAllocation(__real_calloc(count, size));
}

extern "C" void __wrap_free(void* block)
{
    // Runs even when not watching; a block not in the list is simply freed.
    for (int i = 0; i < liveCount; ++i) {
        if (liveBlocks[i] == block) {
            liveBlocks[i] = liveBlocks[--liveCount];
            break;
        }
    }
    __real_free(block);
}

AllocationWatch::AllocationWatch(int failingAllocation)
{
    failAt = failingAllocation;
    allocationCalls = 0;
    liveCount = 0;
    watching = true;
}

AllocationWatch::~AllocationWatch()
{
    watching = false;
}

int AllocationWatch::allocations() const
{
    return allocationCalls;
}

int AllocationWatch::live() const
{
    return liveCount;
}
