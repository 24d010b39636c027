// The browser build plays the soundtrack module only: sampled streams need libsndfile,
// which it does not carry, so a stream never opens there (MusicPlayer::load returns 0).
#include "audio/StreamSource.h"

struct MemoryFile { }; // what a stream reads from; none here

std::unique_ptr<StreamSource> StreamSource::openFile(const char*, int)
{
    return nullptr;
}

std::unique_ptr<StreamSource> StreamSource::openMemory(const std::uint8_t*, std::size_t, int)
{
    return nullptr;
}

StreamSource::~StreamSource() = default;

std::size_t StreamSource::render(float*, std::size_t)
{
    return 0;
}

void StreamSource::rewind()
{
}
