/*
 * Decodes sampled audio through libsndfile, from a named file or from embedded bytes read through
 * the memory callbacks. The audio passes through an SDL audio stream that converts the file's
 * channels and rate to stereo float at the output rate. attach records the file's format, builds
 * the converter and sizes one block buffer. render then decodes blocks into the converter until it
 * holds enough for the request or the file ends, and takes what is there. The file's end, or a
 * failed put, flushes the converter and sets decodedAll, which stops decoding until rewind or seek
 * clears the converter.
 */
#include "audio/StreamSource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Embedded bytes seen by libsndfile as a read-only file.
struct MemoryFile {
    // Not owned: the bytes must outlive the source.
    const std::uint8_t* data = nullptr;
    sf_count_t size = 0;
    // Kept within 0..size by memorySeek and advanced by memoryRead.
    sf_count_t position = 0;
};

namespace {

// SDL 2.26 keeps the resampler's last input back for good when it was handed in large
// puts, and its flush returns it only after small ones; a block stays under 1 KiB.
constexpr sf_count_t blockBytes = 1024;

MemoryFile& memoryOf(void* user)
{
    return *static_cast<MemoryFile*>(user);
}

sf_count_t memoryLength(void* user)
{
    return memoryOf(user).size;
}

sf_count_t memorySeek(sf_count_t offset, int whence, void* user)
{
    MemoryFile& memory = memoryOf(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR)
        base = memory.position;
    else if (whence == SEEK_END)
        base = memory.size;
    // Example: size 100, position 40 and SEEK_CUR with -50 target -10, so the call returns -1 and
    // the position stays 40.
    const sf_count_t target = base + offset;
    if (target < 0 || target > memory.size)
        return -1;
    memory.position = target;
    return memory.position;
}

sf_count_t memoryRead(void* destination, sf_count_t count, void* user)
{
    MemoryFile& memory = memoryOf(user);
    const sf_count_t available = std::max<sf_count_t>(0, memory.size - memory.position);
    // A count past the end is cut to what remains: size 100, position 90 and a count of 64 copy 10
    // bytes.
    const sf_count_t taken = std::clamp<sf_count_t>(count, 0, available);
    std::memcpy(destination, memory.data + memory.position, static_cast<std::size_t>(taken));
    memory.position += taken;
    return taken;
}

// The stream is opened read-only, so writes store nothing and report 0 bytes.
sf_count_t memoryWrite(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t memoryTell(void* user)
{
    return memoryOf(user).position;
}

} // namespace

StreamSource::~StreamSource()
{
    if (converter != nullptr)
        SDL_FreeAudioStream(converter);
    if (file != nullptr)
        sf_close(file);
}

std::unique_ptr<StreamSource> StreamSource::openFile(const char* fileName, int sampleRate)
{
    if (fileName == nullptr)
        return nullptr;
    SF_INFO info{};
    SNDFILE* opened = sf_open(fileName, SFM_READ, &info);
    if (opened == nullptr)
        return nullptr;
    std::unique_ptr<StreamSource> source(new StreamSource);
    if (!source->attach(opened, info, sampleRate))
        return nullptr;
    return source;
}

std::unique_ptr<StreamSource> StreamSource::openMemory(const std::uint8_t* data, std::size_t size, int sampleRate)
{
    if (data == nullptr || size == 0)
        return nullptr;
    std::unique_ptr<StreamSource> source(new StreamSource);
    // The MemoryFile lives on the heap so the user pointer given to libsndfile stays valid while
    // the source exists.
    source->memory = std::make_unique<MemoryFile>(MemoryFile{data, static_cast<sf_count_t>(size), 0});
    // Callbacks in the struct's order: length, seek, read, write, tell.
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    SF_INFO info{};
    SNDFILE* opened = sf_open_virtual(&io, SFM_READ, &info, source->memory.get());
    if (opened == nullptr)
        return nullptr;
    if (!source->attach(opened, info, sampleRate))
        return nullptr;
    return source;
}

bool StreamSource::attach(SNDFILE* opened, const SF_INFO& info, int sampleRate)
{
    // The file is stored before any check, so when attach fails the source's destructor closes it.
    file = opened;
    fileChannels = info.channels;
    fileRate = info.samplerate;
    fileFrames = info.frames;
    // A format with zero channels or zero rate cannot be converted, and zero channels would divide
    // by zero in the block sizing below.
    if (info.channels <= 0 || info.samplerate <= 0)
        return false;
    // SDL converts any rate and the usual channel layouts; anything else is refused here.
    converter = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(std::min(info.channels, 255)), info.samplerate,
                                   AUDIO_F32SYS, channels, sampleRate);
    if (converter == nullptr)
        return false;
    // Example: stereo gives 1024 / 8 = 128 frames (256 floats) and 6 channels give 42 frames; a
    // count large enough to give 0 is raised to 1.
    blockFrames = std::max<sf_count_t>(1, blockBytes / (fileChannels * static_cast<sf_count_t>(sizeof(float))));
    block.resize(static_cast<std::size_t>(blockFrames * fileChannels));
    return true;
}

bool StreamSource::decodeBlock()
{
    const sf_count_t got = sf_readf_float(file, block.data(), blockFrames);
    if (got <= 0) {
        SDL_AudioStreamFlush(converter);
        return false;
    }
    // The put takes bytes: 128 stereo frames are 128 × 2 × 4 = 1024.
    const int bytes = static_cast<int>(got * fileChannels * static_cast<sf_count_t>(sizeof(float)));
    if (SDL_AudioStreamPut(converter, block.data(), bytes) != 0) {
        SDL_AudioStreamFlush(converter);
        return false;
    }
    return true;
}

std::size_t StreamSource::render(float* frames, std::size_t frameCount)
{
    const int frameBytes = channels * static_cast<int>(sizeof(float));
    const int wanted = static_cast<int>(frameCount) * frameBytes;
    // Example: 1024 output frames need 8192 converted bytes. Once decodedAll is set, whatever
    // remains is taken, so fewer frames, down to 0, come back.
    while (!decodedAll && SDL_AudioStreamAvailable(converter) < wanted)
        decodedAll = !decodeBlock();
    const int got = SDL_AudioStreamGet(converter, frames, wanted);
    // The result comes back in bytes and is divided back into frames; an error result below 0
    // becomes 0 frames.
    return got > 0 ? static_cast<std::size_t>(got / frameBytes) : 0;
}

void StreamSource::rewind()
{
    sf_seek(file, 0, SEEK_SET);
    // Clearing drops audio converted from the old position, so none of it plays after the jump.
    SDL_AudioStreamClear(converter);
    decodedAll = false;
}

void StreamSource::seek(double seconds)
{
    // Example: 2.5 s at 48000 Hz goes to frame 120000; a time past the end goes to fileFrames and
    // a negative one to frame 0.
    const double frame = std::clamp(seconds * fileRate, 0.0, static_cast<double>(fileFrames));
    sf_seek(file, static_cast<sf_count_t>(frame), SEEK_SET);
    SDL_AudioStreamClear(converter);
    decodedAll = false;
}
