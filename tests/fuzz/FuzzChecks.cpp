/*
 * Implements the checks the fuzz targets share: countBox stands in for the message box, checks
 * each box's caption, buttons and length, and counts it, and fuzzTakeBoxCount hands out that count
 * and resets it so each input starts from zero.
 */
#include "tests/fuzz/FuzzChecks.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "image/Image.h"
#include "image/ImageFileLoaders.h"
#include "process/ProcessHooks.h"

namespace {

int boxesShown = 0;

MessageBoxAnswer countBox(const char* text, const char* caption, MessageBoxButtons buttons, MessageBoxIcon)
{
    // Any box other than imageLoad's dump with the Ok button, or one longer than the limit, stops
    // the run.
    fuzzRequire(std::strcmp(caption, "DUMP imageLoad()") == 0, "message box caption");
    fuzzRequire(buttons == MessageBoxButtons::Ok, "message box buttons");
    fuzzRequire(std::strlen(text) <= static_cast<std::size_t>(imageLoadMessageLimit), "message length");
    ++boxesShown;
    return MessageBoxAnswer::Ok;
}

} // namespace

void fuzzInstallQuietBoxes()
{
    // Kept for the whole run: the fuzzer never returns to put it back.
    static ProcessHooksGuard guard;
    guard.hooks().messageBox = countBox;
}

int fuzzTakeBoxCount()
{
    const int count = boxesShown;
    boxesShown = 0;
    return count;
}

void fuzzReadStorage(const Image& image, std::size_t bytes)
{
    // volatile makes the compiler keep every load, so a read past the allocation reaches the
    // sanitizers.
    const auto* storage = reinterpret_cast<const volatile unsigned char*>(image.pixels);
    unsigned sum = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        sum += storage[i];
    (void)sum;
}

void fuzzRequire(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

int fuzzLowestFreeDescriptor()
{
    // dup returns the lowest free descriptor; it is closed again at once, and -1 comes back if dup
    // fails.
    const int probe = dup(0);
    if (probe >= 0)
        close(probe);
    return probe;
}
