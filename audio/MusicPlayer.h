#pragma once
#include <cstdint>
#include <memory>

class AudioOutput;
class MusicSource;

// Plays the soundtrack: one piece of music at a time, a tracker module or a sampled
// stream, from an embedded resource or from a file. Needs no GL context; call it from the
// show's thread only (the output device mixes on a thread of its own).
class MusicPlayer {
public:
    // The stream mode and loading from a file are part of the engine's interface, kept on
    // purpose: the show plays its embedded module only.
    enum Mode : std::int32_t { Stream = 0, Module = 1 };

    // Opens nothing: init opens the device.
    MusicPlayer();
    // shutdown, then frees the music.
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Opens the default output device at sampleRate; without one the show stays silent.
    void init();
    // Loads new music from an embedded resource (a module loops forever) and returns its
    // handle, 0 when it could not be loaded (unknown id, bytes that do not decode). Mode 1
    // is a module, any other a stream. Stops the output and frees the earlier music first.
    // Music loads even without a device; it then plays nowhere. The resource's bytes are
    // embedded and outlive the player.
    std::uint32_t load(int resourceId, std::int32_t mode);
    // Loads new music from a file (played once, then silence); null or an unreadable file
    // gives 0. The file is read before the call returns (a module) or kept open while the
    // stream plays.
    std::uint32_t load(const char* fileName, std::int32_t mode);
    // Starts the music of the kind `mode` names from its beginning; nothing when that
    // handle is 0 or there is no device.
    void play();
    // Silences all output at once; the music stays loaded.
    void stop();
    // Keeps the music with the show's clock, given the milliseconds since play() by that
    // clock. When the clock is more than maxLagMs ahead of what the device has played (the
    // process was stopped, the machine suspended, a debugger held it), the music moves to the
    // clock's time. Nothing happens without a device or music, or after stop().
    void followClock(std::int32_t clockMs);
    // Milliseconds of music the device has played since play() (moved by followClock);
    // -1 when nothing plays.
    std::int64_t positionMs() const;

    static constexpr std::int32_t maxLagMs = 250;
    // Stops and closes the output device; the music stays loaded. Safe to call twice.
    void shutdown();

    std::int32_t sampleRate = 44100; // frames per second; set before init and load
    std::int32_t mode = 0;           // the mode of the last load
    std::uint32_t module = 0;        // handle of the loaded module; 0 when none
    std::uint32_t stream = 0;        // handle of the loaded stream; 0 when none
    int resyncs = 0;                 // times followClock moved the music

private:
    void freeMusic();
    // The handle of newly installed music, 0 when it failed to load.
    std::uint32_t install(std::unique_ptr<MusicSource> music);

    std::unique_ptr<AudioOutput> output;
    std::uint32_t lastHandle = 0;
    bool playing = false; // between a play() that started the device and stop()
};
