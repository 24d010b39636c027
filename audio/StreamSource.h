#pragma once
#include <SDL_audio.h>
#include <sndfile.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/MusicSource.h"

struct MemoryFile;

// A sampled stream (WAV, FLAC, Ogg Vorbis, ...) decoded by libsndfile and converted to the
// output's rate and stereo by an SDL audio stream. Plays once.
class StreamSource final : public MusicSource {
public:
    // Null when the file cannot be opened or decoded.
    static std::unique_ptr<StreamSource> openFile(const char* fileName, int sampleRate);
    // The bytes must outlive the source (embedded resources live as long as the process).
    static std::unique_ptr<StreamSource> openMemory(const std::uint8_t* data, std::size_t size, int sampleRate);
    ~StreamSource() override;

    std::size_t render(float* frames, std::size_t frameCount) override;
    void rewind() override;
    void seek(double seconds) override;

private:
    StreamSource() = default;
    bool attach(SNDFILE* opened, const SF_INFO& info, int sampleRate);
    // Decodes one more block into the converter; false at the end of the file.
    bool decodeBlock();

    SNDFILE* file = nullptr;
    SDL_AudioStream* converter = nullptr;
    int fileChannels = 0;
    int fileRate = 0;
    sf_count_t fileFrames = 0;
    sf_count_t blockFrames = 0;
    bool decodedAll = false;
    std::vector<float> block;
    std::unique_ptr<MemoryFile> memory;
};
