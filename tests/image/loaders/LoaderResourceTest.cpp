/*
 * Runs the PCX and TGA loaders under a file watch and an allocation watch, then checks three
 * things: each opened file is closed once, a failed load leaves no live block, and a set number of
 * message boxes appear. watchLoad is the one path for this. It installs a MessageBoxRecorder,
 * scopes a FileWatch and an AllocationWatch to the single load call, and copies their counts into
 * a LoadOutcome. It collects the box texts only after the watches are gone. Three groups use it: a
 * table of file contents that load or fail, a sweep that fails each allocation of a good load in
 * turn, and a TGA load whose close is made to fail.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "image/ImageFileLoaders.h"
#include "process/MessageBoxRecorder.h"
#include "tests/image/AllocationWatch.h"
#include "tests/image/loaders/FileWatch.h"
#include "tests/image/loaders/LoaderFixtures.h"

// Whatever a loader meets, each file it opens is closed exactly once and nothing it
// allocated outlives a failure.

namespace {

using Loader = Image* (*)(const char*);

// Counts from one watched load. The caller owns image and must pass it to imageFree.
struct LoadOutcome {
    Image* image;
    // Number of allocations made during the load. The allocation sweep uses it as the count of
    // indices to fail.
    int allocations;
    int liveAfterFailure; // blocks left when the load failed
    int opened;
    int stillOpen;
    int badCloses;
    std::vector<std::string> messages;
};

// failingAllocation is the zero-based index of the allocation made to fail, and the default of -1
// lets good loads succeed. failClose makes the file's close report failure.
LoadOutcome watchLoad(Loader load, const std::string& path, int failingAllocation = -1, bool failClose = false)
{
    // The recorder is created before the watches and outlives them, so boxes shown at any point in
    // the load are still there after the inner scope ends.
    MessageBoxRecorder boxes;
    LoadOutcome outcome{};
    {
        // Both watches live only around the load, and every count is read before they are
        // destroyed.
        FileWatch files(failClose);
        AllocationWatch allocations(failingAllocation);
        outcome.image = load(path.c_str());
        outcome.allocations = allocations.allocations();
        // Live blocks are counted only on failure, because a loaded image still holds its storage
        // until imageFree.
        outcome.liveAfterFailure = outcome.image == nullptr ? allocations.live() : 0;
        outcome.opened = files.opened();
        outcome.stillOpen = files.stillOpen();
        outcome.badCloses = files.badCloses();
    }
    // Only the box texts are kept; captions and buttons are checked in the per-format failure
    // tests.
    for (const auto& box : boxes.boxes)
        outcome.messages.push_back(box.text);
    return outcome;
}

// loads says whether the loader must return an image for these bytes.
struct FileCase {
    const char* name;
    Loader load;
    Bytes file;
    bool loads;
};

// Names the case in gtest output instead of printing the byte vector.
void PrintTo(const FileCase& c, std::ostream* out)
{
    *out << c.name;
}

class LoaderFiles : public testing::TestWithParam<FileCase> { };

// Every case must open the file exactly once and close it cleanly. A loaded image shows no box and
// a failure shows exactly one.
TEST_P(LoaderFiles, CloseTheirFileOnceAndKeepNothingOnFailure)
{
    FixtureDir dir;
    const std::string path = dir.write("case", GetParam().file);

    const LoadOutcome outcome = watchLoad(GetParam().load, path);

    EXPECT_EQ(outcome.image != nullptr, GetParam().loads);
    EXPECT_EQ(outcome.opened, 1);
    EXPECT_EQ(outcome.stillOpen, 0);
    EXPECT_EQ(outcome.badCloses, 0);
    EXPECT_EQ(outcome.liveAfterFailure, 0);
    EXPECT_EQ(outcome.messages.size(), GetParam().loads ? 0u : 1u);
    imageFree(outcome.image);
}

// The inclusive window 0..1 by 0..1 gives 2×2 pixels, so the file needs 2 rows × 3 planes × 2
// bytes = 12 bytes; 0x21 is below 0xC0, so each byte is one literal value.
const Bytes pcxPicture = pcxHeader(0, 0, 1, 1) + Bytes(12, 0x21);
// A 2×2 picture at 32 bits needs 2 × 2 × 4 = 16 pixel bytes.
const Bytes tgaPicture = tgaHeader({2, 2, 32}) + Bytes(16, 0x21);

// The two CutInsideThePicture cases still load, because bytes missing from the picture read as
// zero; only empty, short-header, one-plane and oversized files fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderFiles,
    testing::Values(FileCase{"PcxLoads", imageLoadPcx, pcxPicture, true},
                    FileCase{"PcxEmptyFile", imageLoadPcx, {}, false},
                    FileCase{"PcxHeaderCutShort", imageLoadPcx, Bytes(70, 0), false},
                    FileCase{"PcxOnePlane", imageLoadPcx, pcxHeader(0, 0, 1, 1, 1) + Bytes(12, 1), false},
                    FileCase{"PcxWindowTooLarge", imageLoadPcx, pcxHeader(0, 0, 999, 999) + Bytes(12, 1), false},
                    FileCase{"PcxCutInsideThePicture", imageLoadPcx, pcxHeader(0, 0, 1, 1) + Bytes(5, 1), true},
                    FileCase{"TgaLoads", imageLoadTga, tgaPicture, true},
                    FileCase{"TgaEmptyFile", imageLoadTga, {}, false},
                    FileCase{"TgaHeaderCutShort", imageLoadTga, Bytes(15, 0), false},
                    FileCase{"TgaNoPixelBytes", imageLoadTga, tgaHeader({2, 2, 32}), false},
                    FileCase{"TgaPictureTooLarge", imageLoadTga, tgaHeader({999, 999, 32}) + Bytes(16, 1), false},
                    FileCase{"TgaCutInsideThePicture", imageLoadTga, tgaHeader({2, 2, 32}) + Bytes(5, 1), true}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// One loader and a good file, plus every distinct message the allocation failures of that loader
// must produce between them.
struct AllocationCase {
    const char* name;
    Loader load;
    Bytes file;
    std::set<std::string> messages; // formats, one per allocation the loader makes
};

void PrintTo(const AllocationCase& c, std::ostream* out)
{
    *out << c.name;
}

class LoaderAllocations : public testing::TestWithParam<AllocationCase> { };

// Fails each allocation of a good load in turn.
TEST_P(LoaderAllocations, EachFailureIsShownAndLeavesNothingBehind)
{
    const AllocationCase& c = GetParam();
    FixtureDir dir;
    const std::string path = dir.write("good", c.file);
    // A first, unfailed load counts the allocations, which sets how many indices the sweep below
    // can fail.
    const LoadOutcome good = watchLoad(c.load, path);
    ASSERT_NE(good.image, nullptr);
    imageFree(good.image);
    // Each expected message needs at least one allocation that can produce it.
    ASSERT_GE(good.allocations, static_cast<int>(c.messages.size()));

    std::set<std::string> seen;
    // Each index in [0, allocations) fails exactly one allocation of an otherwise good load. Every
    // such load must give no image, free what it took, close its file and show one box.
    for (int failing = 0; failing < good.allocations; ++failing) {
        SCOPED_TRACE(failing);
        const LoadOutcome outcome = watchLoad(c.load, path, failing);
        EXPECT_EQ(outcome.image, nullptr);
        imageFree(outcome.image);
        EXPECT_EQ(outcome.liveAfterFailure, 0);
        EXPECT_EQ(outcome.stillOpen, 0);
        EXPECT_EQ(outcome.badCloses, 0);
        ASSERT_EQ(outcome.messages.size(), 1u);
        // Messages go into a set, so several allocations with the same message count once. The
        // final comparison then demands every expected message and no other.
        seen.insert(outcome.messages[0]);
    }
    std::set<std::string> expected;
    for (const std::string& format : c.messages)
        expected.insert(messageNaming(format, path));
    EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderAllocations,
    testing::Values(
        AllocationCase{"Pcx", imageLoadPcx, pcxPicture, {"Can't malloc 4 bytes (%s)", "Cant's malloc (%s)"}},
        AllocationCase{"Tga", imageLoadTga, tgaPicture, {"Can't malloc (%s)", "Cant's malloc (%s)"}}),
    [](const testing::TestParamInfo<AllocationCase>& info) { return std::string(info.param.name); });

// A close that fails after a good read still yields no image and one box naming the path, with no
// block left and the file not left open.
TEST(TgaFileLoader, FailedCloseIsShownAndGivesNothing)
{
    FixtureDir dir;
    const std::string path = dir.write("good.tga", tgaPicture);

    const LoadOutcome outcome = watchLoad(imageLoadTga, path, -1, true);

    EXPECT_EQ(outcome.image, nullptr);
    EXPECT_EQ(outcome.liveAfterFailure, 0);
    EXPECT_EQ(outcome.stillOpen, 0);
    EXPECT_EQ(outcome.badCloses, 0);
    EXPECT_EQ(outcome.messages, std::vector<std::string>{messageNaming("Can't close file (%s)", path)});
}

} // namespace
