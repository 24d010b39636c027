// Writes a few small, valid pictures for each fuzz target to start from:
//   dawn_fuzz_seeds <dir>   creates <dir>/tga_data, <dir>/tga_file and <dir>/pcx_file.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Builds an uncompressed TGA: an 18-byte header with width and height stored low byte first, an
// image ID of idLength letters, the pixel bytes and, when footer is set, a footer.
static Bytes tga(int width, int height, int depth, int imageType = 2, int idLength = 0, bool footer = false)
{
    Bytes bytes(18, 0);
    bytes[0] = static_cast<std::uint8_t>(idLength);
    bytes[2] = static_cast<std::uint8_t>(imageType);
    bytes[12] = static_cast<std::uint8_t>(width);
    bytes[13] = static_cast<std::uint8_t>(width >> 8);
    bytes[14] = static_cast<std::uint8_t>(height);
    bytes[15] = static_cast<std::uint8_t>(height >> 8);
    bytes[16] = static_cast<std::uint8_t>(depth);
    bytes[17] = depth == 32 ? 0x08 : 0x00;
    for (int i = 0; i < idLength; ++i)
        bytes.push_back(static_cast<std::uint8_t>('a' + i));
    // Bytes per pixel round the depth up: 15 or 16 give 2, 24 gives 3, 32 gives 4 and 8 gives 1.
    const int pixelBytes = width * height * ((depth + 1) / 8);
    for (int i = 0; i < pixelBytes; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i * 37));
    if (footer) {
        bytes.insert(bytes.end(), 8, 0); // extension and developer offsets
        // 8 zero bytes, 17 signature bytes and a closing zero make the footer 26 bytes long.
        const std::string signature = "TRUEVISION-XFILE.";
        bytes.insert(bytes.end(), signature.begin(), signature.end());
        bytes.push_back(0);
    }
    return bytes;
}

// Builds a 128-byte PCX header with the extents stored as width - 1 and height - 1, low byte
// first, and appends data unchanged as the encoded picture.
static Bytes pcx(int width, int height, int planes, const Bytes& data)
{
    Bytes bytes(128, 0);
    bytes[0] = 0x0A;
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = 8;
    bytes[8] = static_cast<std::uint8_t>(width - 1);
    bytes[9] = static_cast<std::uint8_t>((width - 1) >> 8);
    bytes[10] = static_cast<std::uint8_t>(height - 1);
    bytes[11] = static_cast<std::uint8_t>((height - 1) >> 8);
    bytes[65] = static_cast<std::uint8_t>(planes);
    bytes[66] = static_cast<std::uint8_t>(width);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

// Creates the directory as needed and overwrites any file of that name.
static void write(const std::filesystem::path& dir, const std::string& name, const Bytes& bytes)
{
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed directory>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // The five TGA seeds vary the depth, use image type 3 once, carry an image ID once and the
    // footer once; each goes to both TGA directories under the same name.
    const Bytes tgaSeeds[] = {tga(4, 3, 32, 2, 0, true), tga(3, 2, 24), tga(5, 2, 8, 3), tga(2, 2, 16),
                              tga(2, 1, 24, 2, 4)};
    int n = 0;
    for (const Bytes& seed : tgaSeeds) {
        const std::string name = "seed" + std::to_string(n++) + ".tga";
        write(root / "tga_data", name, seed);
        write(root / "tga_file", name, seed);
    }
    Bytes literals;
    // 36 bytes cover 4 x 3 pixels in 3 planes; the largest, 175, stays below 0xC0, so under PCX
    // run-length coding every byte is a literal.
    for (int i = 0; i < 36; ++i)
        literals.push_back(static_cast<std::uint8_t>(i * 5));
    write(root / "pcx_file", "literals.pcx", pcx(4, 3, 3, literals));
    write(root / "pcx_file", "runs.pcx", pcx(4, 2, 3, {0x05, 0xC3, 0x7F, 0xC0, 0xFF, 0x21, 0xC1, 0xC8}));
    write(root / "pcx_file", "palette.pcx", pcx(2, 2, 1, Bytes(4, 7)));
    return 0;
}
