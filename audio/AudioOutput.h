#pragma once
#include <SDL_audio.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "audio/MusicSource.h"

// The default output device (stereo float) and the music it plays.
//
// The device's callback runs on SDL's audio thread and renders from `source` alone. SDL
// holds the device lock while the callback runs, and the main thread touches `source`
// only while it holds that lock too, so the two threads never meet on it. Between
// start() and stop() the main thread only reads how far the device has got, and moves the
// music when the show's clock has run away from it (seek).
class AudioOutput {
public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the device, paused. False when there is no usable device; everything else
    // still works and stays silent.
    bool open(int sampleRate);
    bool isOpen() const { return device != 0; }

    // Pauses output and replaces the music; the previous music is freed here.
    void setSource(std::unique_ptr<MusicSource> music);
    // Plays the music from its beginning.
    void start();
    // Pauses output: the callback is not called again until start().
    void stop();
    // Frames handed to the device since start() (moved by seek); 0 before the first start.
    std::int64_t framesPlayed() const { return played.load(std::memory_order_relaxed); }
    // Moves the music to this frame from its beginning; what plays next comes from there.
    void seek(std::int64_t frame);
    // Output frames per second; 0 while closed.
    int rate() const { return sampleRate; }
    // Stops and closes the device; the music stays loaded.
    void close();

private:
    static void SDLCALL fill(void* self, Uint8* stream, int length);
    void lock();
    void unlock();

    SDL_AudioDeviceID device = 0;
    int sampleRate = 0;
    std::unique_ptr<MusicSource> source;
    // Written by the callback (and by seek under the device lock), read without the lock.
    std::atomic<std::int64_t> played{0};
};
