#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A file written under a temporary name in the folder of its final name, and renamed to
// that name only once it is complete: a failed, stopped or killed write never replaces or
// removes what was there. Until then the temporary file is tracked (TemporaryFiles.h), so
// it goes with a cut-short program too.
class OutputFile {
public:
    explicit OutputFile(std::string finalPath);
    // Removes the temporary file unless it was committed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the temporary file, empty, with the permissions a new file gets; false with a
    // one-line reason.
    bool create(std::string& error);
    const std::string& temporaryPath() const { return temporary; }
    const std::string& path() const { return finalPath; }

    // Writes bytes at the end of the temporary file; false with the system's reason.
    bool append(const std::vector<std::uint8_t>& bytes, std::string& error);
    // Moves the complete file to its name. replace: an existing file there is replaced;
    // otherwise one that appeared meanwhile is kept and this fails. On failure the
    // temporary file is removed.
    bool commit(bool replace, std::string& error);
    // Removes the temporary file.
    void discard();

private:
    bool closeFile(bool sync, std::string& error);

    std::string finalPath;
    std::string temporary;
    int fd = -1;
    bool pending = false; // a temporary file exists
};

// Writes a whole file through a temporary one; false with a one-line reason (and then
// nothing new is left and what was at the path is untouched).
bool writeFileSafely(const std::string& path, const std::vector<std::uint8_t>& bytes, bool replace, std::string& error);
