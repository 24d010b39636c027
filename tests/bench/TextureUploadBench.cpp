// Prints how long the show's start-up spends turning its 18 scene pictures into textures
// (decode + upload, as uploadAll does it) next to the time to merely copy their bytes, which
// is the floor any decoder and upload path could reach.
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "image/Image.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceTable.h"
#include "tests/support/GLTestWindow.h"
#include "texture/TextureManager.h"

using Clock = std::chrono::steady_clock;

struct Timing {
    std::vector<double> runs;

    double mean() const
    {
        double sum = 0;
        for (double ms : runs)
            sum += ms;
        return sum / static_cast<double>(runs.size());
    }
    double median() const
    {
        std::vector<double> sorted = runs;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
    double best() const { return *std::min_element(runs.begin(), runs.end()); }
};

static void keep(const void* data)
{
    asm volatile("" : : "r"(data) : "memory");
}

// Into one buffer, as the upload holds one decoded picture at a time.
static double copyBytes(const std::vector<ResourceBytes>& sources, std::vector<std::uint8_t>& target)
{
    const Clock::time_point start = Clock::now();
    for (const ResourceBytes& source : sources) {
        std::memcpy(target.data(), source.data, source.size);
        keep(target.data());
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

static double decodeOnly(const std::vector<int>& ids)
{
    const Clock::time_point start = Clock::now();
    for (int id : ids) {
        Image* image = imageFromTgaResource(id);
        keep(image);
        imageFree(image);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One start-up's uploadAll into the current context; its textures are deleted afterwards so
// that the runs do not pile up driver memory.
static double decodeAndUpload(const std::vector<int>& ids)
{
    auto* textures = new TextureManager;
    for (int id : ids)
        textures->registerTexture(id, findCataloguePicture(id)->alpha);
    glFinish();
    const Clock::time_point start = Clock::now();
    textures->uploadAll();
    glFinish();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    glDeleteTextures(textures->entries.count, textures->names);
    delete textures;
    return ms;
}

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    std::vector<int> ids;
    std::vector<ResourceBytes> sources;
    std::size_t totalBytes = 0;
    for (const CataloguePicture& picture : cataloguePictures) {
        if (picture.font)
            continue;
        const ResourceBytes bytes = findResource(picture.id);
        if (!bytes) {
            std::fprintf(stderr, "picture %d is not embedded\n", picture.id);
            return 1;
        }
        ids.push_back(picture.id);
        sources.push_back(bytes);
        totalBytes += bytes.size;
    }

    GLTestWindow window;
    if (!window.ok()) {
        std::fprintf(stderr, "no GL window\n");
        return 1;
    }

    std::size_t largest = 0;
    for (const ResourceBytes& bytes : sources)
        largest = std::max(largest, bytes.size);
    std::vector<std::uint8_t> target(largest, 1); // touched now, so the copy pays no page faults

    // One untimed round warms caches and the driver.
    copyBytes(sources, target);
    decodeOnly(ids);
    decodeAndUpload(ids);

    Timing copy;
    Timing decode;
    Timing upload;
    for (int run = 0; run < runs; ++run) {
        copy.runs.push_back(copyBytes(sources, target));
        decode.runs.push_back(decodeOnly(ids));
        upload.runs.push_back(decodeAndUpload(ids));
    }

    std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("%zu scene pictures, %zu bytes embedded, %d runs\n", ids.size(), totalBytes, runs);
    std::printf("%-28s %9s %9s %9s\n", "ms", "mean", "median", "best");
    const auto row = [](const char* what, const Timing& timing) {
        std::printf("%-28s %9.3f %9.3f %9.3f\n", what, timing.mean(), timing.median(), timing.best());
    };
    row("copy bytes (memcpy)", copy);
    row("decode only", decode);
    row("decode + upload (uploadAll)", upload);
    std::printf("uploadAll / memcpy (mean)    %8.1fx\n", upload.mean() / copy.mean());
    std::printf("decode / memcpy (mean)       %8.1fx\n", decode.mean() / copy.mean());
    return 0;
}
