#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "audio/MusicSource.h"

struct openmpt_module;

// A tracker module rendered by libopenmpt. Its messages are kept rather than printed, so
// that a bad module never writes to the console.
class ModuleSource final : public MusicSource {
public:
    enum class Ending { Stop, Loop };

    // Null when the bytes are not a module libopenmpt can play. The bytes may be freed
    // once this returns.
    static std::unique_ptr<ModuleSource> open(const void* data, std::size_t size, int sampleRate, Ending ending);
    ~ModuleSource() override;

    std::size_t render(float* frames, std::size_t frameCount) override;
    void rewind() override;
    void seek(double seconds) override;

    // Length of one pass through the song.
    double durationSeconds() const;
    const std::vector<std::string>& messages() const { return log; }

private:
    ModuleSource(int sampleRate, Ending ending);
    static void keepMessage(const char* message, void* self);

    openmpt_module* module = nullptr;
    int sampleRate;
    Ending ending;
    std::vector<std::string> log;
};
