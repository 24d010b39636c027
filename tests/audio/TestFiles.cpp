/*
 * Makes inputs for the audio tests: a fresh temporary folder that is deleted with its contents on
 * destruction, sine tone files written with libsndfile, and raw bytes written to and read from
 * files.
 */
#include "tests/audio/TestFiles.h"

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "dawn-audio-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so the string's own buffer is passed and
    // afterwards holds the created folder's name.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path, ignored);
}

void writeToneFile(const std::string& path, const ToneFile& tone)
{
    SF_INFO info{};
    info.samplerate = tone.sampleRate;
    info.channels = tone.channels;
    info.format = tone.format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // With a null handle, sf_strerror reports why the open failed.
    if (file == nullptr)
        throw std::runtime_error(std::string("cannot write ") + path + ": " + sf_strerror(nullptr));
    // Truncates to whole frames: 0.5 s at 22050 Hz gives 11025.
    const auto frames = static_cast<sf_count_t>(tone.seconds * tone.sampleRate);
    std::vector<float> samples(static_cast<std::size_t>(frames * tone.channels));
    for (sf_count_t i = 0; i < frames; ++i) {
        // The phase depends only on the frame, so every channel gets the same sample.
        const double phase = 2.0 * std::numbers::pi * tone.toneHz * static_cast<double>(i) / tone.sampleRate;
        for (int c = 0; c < tone.channels; ++c)
            samples[static_cast<std::size_t>(i * tone.channels + c)] =
                tone.amplitude * static_cast<float>(std::sin(phase));
    }
    // sf_writef_float counts frames, not individual samples.
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file; a file that cannot be opened gives an empty vector.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
