#pragma once

// Watches fopen and fclose while a test's call runs. The test executable is linked with
// -Wl,--wrap=fopen,fclose; only streams opened while watching are followed.
struct FileWatch {
    // Starts watching; with failClose every fclose closes the stream but reports failure.
    explicit FileWatch(bool failClose = false);
    ~FileWatch();

    int opened() const;    // streams opened while watching
    int stillOpen() const; // of those, not closed yet
    int badCloses() const; // fclose calls on a stream not open (closed twice, or never opened)
};
