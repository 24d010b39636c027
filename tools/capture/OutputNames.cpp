/*
 * Builds picture file names and checks every output path before a capture writes anything. Each
 * name must fit its folder's length limit, a folder at a path is refused, and existing files are
 * refused unless replacing is allowed.
 */
#include "tools/capture/OutputNames.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace {

// The last path component and its folder.
void splitPath(const std::string& path, std::string& folder, std::string& name)
{
    const std::size_t slash = path.find_last_of('/');
    // 'clip.mp4' gives folder '.' and name 'clip.mp4'; '/clip.mp4' gives '/' and 'clip.mp4'.
    folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

long longestName(const std::string& folder)
{
    const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 when it fails or has no limit, and the code falls back to NAME_MAX then.
    return limit > 0 ? limit : NAME_MAX;
}

// A name cut to a readable length for a message.
std::string shortened(const std::string& name)
{
    constexpr std::size_t shown = 40;
    // Longer names keep their first and last 20 bytes around '...'.
    return name.size() <= shown ? name : name.substr(0, shown / 2) + "..." + name.substr(name.size() - shown / 2);
}

} // namespace

std::string pictureName(const std::string& prefix, std::int32_t showTimeMs, const std::string& extension)
{
    std::string digits = std::to_string(showTimeMs);
    // Show time 1234 becomes '01234'; 123456 keeps all six digits.
    if (digits.size() < 5)
        digits.insert(0, 5 - digits.size(), '0');
    return prefix + "-" + digits + "." + extension;
}

bool checkOutputPaths(const std::vector<std::string>& paths, bool replace, std::string& error)
{
    std::string folder;
    std::string name;
    std::string checkedFolder;
    long limit = NAME_MAX;
    std::size_t existing = 0;
    std::string firstExisting;
    for (const std::string& path : paths) {
        splitPath(path, folder, name);
        // The limit is asked for again only when the folder differs from the previous path's, so
        // paths grouped by folder cost one query.
        if (folder != checkedFolder) {
            limit = longestName(folder);
            checkedFolder = folder;
        }
        if (name.size() > static_cast<std::size_t>(limit)) {
            error = "the name '" + shortened(name) + "' has " + std::to_string(name.size()) +
                    " bytes; the file system takes at most " + std::to_string(limit) +
                    " (shorten --prefix or the name)";
            return false;
        }
        struct stat status { };
        // lstat looks at a symbolic link itself; a path it cannot stat counts as free to write.
        if (lstat(path.c_str(), &status) != 0)
            continue;
        if (S_ISDIR(status.st_mode)) {
            error = "'" + path + "' is a folder, not a file to write";
            return false;
        }
        if (existing++ == 0)
            firstExisting = path;
    }
    // Every path is checked first, so the message counts all existing files, not just the first.
    if (existing > 0 && !replace) {
        error = "'" + firstExisting + "' exists" +
                (existing > 1 ? " (and " + std::to_string(existing - 1) + " more of the files to write)" : "") +
                ": give --overwrite (-y) to replace it";
        return false;
    }
    return true;
}
