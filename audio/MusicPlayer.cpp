/*
 * Keeps one piece of music at a time in an AudioOutput and names it by a handle. Each load records
 * the mode, frees the earlier music and installs a ModuleSource or StreamSource. install returns a
 * fresh nonzero handle, or 0 when the source failed to open, and that value is stored in module or
 * stream by mode. play starts the output only when the current mode's handle is set and a device
 * is open. The playing flag then gates positionMs and followClock, which compare frames played
 * against the show's clock.
 */
#include "audio/MusicPlayer.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "audio/AudioOutput.h"
#include "audio/ModuleSource.h"
#include "audio/StreamSource.h"
#include "resources/ResourceTable.h"

namespace {

std::vector<char> readWholeFile(const char* fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        return {};
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

MusicPlayer::MusicPlayer()
    : output(std::make_unique<AudioOutput>())
{
}

MusicPlayer::~MusicPlayer()
{
    shutdown();
}

void MusicPlayer::init()
{
    // Said once per run: the show plays on, silent.
    static bool told = false;
    // The static flag prints the message at most once per process, even if init runs again.
    if (!output->open(sampleRate) && !told) {
        told = true;
        std::fputs("no audio device: playing without sound\n", stderr);
    }
}

void MusicPlayer::freeMusic()
{
    if (module == 0 && stream == 0)
        return;
    // Swapping in null stops the output and frees the old source, so both handles must be cleared
    // with it.
    output->setSource(nullptr);
    module = 0;
    stream = 0;
}

std::uint32_t MusicPlayer::install(std::unique_ptr<MusicSource> music)
{
    if (music == nullptr)
        return 0;
    output->setSource(std::move(music));
    // Handles wrap past the largest uint32 and skip 0, so 0 only ever means a failed load.
    if (++lastHandle == 0)
        ++lastHandle;
    return lastHandle;
}

std::uint32_t MusicPlayer::load(int resourceId, std::int32_t newMode)
{
    mode = newMode;
    playing = false; // the output stops for the new music
    freeMusic();
    const ResourceBytes bytes = findResource(resourceId);
    if (mode == Module)
        return module = install(ModuleSource::open(bytes.data, bytes.size, sampleRate, ModuleSource::Ending::Loop));
    return stream = install(StreamSource::openMemory(bytes.data, bytes.size, sampleRate));
}

std::uint32_t MusicPlayer::load(const char* fileName, std::int32_t newMode)
{
    mode = newMode;
    playing = false; // the output stops for the new music
    freeMusic();
    if (mode == Module) {
        // A null name or an unreadable file gives an empty buffer, which ModuleSource::open turns
        // into null and so handle 0.
        const std::vector<char> bytes = fileName != nullptr ? readWholeFile(fileName) : std::vector<char>{};
        return module = install(ModuleSource::open(bytes.data(), bytes.size(), sampleRate, ModuleSource::Ending::Stop));
    }
    return stream = install(StreamSource::openFile(fileName, sampleRate));
}

void MusicPlayer::play()
{
    if ((mode == Module ? module : stream) != 0 && output->isOpen()) {
        output->start();
        playing = true;
    }
}

void MusicPlayer::stop()
{
    output->stop();
    playing = false;
}

std::int64_t MusicPlayer::positionMs() const
{
    if (!playing)
        return -1;
    // Example: 88200 frames at 44100 Hz gives 2000 ms. The rate is nonzero here because playing is
    // set only while a device is open.
    return output->framesPlayed() * 1000 / output->rate();
}

void MusicPlayer::followClock(std::int32_t clockMs)
{
    // Example: clock 5000 ms and position 4700 ms lag by 300 > 250, so the music moves to frame
    // 220500. Music ahead of the clock is never moved.
    if (!playing || clockMs - positionMs() <= maxLagMs)
        return;
    // Widening before the multiply matters: 60000 ms × 44100 already exceeds the int32 range.
    output->seek(static_cast<std::int64_t>(clockMs) * output->rate() / 1000);
    ++resyncs;
}

void MusicPlayer::shutdown()
{
    stop();
    output->close();
}
