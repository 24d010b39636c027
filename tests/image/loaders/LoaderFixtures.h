#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes first, const Bytes& second);

// A fresh directory under the system's temporary folder, removed with everything in it.
class FixtureDir {
public:
    FixtureDir();
    ~FixtureDir();
    FixtureDir(const FixtureDir&) = delete;
    FixtureDir& operator=(const FixtureDir&) = delete;

    std::string write(const std::string& name, const Bytes& bytes) const;
    std::string path(const std::string& name) const;

private:
    std::filesystem::path dir;
};

// A 128-byte version-5 RLE header, 8 bits per plane, with this window and plane count.
Bytes pcxHeader(int xMin, int yMin, int xMax, int yMax, int planes = 3);
// Run-length encodes values the way a PCX writer does: repeats (up to 63) and values of
// 0xC0 and above as runs, everything else as literals.
Bytes pcxEncode(const Bytes& values);

struct TgaHeaderFields {
    int width = 1;
    int height = 1;
    int depth = 32;
    int idLength = 0;
    int colourMapType = 0;
    int imageType = 2;
    int descriptor = 0x08;
};
// The 18-byte header; the image id, if any, is up to the caller.
Bytes tgaHeader(const TgaHeaderFields& fields);

// A loader message: format with its "%s" replaced by path.
std::string messageNaming(const std::string& format, const std::string& path);
