#pragma once
#include <string>

// What a program run by a test left behind: a file's whole content ("" when it cannot be
// read), and how often a text occurs in it.
std::string readWholeFile(const std::string& path);
int occurrences(const std::string& text, const std::string& part);
