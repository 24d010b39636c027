#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A fresh temporary folder, removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (path / name).string(); }

    std::filesystem::path path;
};

struct ToneFile {
    int format = 0; // libsndfile major format | subtype
    int sampleRate = 44100;
    int channels = 2;
    double seconds = 0.5;
    double toneHz = 1500.0;
    float amplitude = 0.5f;
};

// Writes a sine tone, the same in every channel, with libsndfile.
void writeToneFile(const std::string& path, const ToneFile& tone);
void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> readBytes(const std::string& path);
