/*
 * Tests SceneManager through NamedScene, a Scene that records each mode init receives, the texture
 * manager linked into it at that moment, and how often it was released. Scenes are added in order,
 * updateActive(t) picks those whose window holds t, and nextActive hands them out one at a time,
 * giving nullptr at the end before starting over. initAll and releaseAll walk every added entry,
 * duplicates included.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/SceneManager.h"

namespace {

struct NamedScene : Scene {
    // result is what init returns; 0 counts as a failure that stops initAll, as the InitAll test
    // shows.
    NamedScene(const char* sceneName, std::int32_t start, std::int32_t end, std::int32_t result = 1)
        : initResult(result)
    {
        std::strncpy(name, sceneName, sizeof name - 1);
        startMs = start;
        endMs = end;
    }
    std::int32_t init(std::int32_t mode) override
    {
        initModes.push_back(mode);
        // Records the textures pointer as it stands when init runs, so a test can tell whether
        // initAll linked it beforehand.
        seenTextures = textures;
        return initResult;
    }
    std::int32_t render(std::int32_t) override { return 1; }
    void release() override { ++releases; }

    std::int32_t initResult;
    std::vector<std::int32_t> initModes;
    TextureManager* seenTextures = nullptr;
    int releases = 0;
};

std::string activeNames(SceneManager& manager)
{
    std::string names;
    // Walks until nextActive returns nullptr, which also leaves the manager ready to start over at
    // the next walk.
    for (Scene* scene = manager.nextActive(); scene != nullptr; scene = manager.nextActive())
        names += std::string(scene->name) + " ";
    return names;
}

TEST(SceneManager, ActiveSetFollowsHalfOpenWindowsInRegistrationOrder)
{
    // Never has an empty window and Backwards ends before it starts, so neither appears at any
    // time below.
    NamedScene begin("Begin", 0, 21000), sphere("Sphere", 20000, 45500), never("Never", 500, 500),
        backwards("Backwards", 900, 100);
    SceneManager manager;
    for (NamedScene* scene : {&begin, &sphere, &never, &backwards})
        manager.add(scene);

    struct Case {
        std::int32_t t;
        std::string active;
    };
    // Windows are half-open: at 20000 Sphere joins, at 21000 Begin has left, and at 45500 Sphere
    // has left too.
    for (const Case& c :
         {Case{-1, ""}, Case{0, "Begin "}, Case{500, "Begin "}, Case{19999, "Begin "}, Case{20000, "Begin Sphere "},
          Case{20999, "Begin Sphere "}, Case{21000, "Sphere "}, Case{45499, "Sphere "}, Case{45500, ""}}) {
        manager.updateActive(c.t);
        EXPECT_EQ(activeNames(manager), c.active) << "t = " << c.t;
    }
}

TEST(SceneManager, NextActiveStartsOverAfterTheEnd)
{
    NamedScene a("A", 0, 10);
    SceneManager manager;
    manager.updateActive(5);
    EXPECT_EQ(manager.nextActive(), nullptr);
    EXPECT_EQ(manager.nextActive(), nullptr);

    manager.add(&a);
    manager.updateActive(5);
    EXPECT_EQ(manager.nextActive(), &a);
    EXPECT_EQ(manager.nextActive(), nullptr);
    // After the nullptr the walk starts over at the first active scene without another
    // updateActive.
    EXPECT_EQ(manager.nextActive(), &a);
}

TEST(SceneManager, ASceneAddedTwiceIsWalkedTwice)
{
    NamedScene a("A", 0, 10);
    SceneManager manager;
    manager.add(&a);
    manager.add(&a);
    manager.updateActive(0);
    EXPECT_EQ(activeNames(manager), "A A ");
    manager.initAll(0);
    EXPECT_EQ(a.initModes, (std::vector<std::int32_t>{0, 0}));
    manager.releaseAll();
    EXPECT_EQ(a.releases, 2);
}

TEST(SceneManager, InitAllLinksTexturesAndStopsAtTheFirstFailure)
{
    NamedScene first("First", 0, 1), failing("Failing", 0, 1, 0), later("Later", 0, 1);
    SceneManager manager;
    // The pointer is only stored and compared, never dereferenced by these scenes.
    auto* textures = reinterpret_cast<TextureManager*>(&manager); // any address will do: it is only linked
    manager.textures = textures;
    for (NamedScene* scene : {&first, &failing, &later})
        manager.add(scene);

    // initAll returns the first scene whose init returned 0; Later is neither initialised nor
    // linked to the textures.
    EXPECT_EQ(manager.initAll(2), &failing);
    EXPECT_EQ(first.initModes, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(first.seenTextures, textures);
    EXPECT_EQ(failing.seenTextures, textures);
    EXPECT_TRUE(later.initModes.empty());
    EXPECT_EQ(later.seenTextures, nullptr);

    SceneManager empty;
    // With no scenes there is no failure to report, so the result is nullptr.
    EXPECT_EQ(empty.initAll(0), nullptr);
}

TEST(SceneManager, FindByNameIgnoresCase)
{
    NamedScene tunnel("Tunel", 0, 1), star("Star", 0, 1);
    SceneManager manager;
    manager.add(&tunnel);
    manager.add(&star);
    EXPECT_EQ(manager.findByName("tunel"), &tunnel);
    EXPECT_EQ(manager.findByName("STAR"), &star);
    // Matching ignores case but not spelling, and a null name finds nothing.
    EXPECT_EQ(manager.findByName("Tunnel"), nullptr);
    EXPECT_EQ(manager.findByName(nullptr), nullptr);
}

} // namespace
