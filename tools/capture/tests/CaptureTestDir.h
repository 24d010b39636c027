/*
 * A test helper that makes a unique folder under the temp directory with mkdtemp and deletes it,
 * with its contents, on destruction. It cannot be copied, so only one object ever removes the
 * folder.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh directory for one test's files, removed with everything in it afterwards.
class CaptureTestDir {
public:
    CaptureTestDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "dawncapture-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place. If it fails, path stays empty.
        if (mkdtemp(pattern.data()) != nullptr)
            path = pattern;
    }
    ~CaptureTestDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    CaptureTestDir(const CaptureTestDir&) = delete;
    CaptureTestDir& operator=(const CaptureTestDir&) = delete;

    std::string operator/(const std::string& name) const { return path + "/" + name; }
    bool isEmpty() const { return std::filesystem::is_empty(path); }

    std::string path;
};
