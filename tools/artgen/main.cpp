// artgen: renders the show's pictures.
//   artgen --out-dir DIR [--only ID ...]   write DIR/<id>.tga
//   artgen --icon-dir DIR                  write DIR/hicolor/<n>x<n>/apps/dawnsequence.png
//   artgen --contact-sheet FILE.ppm        overview of every picture
//   artgen --font-sample FILE.ppm          the bitmap font as the overlay draws it
//   artgen --sky-preview FILE.ppm          the sky spheres as the viewer sees them
//   artgen --tunnel-preview FILE.ppm       views down the tunnel
#include "ContactSheet.h"
#include "PictureCatalogue.h"
#include "Pictures.h"
#include "PngWriter.h"
#include "ScenePreview.h"
#include "TgaWriter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#ifndef ARTGEN_FONT_DIR
// The build may define both font folders; these defaults apply only when it does not, and both go
// to the one TextRenderer that every output below shares.
#define ARTGEN_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif
#ifndef ARTGEN_DISPLAY_FONT_DIR
#define ARTGEN_DISPLAY_FONT_DIR "/usr/share/fonts/opentype/urw-base35"
#endif

namespace {

// Prints the synopsis to standard error and returns 2, which main passes straight back as the exit
// status for an unknown option or when no output was asked for.
int usage()
{
    std::fprintf(stderr, "usage: artgen --out-dir DIR [--only ID ...]\n"
                         "       artgen --icon-dir DIR\n"
                         "       artgen --contact-sheet FILE.ppm\n"
                         "       artgen --font-sample FILE.ppm\n"
                         "       artgen --sky-preview FILE.ppm\n"
                         "       artgen --tunnel-preview FILE.ppm\n");
    return 2;
}

// Walks the whole catalogue in its own order, skipping ids not in `only` unless `only` is empty,
// in which case every picture is rendered. A failing picture is counted and the loop goes on, so
// the result is 1 if any picture failed and 0 otherwise.
int writePictures(artgen::TextRenderer& text, const std::string& directory, const std::set<int>& only)
{
    std::error_code error;
    // The error is not checked here; if the folder cannot be made, each writeTga below fails and
    // is counted instead.
    std::filesystem::create_directories(directory, error);
    int failures = 0;
    for (const artgen::PictureEntry& entry : artgen::pictureCatalogue()) {
        if (!only.empty() && only.count(entry.id) == 0)
            continue;
        const artgen::Image image = entry.render(text);
        // A render whose size differs from the catalogue's is reported and not written at all,
        // rather than quantized at the wrong size.
        if (image.width() != entry.width || image.height() != entry.height) {
            std::fprintf(stderr, "artgen: picture %d came out %dx%d, expected %dx%d\n", entry.id, image.width(),
                         image.height(), entry.width, entry.height);
            ++failures;
            continue;
        }
        // Pictures whose alpha use is Zero are quantized without dithering; every other alpha use
        // is dithered.
        const bool dither = entry.alpha != artgen::AlphaUse::Zero;
        const artgen::Picture8 picture = artgen::quantize(image, entry.alpha, dither);
        const std::string path = directory + "/" + std::to_string(entry.id) + ".tga";
        if (!artgen::writeTga(path, picture)) {
            ++failures;
            continue;
        }
        // The byte count comes from tgaFileSize applied to the catalogue size, not from the file
        // on disk.
        std::printf("%s  %dx%d  %zu bytes  %s\n", path.c_str(), entry.width, entry.height,
                    artgen::tgaFileSize(entry.width, entry.height), entry.title);
    }
    return failures == 0 ? 0 : 1;
}

// The desktop's icon theme folders, from the same design as the window icon.
int writeDesktopIcons(const std::string& directory)
{
    int failures = 0;
    // Each of the three sizes gets its own hicolor/NxN/apps folder; a failed folder shows up only
    // as a failed writePng, which is counted and skipped.
    for (const int size : {64, 128, 256}) {
        const std::string side = std::to_string(size);
        const std::string folder = directory + "/hicolor/" + side + "x" + side + "/apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string path = folder + "/dawnsequence.png";
        const artgen::Picture8 picture = artgen::quantize(artgen::makeProgramIconAt(size), artgen::AlphaUse::Shaped);
        if (!artgen::writePng(path, picture)) {
            ++failures;
            continue;
        }
        std::printf("%s  %dx%d  program icon\n", path.c_str(), size, size);
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::string outDir, iconDir, contactSheet, fontSample, skyPreview, tunnelPreview;
    std::set<int> only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Consumes the following word and advances i, so the loop never reads it as an option.
        // When the option is last it returns an empty string: a path then stays empty and counts
        // as not given, and --only inserts atoi of "" which is 0, as does any non-numeric id such
        // as "--only abc".
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (arg == "--out-dir")
            outDir = value();
        else if (arg == "--icon-dir")
            iconDir = value();
        else if (arg == "--contact-sheet")
            contactSheet = value();
        else if (arg == "--font-sample")
            fontSample = value();
        else if (arg == "--tunnel-preview")
            tunnelPreview = value();
        else if (arg == "--sky-preview")
            skyPreview = value();
        else if (arg == "--only")
            only.insert(std::atoi(value().c_str()));
        else
            return usage();
    }
    // At least one output must be named; otherwise the program does nothing but print usage.
    if (outDir.empty() && iconDir.empty() && contactSheet.empty() && fontSample.empty() && skyPreview.empty() &&
        tunnelPreview.empty())
        return usage();

    artgen::TextRenderer text(ARTGEN_FONT_DIR, ARTGEN_DISPLAY_FONT_DIR);
    // Every requested output is attempted even after an earlier one fails; writePictures and
    // writeDesktopIcons return 0 or 1 and are ORed in, the other four set 1 on failure, so the
    // exit status is 0 only when all succeeded.
    int status = 0;
    if (!outDir.empty())
        status |= writePictures(text, outDir, only);
    if (!iconDir.empty())
        status |= writeDesktopIcons(iconDir);
    if (!contactSheet.empty() && !artgen::writeContactSheet(text, contactSheet)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", contactSheet.c_str());
        status = 1;
    }
    if (!fontSample.empty() && !artgen::writeFontSample(text, fontSample)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", fontSample.c_str());
        status = 1;
    }
    if (!skyPreview.empty() && !artgen::writeSkyPreview(text, skyPreview)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", skyPreview.c_str());
        status = 1;
    }
    if (!tunnelPreview.empty() && !artgen::writeTunnelPreview(text, tunnelPreview)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", tunnelPreview.c_str());
        status = 1;
    }
    return status;
}
