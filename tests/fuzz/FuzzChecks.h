#pragma once
#include <cstddef>

struct Image;

// What every fuzz target checks besides the sanitizers: a loader shows exactly one box
// (with its caption, at most the message limit long) when it fails and none when it
// succeeds, leaves no file open, and hands out storage that can be read to its end.

// Replaces the message box with a counter; call once from LLVMFuzzerInitialize.
void fuzzInstallQuietBoxes();
// Boxes shown since the last call.
int fuzzTakeBoxCount();
// Reads every byte of the storage, so that the sanitizers see a short allocation.
void fuzzReadStorage(const Image& image, std::size_t bytes);
// Stops the run with a finding when the condition does not hold.
void fuzzRequire(bool condition, const char* what);
// The lowest free file descriptor: a file left open by a load takes it, so it differs after.
int fuzzLowestFreeDescriptor();
