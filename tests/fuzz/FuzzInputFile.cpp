/*
 * Creates one memory file on the first call and keeps it, with its /proc/self/fd path, for the
 * whole run. Each call empties it and writes the input from offset 0, looping because pwrite may
 * write less than asked; an empty input leaves an empty file.
 */
#include "tests/fuzz/FuzzInputFile.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/FuzzChecks.h"

const char* fuzzInputFile(const std::uint8_t* data, std::size_t size)
{
    static int descriptor = -1;
    static char path[64];
    if (descriptor < 0) {
        descriptor = memfd_create("dawn-fuzz-input", 0);
        fuzzRequire(descriptor >= 0, "memfd_create");
        std::snprintf(path, sizeof path, "/proc/self/fd/%d", descriptor);
    }
    fuzzRequire(ftruncate(descriptor, 0) == 0, "ftruncate");
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = pwrite(descriptor, data + written, size - written, static_cast<off_t>(written));
        // A write of zero bytes or an error stops the run.
        fuzzRequire(n > 0, "pwrite");
        written += static_cast<std::size_t>(n);
    }
    return path;
}
