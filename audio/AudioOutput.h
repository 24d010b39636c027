#pragma once
#include <SDL_audio.h>

#include <memory>

#include "audio/MusicSource.h"

// The default output device (stereo float) and the music it plays.
//
// The device's callback runs on SDL's audio thread and renders from `source` alone. SDL
// holds the device lock while the callback runs, and the main thread touches `source`
// only while it holds that lock too, so the two threads never meet on it. Between
// start() and stop() the main thread makes no call here at all.
class AudioOutput {
public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the device, paused. False when there is no usable device; everything else
    // still works and stays silent.
    bool open(int sampleRate);

    // Pauses output and replaces the music; the previous music is freed here.
    void setSource(std::unique_ptr<MusicSource> music);
    // Plays the music from its beginning.
    void start();
    // Pauses output: the callback is not called again until start().
    void stop();
    // Stops and closes the device; the music stays loaded.
    void close();

private:
    static void SDLCALL fill(void* self, Uint8* stream, int length);
    void lock();
    void unlock();

    SDL_AudioDeviceID device = 0;
    std::unique_ptr<MusicSource> source;
};
