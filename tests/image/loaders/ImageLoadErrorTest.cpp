/*
 * Checks the message boxes the image loaders show on failure, as collected by MessageBoxRecorder:
 * imageLoadError's caption, button and icon, the fixed text for a null path, a path shown
 * literally rather than used as a format, and long messages cut at imageLoadMessageLimit. Both
 * imageLoadPcx and imageLoadTga are run where the behaviour is shared.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "image/ImageFileLoaders.h"
#include "process/MessageBoxRecorder.h"
#include "tests/image/loaders/LoaderFixtures.h"

namespace {

TEST(ImageLoadError, ShowsTheTextUnderTheLoaderCaptionWithOneOkButton)
{
    // Collects the boxes shown while it is in scope, read back through boxes.
    MessageBoxRecorder boxes;

    imageLoadError("Something went wrong");

    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Something went wrong");
    EXPECT_EQ(boxes.boxes[0].caption, "DUMP imageLoad()");
    EXPECT_EQ(boxes.boxes[0].buttons, MessageBoxButtons::Ok);
    EXPECT_EQ(boxes.boxes[0].icon, MessageBoxIcon::None);
}

struct NullPathCase {
    const char* name;
    Image* (*load)(const char*);
    const char* message;
};

// Lets gtest print a case by its name in failure output.
void PrintTo(const NullPathCase& c, std::ostream* out)
{
    *out << c.name;
}

class NullPath : public testing::TestWithParam<NullPathCase> { };

TEST_P(NullPath, ShowsItsMessageWithoutAPlaceholder)
{
    MessageBoxRecorder boxes;

    EXPECT_EQ(GetParam().load(nullptr), nullptr);

    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, GetParam().message);
    EXPECT_EQ(boxes.boxes[0].caption, "DUMP imageLoad()");
}

INSTANTIATE_TEST_SUITE_P(Loaders, NullPath,
                         testing::Values(NullPathCase{"Pcx", imageLoadPcx, "Opening a PCX with NULL filename"},
                                         NullPathCase{"Tga", imageLoadTga, "Opening a TGA with NULL filename"}),
                         [](const testing::TestParamInfo<NullPathCase>& info) { return std::string(info.param.name); });

TEST(ImageLoadError, PathIsNotReadAsAFormat)
{
    FixtureDir dir;
    // The file is never written, so opening fails and the message names the path; the printf-style
    // directives in it must appear as typed.
    const std::string path = dir.path("%s%n%d.pcx");
    MessageBoxRecorder boxes;

    EXPECT_EQ(imageLoadPcx(path.c_str()), nullptr);

    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Can't open file -> " + path);
}

// A path whose message passes the limit has its message cut, not the memory after it.
TEST(ImageLoadError, MessageIsCutAtTheLimit)
{
    const std::string prefix = "Can't open file -> ";
    for (int messageLength :
         {imageLoadMessageLimit - 1, imageLoadMessageLimit, imageLoadMessageLimit + 1, imageLoadMessageLimit + 3000}) {
        SCOPED_TRACE(messageLength);
        // 13 is the length of "/nonexistent/", so whole is exactly messageLength: at the limit
        // minus 1 and at the limit nothing is cut, and above it the tail goes.
        const std::string path = "/nonexistent/" + std::string(messageLength - prefix.size() - 13, 'p');
        const std::string whole = prefix + path;
        ASSERT_EQ(static_cast<int>(whole.size()), messageLength);
        for (auto load : {imageLoadPcx, imageLoadTga}) {
            MessageBoxRecorder boxes;

            EXPECT_EQ(load(path.c_str()), nullptr);

            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].text, whole.substr(0, imageLoadMessageLimit));
        }
    }
}

} // namespace
