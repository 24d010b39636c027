// The whole show, played through the real engine loop and window on a manual clock at 60
// frames per second (plus frames at the moments the probes look at), from 0 to its end.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Demo.h"
#include "engine/SceneManager.h"
#include "image/Image.h"
#include "platform/GLWindow.h"
#include "runner/FrameImage.h"
#include "runner/ShowHarness.h"
#include "scenes/BeginScene.h"
#include "scenes/TunnelScene.h"

namespace {

struct FrameRecord {
    std::int32_t time;
    GLenum error;
    GLint projectionDepth;
    GLint modelviewDepth;
    GLint matrixMode;
    std::string active; // names of the active scenes, in render order, comma separated
    float tunnelSpeed;  // after the frame's renders
    GLfloat lightZ;     // eye-space z of the light the Star scene places
    double brightness;  // mean over the frame, 0 to 765
};

// Moments whose whole picture the probes read.
const std::vector<std::int32_t> pictureTimes = {
    9000,  9500,  10000, 10500, 25000, 27000, 28500, 28501, 28550, 28599, 28600, 29000, 40000,
    50000, 53500, 53501, 54000, 54999, 55000, 59000, 59500, 59501, 61500, 62124, 62125, 62499,
    62500, 68000, 70983, 71000, 72000, 72001, 73000, 73001, 74000, 74001, 75000, 75001, 76000,
    76001, 77000, 77001, 85500, 85501, 85600, 86000, 87000, 88000, 90000, 90983,
};

struct ShowRun {
    int exitCode = -1;
    int framesPlayed = 0;
    std::size_t framesScheduled = 0;
    std::vector<std::string> messageBoxes;
    std::string windowTitle;
    int windowWidth = 0;
    int windowHeight = 0;
    std::vector<FrameRecord> frames;
    std::map<std::int32_t, FrameImage> pictures;
};

std::string activeNames(Demo& demo)
{
    std::string names;
    for (ListNode<Scene>* node = demo.sceneManager->activeScenes.head; node != nullptr; node = node->next)
        names += (names.empty() ? "" : ",") + std::string(node->item->name);
    return names;
}

const ShowRun& showRun()
{
    static const ShowRun run = [] {
        ShowRun result;
        const std::vector<std::int32_t> times = mergedFrameTimes(steppedFrameTimes(0, 91000, 60), pictureTimes);
        result.framesScheduled = times.size();
        ShowHarness harness;
        harness.onFrame = [&](const ShowFrame& frame) {
            if (frame.index == 0) {
                result.windowTitle = frame.demo.window->title;
                result.windowWidth = frame.demo.window->width;
                result.windowHeight = frame.demo.window->height;
            }
            FrameRecord record{};
            record.time = frame.showTime;
            record.error = glGetError();
            glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &record.projectionDepth);
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &record.modelviewDepth);
            glGetIntegerv(GL_MATRIX_MODE, &record.matrixMode);
            record.active = activeNames(frame.demo);
            record.tunnelSpeed = TunnelScene::tunnelSpeed;
            GLfloat position[4] = {};
            glGetLightfv(GL_LIGHT0, GL_POSITION, position);
            record.lightZ = position[2];
            FrameImage image = readBackBuffer();
            record.brightness = image.meanBrightness();
            result.frames.push_back(record);
            if (std::binary_search(pictureTimes.begin(), pictureTimes.end(), frame.showTime))
                result.pictures.emplace(frame.showTime, std::move(image));
        };
        result.exitCode = harness.play(times);
        result.framesPlayed = harness.framesPlayed;
        result.messageBoxes = harness.messageBoxes;
        return result;
    }();
    return run;
}

const FrameImage& picture(std::int32_t time)
{
    static const FrameImage none;
    const auto found = showRun().pictures.find(time);
    EXPECT_NE(found, showRun().pictures.end()) << "no picture at " << time;
    return found != showRun().pictures.end() ? found->second : none;
}

// Mean absolute difference per channel (0 to 255) over a rectangle, rows from the top.
double difference(const FrameImage& a, const FrameImage& b, int x0 = 0, int y0 = 0, int x1 = 640, int y1 = 480)
{
    if (a.empty() || b.empty())
        return 0;
    double sum = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgb p = a.at(x, y);
            const Rgb q = b.at(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    }
    return sum / (3.0 * (x1 - x0) * (y1 - y0));
}

std::vector<const FrameRecord*> framesBetween(std::int32_t from, std::int32_t until)
{
    std::vector<const FrameRecord*> found;
    for (const FrameRecord& frame : showRun().frames)
        if (frame.time >= from && frame.time < until)
            found.push_back(&frame);
    return found;
}

TEST(ShowTimeline, PlaysEveryFrameToTheEndAndExitsWithZero)
{
    const ShowRun& run = showRun();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.messageBoxes.empty()) << run.messageBoxes.front();
    // Every frame but the one at 91000, which ends the show without a swap.
    EXPECT_EQ(run.framesPlayed, static_cast<int>(run.framesScheduled) - 1);
    ASSERT_FALSE(run.frames.empty());
    EXPECT_EQ(run.frames.front().time, 0);
    EXPECT_LT(run.frames.back().time, 91000);
}

TEST(ShowTimeline, PlaysInTheProgramsOwnWindow)
{
    EXPECT_EQ(showRun().windowTitle, "dawnSequence - quorvanex - KR4");
    EXPECT_EQ(showRun().windowWidth, 640);
    EXPECT_EQ(showRun().windowHeight, 480);
}

TEST(ShowTimeline, EveryFrameEndsWithoutErrorAndWithBothStacksAtTheirStartingDepths)
{
    for (const FrameRecord& frame : showRun().frames) {
        ASSERT_EQ(frame.error, static_cast<GLenum>(GL_NO_ERROR)) << "at " << frame.time;
        ASSERT_EQ(frame.projectionDepth, 1) << "at " << frame.time;
        ASSERT_EQ(frame.modelviewDepth, 1) << "at " << frame.time;
        ASSERT_EQ(frame.matrixMode, GL_MODELVIEW) << "at " << frame.time;
    }
}

TEST(ShowTimeline, ScenesAreActiveAsScheduled)
{
    struct Span {
        std::int32_t from;
        std::int32_t until;
        const char* active;
    };
    const Span timeline[] = {
        {0, 20000, "Begin"},         {20000, 21000, "Begin,Sphere"}, {21000, 45500, "Sphere"},
        {45500, 62500, "Tunel"},     {62500, 65000, "Tunel,Star"},   {65000, 71000, "Star"},
        {71000, 91000, "Star,Text"},
    };
    for (const Span& span : timeline) {
        const auto frames = framesBetween(span.from, span.until);
        EXPECT_GT(frames.size(), 30u) << span.active;
        for (const FrameRecord* frame : frames)
            ASSERT_EQ(frame->active, span.active) << "at " << frame->time;
    }
}

// The turn (degrees, anticlockwise) that best carries picture a onto picture b about the
// screen centre, with b's picture scale times larger.
double bestTurn(const FrameImage& a, const FrameImage& b, double scale)
{
    double best = 0;
    double bestError = 1e300;
    for (double turn = -40; turn <= 40; turn += 0.5) {
        const double c = std::cos(turn * M_PI / 180);
        const double s = std::sin(turn * M_PI / 180);
        double error = 0;
        int count = 0;
        for (int y = 0; y < b.height; y += 4) {
            for (int x = 0; x < b.width; x += 4) {
                const double bx = (x - 320) / scale;
                const double by = (240 - y) / scale; // y up
                const int ax = static_cast<int>(std::lround(320 + c * bx + s * by));
                const int ay = static_cast<int>(std::lround(240 - (-s * bx + c * by)));
                if (ax < 0 || ax >= a.width || ay < 0 || ay >= a.height)
                    continue;
                error += std::abs(a.at(ax, ay).brightness() - b.at(x, y).brightness());
                ++count;
            }
        }
        if (count > 0 && error / count < bestError) {
            bestError = error / count;
            best = turn;
        }
    }
    return best;
}

// The card stands at the depth its previous frame computed, t * 0.0005 - 10.
double cardDistanceAt(std::int32_t time)
{
    const auto frames = framesBetween(0, time);
    return frames.empty() ? 10.0 : 10.0 - frames.back()->time * 0.0005;
}

// The card's picture turns anticlockwise at 20 degrees a second as it comes closer.
TEST(ShowTimeline, BeginCardIsThereAndTurnsAroundTenSeconds)
{
    for (const std::int32_t time : {9000, 9500, 10000, 10500})
        EXPECT_GT(picture(time).meanBrightness(), 60.0) << "at " << time;
    for (const auto& [from, to] : {std::pair{9000, 9500}, std::pair{10000, 10500}, std::pair{9000, 10000}}) {
        const double scale = cardDistanceAt(from) / cardDistanceAt(to);
        EXPECT_NEAR(bestTurn(picture(from), picture(to), scale), (to - from) * 0.02, 1.0) << from << " to " << to;
    }
}

TEST(ShowTimeline, SphereFlashesWhiteFrom28501To28599)
{
    for (const FrameRecord* frame : framesBetween(28501, 28600))
        EXPECT_EQ(frame->brightness, 765.0) << "at " << frame->time;
    for (const FrameRecord* frame : framesBetween(27000, 28501))
        EXPECT_LT(frame->brightness, 600.0) << "at " << frame->time;
    for (const FrameRecord* frame : framesBetween(28600, 30000))
        EXPECT_LT(frame->brightness, 600.0) << "at " << frame->time;
}

// A picture on the picture card at depth 5, which overfills the 4:3 view: the picture's
// colour and alpha, filtered as the GL filters it, at a screen pixel (rows from the top).
struct Texel {
    double r, g, b, a;
};
Texel cardTexel(const Image& picture, int x, int y)
{
    const double halfWidth = 5 * std::tan(22.5 * M_PI / 180) * 4.0 / 3.0;
    const double halfHeight = 5 * std::tan(22.5 * M_PI / 180);
    const double u = ((x + 0.5 - 320) / 320 * halfWidth) / 5.6 + 0.5;
    const double v = ((240 - y - 0.5) / 240 * halfHeight) / 4.4 + 0.5;
    const double tx = u * picture.width - 0.5;
    const double ty = v * picture.height - 0.5; // row 0 is the picture's bottom row
    const int x0 = static_cast<int>(std::floor(tx));
    const int y0 = static_cast<int>(std::floor(ty));
    const double fx = tx - x0;
    const double fy = ty - y0;
    Texel sum{0, 0, 0, 0};
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            const int px = std::clamp(x0 + dx, 0, picture.width - 1);
            const int py = std::clamp(y0 + dy, 0, picture.height - 1);
            const std::uint32_t word = picture.pixels[py * picture.width + px];
            const double w = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
            sum.r += w * (word & 0xFF);
            sum.g += w * ((word >> 8) & 0xFF);
            sum.b += w * ((word >> 16) & 0xFF);
            sum.a += w * (word >> 24);
        }
    }
    return sum;
}

struct CardMatch {
    int opaquePixels = 0;
    int matching = 0;
};
// Where the picture is opaque, the screen must show it exactly.
CardMatch matchOpaqueCard(const FrameImage& frame, const Image& picture)
{
    CardMatch match;
    for (int y = 0; y < frame.height; y += 2) {
        for (int x = 0; x < frame.width; x += 2) {
            const Texel texel = cardTexel(picture, x, y);
            if (texel.a < 254.5)
                continue;
            ++match.opaquePixels;
            const Rgb shown = frame.at(x, y);
            match.matching +=
                std::abs(shown.r - texel.r) < 4 && std::abs(shown.g - texel.g) < 4 && std::abs(shown.b - texel.b) < 4;
        }
    }
    return match;
}

// After the flash picture 149 lies over the turning spheres: where it is opaque, it is all
// that shows.
TEST(ShowTimeline, CardCoversTheSpheresAfterTheFlash)
{
    Image* card = imageFromTgaResource(149);
    ASSERT_NE(card, nullptr);
    for (const std::int32_t time : {28600, 29000, 40000}) {
        const CardMatch match = matchOpaqueCard(picture(time), *card);
        EXPECT_GT(match.opaquePixels, 1000) << "at " << time;
        EXPECT_GT(match.matching, match.opaquePixels * 0.98) << "at " << time;
    }
    const CardMatch before = matchOpaqueCard(picture(28500), *card);
    EXPECT_LT(before.matching, before.opaquePixels * 0.2);
    imageFree(card);
}

TEST(ShowTimeline, TunnelSpeedJumpsOneFrameIntoEachEpisode)
{
    const float first = 0.003f;
    const float second = 0.03f;
    const float third = 0.06f;
    float expected = first;
    for (const FrameRecord* frame : framesBetween(45500, 65000)) {
        const std::int32_t local = frame->time - 45500;
        if (local > 8000 && local < 9500)
            expected = second;
        if (local > 14000 && local < 15500)
            expected = third;
        ASSERT_EQ(frame->tunnelSpeed, expected) << "at " << frame->time;
    }
    EXPECT_EQ(expected, third);
}

// The far end of the tube is an opening onto black; its size on screen shows how far away
// it is: beyond the far plane (the plane's own circle, radius 3.5 at depth 90) until the
// last seconds, at depth 40 at local time 16000.
TEST(ShowTimeline, TunnelFarEndComesCloserAsTheTableSays)
{
    auto openingRadius = [](const FrameImage& image) {
        int x = 320;
        while (x < 639 && image.at(x, 240).brightness() < 30)
            ++x;
        return x - 320;
    };
    const double perUnit = 320.0 / (std::tan(22.5 * M_PI / 180) * 4.0 / 3.0);
    for (const std::int32_t time : {50000, 59000})
        EXPECT_NEAR(openingRadius(picture(time)), 3.5 / 90.0 * perUnit, 3) << "at " << time;
    EXPECT_NEAR(openingRadius(picture(61500)), 3.5 / 40.0 * perUnit, 3);
}

// Each episode adds its pictures: the badge up and to the right brightens the screen there.
TEST(ShowTimeline, TunnelPicturesShowDuringBothEpisodes)
{
    // The 2 x 2 badge at (1.5, 1) and depth 5.
    const double perUnit = 240.0 / (5 * std::tan(22.5 * M_PI / 180));
    const int x0 = static_cast<int>(320 + 0.5 * perUnit);
    const int x1 = static_cast<int>(320 + 2.5 * perUnit);
    const int y0 = static_cast<int>(240 - 2.0 * perUnit);
    const int y1 = 240;
    auto badgeArea = [&](std::int32_t time) { return picture(time).meanBrightness(x0, y0, x1, y1); };
    for (const std::int32_t inside : {53501, 54000, 54999})
        EXPECT_GT(badgeArea(inside), badgeArea(53500) + 100) << "at " << inside;
    EXPECT_GT(badgeArea(59501), badgeArea(59500) + 100);
    EXPECT_LT(std::abs(badgeArea(55000) - badgeArea(53500)), 100);
}

TEST(ShowTimeline, TunnelEndsInWhiteUntilTheStarDrawsOverIt)
{
    for (const FrameRecord* frame : framesBetween(62125, 62500))
        EXPECT_EQ(frame->brightness, 765.0) << "at " << frame->time;
    for (const FrameRecord* frame : framesBetween(60000, 62125))
        EXPECT_LT(frame->brightness, 765.0) << "at " << frame->time;
    EXPECT_LT(picture(62500).meanBrightness(), 765.0);
}

// The light comes in from 30 units behind the viewer and reaches the star's centre, 20
// units in front, 5 seconds into the scene, where it stays.
TEST(ShowTimeline, StarIsLitFromItsCentreAfterFiveSeconds)
{
    for (const FrameRecord* frame : framesBetween(62500, 85501)) {
        const std::int32_t local = frame->time - 62500;
        const float z = std::max(30.0f - local * 0.01f, -20.0f);
        ASSERT_EQ(frame->lightZ, z) << "at " << frame->time;
    }
    // The star stands in the middle of the screen in its own shading.
    const FrameImage& image = picture(68000);
    EXPECT_GT(image.meanBrightness(300, 220, 340, 260), 100.0);
}

// Each panel appears in its own second in its own part of the screen: what changes from the
// frame before it to its first frame lies in its rectangle.
TEST(ShowTimeline, TextPanelsEachInTheirSecondAndPlace)
{
    struct Panel {
        std::int32_t before; // the frame just before the panel's second
        std::int32_t during; // the first frame of its second
        float x;
        float y;
    };
    const Panel panels[] = {
        {70983, 71000, 2.5f, 2}, {72000, 72001, -3, -2}, {73000, 73001, -3, 2}, {74000, 74001, 3, -2},
        {75000, 75001, 3, 2},    {76000, 76001, -3, 1},  {77000, 77001, 3, -1},
    };
    const double halfWidth = 10 * std::tan(22.5 * M_PI / 180) * 4.0 / 3.0;
    const double halfHeight = 10 * std::tan(22.5 * M_PI / 180);
    for (const Panel& panel : panels) {
        const int x0 = std::max(0, static_cast<int>(320 + (panel.x - 3) / halfWidth * 320));
        const int x1 = std::min(640, static_cast<int>(320 + (panel.x + 3) / halfWidth * 320));
        const int y0 = std::max(0, static_cast<int>(240 - (panel.y + 3) / halfHeight * 240));
        const int y1 = std::min(480, static_cast<int>(240 - (panel.y - 3) / halfHeight * 240));
        const FrameImage& before = picture(panel.before);
        const FrameImage& during = picture(panel.during);
        const double inside = difference(before, during, x0, y0, x1, y1);
        const double whole = difference(before, during);
        const double outside =
            (whole * 640 * 480 - inside * (x1 - x0) * (y1 - y0)) / (640.0 * 480 - (x1 - x0) * (y1 - y0));
        EXPECT_GT(inside, 4 * outside) << "panel at " << panel.during;
    }
}

// From 85501 only the closing picture is drawn, fading in over what the screen holds: the
// picture does not jump, and every moment is nearer to the final picture than the one before.
TEST(ShowTimeline, ClosingCardFadesInFrom85501)
{
    const FrameImage& final = picture(90983);
    EXPECT_LT(difference(picture(85500), picture(85501)), 1.0);
    double previous = difference(picture(85501), final);
    EXPECT_GT(previous, 10.0);
    for (const std::int32_t time : {85600, 86000, 87000, 88000, 90000}) {
        const double distance = difference(picture(time), final);
        EXPECT_LT(distance, previous) << "at " << time;
        previous = distance;
    }
    EXPECT_LT(previous, 1.0);

    // What it converges to is picture 150 on the card, all of it opaque.
    Image* card = imageFromTgaResource(150);
    ASSERT_NE(card, nullptr);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(card->width * card->height); ++i)
        card->pixels[i] |= 0xFF000000u; // uploaded without its alpha channel
    const CardMatch match = matchOpaqueCard(final, *card);
    EXPECT_GT(match.matching, match.opaquePixels * 0.98);
    imageFree(card);
}

} // namespace
