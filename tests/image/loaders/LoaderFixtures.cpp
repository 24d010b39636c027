/*
 * Builds test inputs for the image loaders: a temporary directory that writes named files and
 * removes itself, PCX and TGA headers with little-endian fields at fixed offsets, a PCX run-length
 * encoder, and the expected text of a loader message. Byte vectors are joined with operator+.
 */
#include "tests/image/loaders/LoaderFixtures.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

Bytes operator+(Bytes first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

FixtureDir::FixtureDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "dawn-loaders-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs the string's own writable buffer.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a fixture directory");
    dir = pattern;
}

FixtureDir::~FixtureDir()
{
    // The error_code form keeps the destructor from throwing if removal fails.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

std::string FixtureDir::write(const std::string& name, const Bytes& bytes) const
{
    const std::string file = path(name);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Checked after writing, so a failed open or write throws instead of leaving a short fixture.
    if (!out)
        throw std::runtime_error("cannot write " + file);
    return file;
}

std::string FixtureDir::path(const std::string& name) const
{
    return (dir / name).string();
}

static void putLittle16(Bytes& bytes, std::size_t offset, int value)
{
    bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

Bytes pcxHeader(int xMin, int yMin, int xMax, int yMax, int planes)
{
    Bytes header(128, 0);
    header[0] = 0x0A; // manufacturer
    header[1] = 5;    // version
    header[2] = 1;    // run-length encoding
    header[3] = 8;    // bits per plane
    putLittle16(header, 4, xMin);
    putLittle16(header, 6, yMin);
    putLittle16(header, 8, xMax);
    putLittle16(header, 10, yMax);
    header[65] = static_cast<std::uint8_t>(planes);
    // A window from 0 to 3 gives 4 bytes per line.
    putLittle16(header, 66, xMax - xMin + 1); // bytes per plane line
    return header;
}

Bytes pcxEncode(const Bytes& values)
{
    Bytes data;
    for (std::size_t i = 0; i < values.size();) {
        std::size_t run = 1;
        // 63 is the largest count the six low bits of a 0xC0 | count byte hold.
        while (i + run < values.size() && run < 63 && values[i + run] == values[i])
            ++run;
        // A lone value of 0xC0 or more would read as a count byte, so it goes as a run of one: {5,
        // 5, 5, 0xC8, 7} encodes to C3 05, C1 C8, 07.
        if (run > 1 || values[i] >= 0xC0)
            data.push_back(static_cast<std::uint8_t>(0xC0 | run));
        data.push_back(values[i]);
        i += run;
    }
    return data;
}

Bytes tgaHeader(const TgaHeaderFields& fields)
{
    Bytes header(18, 0);
    header[0] = static_cast<std::uint8_t>(fields.idLength);
    header[1] = static_cast<std::uint8_t>(fields.colourMapType);
    header[2] = static_cast<std::uint8_t>(fields.imageType);
    putLittle16(header, 12, fields.width);
    putLittle16(header, 14, fields.height);
    header[16] = static_cast<std::uint8_t>(fields.depth);
    header[17] = static_cast<std::uint8_t>(fields.descriptor);
    return header;
}

std::string messageNaming(const std::string& format, const std::string& path)
{
    std::string message = format;
    // Only the first %s is replaced; a format without one comes back unchanged.
    const std::size_t at = message.find("%s");
    if (at != std::string::npos)
        message.replace(at, 2, path);
    return message;
}
