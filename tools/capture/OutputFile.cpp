#include "tools/capture/OutputFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "tools/capture/TemporaryFiles.h"

namespace {

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string systemReason(int error)
{
    return std::strerror(error);
}

// The mode a file created with open(..., 0666) would get.
mode_t newFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

OutputFile::OutputFile(std::string finalPath)
    : finalPath(std::move(finalPath))
{
}

OutputFile::~OutputFile()
{
    discard();
}

bool OutputFile::create(std::string& error)
{
    // A short name of our own, so that a final name at the file system's length limit
    // still has a temporary one; the dot keeps it out of plain listings.
    temporary = folderOf(finalPath) + "/.dawncapture-XXXXXX";
    // A stop signal between making the file and tracking it would leave it behind.
    sigset_t stops;
    sigset_t previous;
    sigemptyset(&stops);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&stops, signal);
    pthread_sigmask(SIG_BLOCK, &stops, &previous);
    fd = mkstemp(temporary.data());
    const int makeError = errno;
    if (fd >= 0) {
        pending = true;
        temporaryFiles::track(temporary.c_str());
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (fd < 0) {
        error = "cannot write into '" + folderOf(finalPath) + "': " + systemReason(makeError);
        temporary.clear();
        return false;
    }
    fchmod(fd, newFileMode());
    return true;
}

bool OutputFile::append(const std::vector<std::uint8_t>& bytes, std::string& error)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error = "cannot write '" + finalPath + "': " + systemReason(written < 0 ? errno : ENOSPC);
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool OutputFile::closeFile(bool sync, std::string& error)
{
    if (fd < 0)
        return true;
    const bool synced = !sync || fsync(fd) == 0 || errno == EINVAL;
    const int syncError = errno;
    const bool closed = close(fd) == 0;
    const int closeError = errno;
    fd = -1;
    if (!synced || !closed) {
        error = "cannot write '" + finalPath + "': " + systemReason(!synced ? syncError : closeError);
        return false;
    }
    return true;
}

bool OutputFile::commit(bool replace, std::string& error)
{
    // A file about to be replaced is only let go once its successor is on the disk.
    struct stat existing { };
    const bool replacing = replace && stat(finalPath.c_str(), &existing) == 0;
    if (!closeFile(replacing, error)) {
        discard();
        return false;
    }
    int result = replace ? std::rename(temporary.c_str(), finalPath.c_str())
                         : renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, finalPath.c_str(), RENAME_NOREPLACE);
    if (result != 0 && !replace && errno == EINVAL) {
        // A file system without the no-replace rename: a hard link fails on an existing name too.
        result = link(temporary.c_str(), finalPath.c_str());
        if (result == 0)
            unlink(temporary.c_str());
    }
    if (result != 0) {
        error = errno == EEXIST
                    ? "'" + finalPath + "' appeared while the capture ran; it was kept (give --overwrite to replace it)"
                    : "cannot name the file '" + finalPath + "': " + systemReason(errno);
        discard();
        return false;
    }
    pending = false;
    temporaryFiles::forget(temporary.c_str());
    return true;
}

void OutputFile::discard()
{
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
    if (!pending)
        return;
    unlink(temporary.c_str());
    temporaryFiles::forget(temporary.c_str());
    pending = false;
}

bool writeFileSafely(const std::string& path, const std::vector<std::uint8_t>& bytes, bool replace, std::string& error)
{
    OutputFile file(path);
    return file.create(error) && file.append(bytes, error) && file.commit(replace, error);
}
