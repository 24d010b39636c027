/*
 * Reads a file whole in 4 KB chunks, giving an empty string when it cannot be opened, and counts
 * how often a text occurs.
 */
#include "tests/support/ProgramOutput.h"

#include <cstdio>

std::string readWholeFile(const std::string& path)
{
    std::string text;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}

int occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    // Each search restarts one past the previous match, so overlapping matches count: "aa" occurs
    // twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
