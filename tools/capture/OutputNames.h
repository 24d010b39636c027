#pragma once
#include <cstdint>
#include <string>
#include <vector>

// PREFIX-MS.EXTENSION: the picture of show time MS, zero-padded to five digits, whatever
// the prefix's length.
std::string pictureName(const std::string& prefix, std::int32_t showTimeMs, const std::string& extension);

// Checks, before anything is drawn, that every output can be written under its name: the
// name fits the file system's limit in its folder, and no file is there yet unless
// replace is given (a folder is never replaced). False with a one-line reason.
bool checkOutputPaths(const std::vector<std::string>& paths, bool replace, std::string& error);
