#pragma once
// Turns a parsed song into a module: synthesises every instrument and assembles every pattern.

#include "SongDocument.h"
#include "XmModule.h"

namespace songgen {

// Throws std::runtime_error on names that do not resolve or values out of range.
XmModule buildModule(const SongDocument& doc);

} // namespace songgen
