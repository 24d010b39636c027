#include "audio/AudioOutput.h"

#include <SDL.h>

#include <cstring>

#include "process/QuietStderr.h"

namespace {

constexpr Uint16 bufferFrames = 1024; // about 23 ms at 44.1 kHz

} // namespace

AudioOutput::~AudioOutput()
{
    close();
}

bool AudioOutput::open(int sampleRate)
{
    if (device != 0)
        return true;
    // A page of sound-library lines on a machine without a sound card tells a viewer less
    // than the one line the player prints; a driver picked by name says all it has to say.
    const QuietStderr quiet(SDL_getenv("SDL_AUDIODRIVER") == nullptr);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = MusicSource::channels;
    wanted.samples = bufferFrames;
    wanted.callback = fill;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware takes.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    this->sampleRate = sampleRate;
    return true;
}

void AudioOutput::close()
{
    if (device == 0)
        return;
    SDL_CloseAudioDevice(device); // waits for the audio thread to finish
    device = 0;
    sampleRate = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::lock()
{
    if (device != 0)
        SDL_LockAudioDevice(device);
}

void AudioOutput::unlock()
{
    if (device != 0)
        SDL_UnlockAudioDevice(device);
}

void AudioOutput::setSource(std::unique_ptr<MusicSource> music)
{
    stop();
    lock();
    source.swap(music);
    unlock();
    // The previous music, now in `music`, is freed here, outside the lock.
}

void AudioOutput::start()
{
    if (device == 0)
        return;
    lock();
    if (source != nullptr)
        source->rewind();
    played = 0;
    unlock();
    SDL_PauseAudioDevice(device, 0);
}

void AudioOutput::seek(std::int64_t frame)
{
    if (device == 0)
        return;
    lock();
    if (source != nullptr)
        source->seek(static_cast<double>(frame) / sampleRate);
    played = frame;
    unlock();
}

void AudioOutput::stop()
{
    // Pausing takes the device lock, so no callback is running once it returns.
    if (device != 0)
        SDL_PauseAudioDevice(device, 1);
}

void SDLCALL AudioOutput::fill(void* self, Uint8* stream, int length)
{
    AudioOutput& output = *static_cast<AudioOutput*>(self);
    float* frames = reinterpret_cast<float*>(stream);
    const std::size_t frameCount = static_cast<std::size_t>(length) / (MusicSource::channels * sizeof(float));
    std::size_t rendered = 0;
    if (output.source != nullptr)
        rendered = output.source->render(frames, frameCount);
    std::memset(frames + rendered * MusicSource::channels, 0,
                (frameCount - rendered) * MusicSource::channels * sizeof(float));
    output.played.fetch_add(static_cast<std::int64_t>(frameCount), std::memory_order_relaxed);
}
