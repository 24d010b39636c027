#pragma once
#include <cstdint>
#include <memory>

class AudioOutput;
class MusicSource;

// Plays the soundtrack: one piece of music at a time, a tracker module or a sampled
// stream, from an embedded resource or from a file.
class MusicPlayer {
public:
    enum Mode : std::int32_t { Stream = 0, Module = 1 };

    MusicPlayer();
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Opens the default output device; without one the show stays silent.
    void init();
    // Loads new music from an embedded resource (a module loops forever) and returns its
    // handle, 0 when it could not be loaded. Mode 1 is a module, any other a stream.
    // Stops the output and frees the earlier music first. Music loads even without a
    // device; it then plays nowhere.
    std::uint32_t load(int resourceId, std::int32_t mode);
    // Loads new music from a file (played once).
    std::uint32_t load(const char* fileName, std::int32_t mode);
    // Starts the music of the kind `mode` names from its beginning; nothing when that
    // handle is 0.
    void play();
    // Silences all output at once.
    void stop();
    // Stops and closes the output device.
    void shutdown();

    std::int32_t sampleRate = 44100;
    std::int32_t mode = 0;
    std::uint32_t module = 0;
    std::uint32_t stream = 0;

private:
    void freeMusic();
    // The handle of newly installed music, 0 when it failed to load.
    std::uint32_t install(std::unique_ptr<MusicSource> music);

    std::unique_ptr<AudioOutput> output;
    std::uint32_t lastHandle = 0;
};
