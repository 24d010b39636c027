#include "tests/image/loaders/FileWatch.h"

#include <cstdio>

extern "C" std::FILE* __real_fopen(const char* path, const char* mode);
extern "C" int __real_fclose(std::FILE* file);

// Plain arrays: the wrappers must not allocate themselves.
static bool watching = false;
static bool failingCloses = false;
static int openedCount = 0;
static int badCloseCount = 0;
static std::FILE* openFiles[16];
static int openCount = 0;

extern "C" std::FILE* __wrap_fopen(const char* path, const char* mode)
{
    std::FILE* file = __real_fopen(path, mode);
    if (watching && file != nullptr) {
        ++openedCount;
        if (openCount < 16)
            openFiles[openCount++] = file;
    }
    return file;
}

extern "C" int __wrap_fclose(std::FILE* file)
{
    if (watching) {
        bool known = false;
        for (int i = 0; i < openCount; ++i) {
            if (openFiles[i] == file) {
                openFiles[i] = openFiles[--openCount];
                known = true;
                break;
            }
        }
        if (!known) {
            // Closing it again would be undefined; count it and leave it alone.
            ++badCloseCount;
            return EOF;
        }
    }
    const int result = __real_fclose(file);
    return watching && failingCloses ? EOF : result;
}

FileWatch::FileWatch(bool failClose)
{
    failingCloses = failClose;
    openedCount = 0;
    badCloseCount = 0;
    openCount = 0;
    watching = true;
}

FileWatch::~FileWatch()
{
    watching = false;
    // A stream the code under test left open must not outlive the test.
    for (int i = 0; i < openCount; ++i)
        __real_fclose(openFiles[i]);
    openCount = 0;
}

int FileWatch::opened() const
{
    return openedCount;
}

int FileWatch::stillOpen() const
{
    return openCount;
}

int FileWatch::badCloses() const
{
    return badCloseCount;
}
