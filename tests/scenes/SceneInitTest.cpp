/*
 * Checks each scene's init and release against a bare TextureManager, with no GL window opened.
 * The first pass, mode 0, must copy the scene's name and register its textures in a fixed order
 * with fixed alpha flags; modes 1 and 2 must only copy the name, and release must change nothing.
 * A parameterised suite runs every check once per scene listed in sceneCases, and a last test
 * initialises all five scenes into one manager to check the combined list.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "scenes/BeginScene.h"
#include "scenes/SphereScene.h"
#include "scenes/StarScene.h"
#include "scenes/TextScene.h"
#include "scenes/TunnelScene.h"
#include "texture/TextureManager.h"

namespace {

using Registration = std::pair<std::int32_t, std::uint32_t>; // resource id, alpha flag

// One scene under test: name is the string init must copy into it, make builds a fresh one, and
// registrations lists, in order, the resource id and alpha flag its first pass must register.
struct SceneCase {
    const char* name;
    std::function<std::unique_ptr<Scene>()> make;
    std::vector<Registration> registrations;
};

std::vector<SceneCase> sceneCases()
{
    return {
        {"Begin", [] { return std::make_unique<BeginScene>(); }, {{136, 1}}},
        {"Sphere", [] { return std::make_unique<SphereScene>(); }, {{116, 0}, {138, 0}, {149, 1}}},
        {"Tunel", [] { return std::make_unique<TunnelScene>(); }, {{111, 0}, {144, 0}, {148, 1}, {145, 1}, {147, 1}}},
        {"Star", [] { return std::make_unique<StarScene>(); }, {{141, 0}, {150, 0}}},
        {"Text",
         [] { return std::make_unique<TextScene>(); },
         {{103, 1}, {104, 1}, {105, 1}, {117, 1}, {101, 1}, {146, 1}, {139, 1}}},
    };
}

// Walks the manager's entry list from its head and returns each entry's resource id and alpha flag
// in list order, so comparing with a registrations list checks content and order together.
std::vector<Registration> registered(const TextureManager& textures)
{
    std::vector<Registration> rows;
    for (const ListNode<TextureEntry>* node = textures.entries.head; node != nullptr; node = node->next)
        rows.emplace_back(node->item->resourceId, node->item->alpha);
    return rows;
}

class SceneInit : public testing::TestWithParam<SceneCase> { };

TEST_P(SceneInit, FirstPassCopiesNameAndRegistersTexturesInOrder)
{
    TextureManager textures;
    auto scene = GetParam().make();
    scene->textures = &textures;
    // Overwritten first, so the check below sees init copy the name rather than a value left from
    // construction.
    std::strcpy(scene->name, "left over from before");

    EXPECT_EQ(scene->init(0), 1);
    EXPECT_STREQ(scene->name, GetParam().name);
    EXPECT_EQ(registered(textures), GetParam().registrations);
    // Every texture a first pass registers must be marked as coming from a resource.
    for (const ListNode<TextureEntry>* node = textures.entries.head; node != nullptr; node = node->next)
        EXPECT_EQ(node->item->fromResource, 1) << node->item->resourceId;
}

TEST_P(SceneInit, LaterPassesCopyNameAndRegisterNothing)
{
    for (const std::int32_t mode : {1, 2}) {
        // A fresh manager and scene for each mode, so a count of zero shows that this mode alone
        // registered nothing.
        TextureManager textures;
        auto scene = GetParam().make();
        scene->textures = &textures;

        EXPECT_EQ(scene->init(mode), 1) << "mode " << mode;
        EXPECT_STREQ(scene->name, GetParam().name) << "mode " << mode;
        EXPECT_EQ(textures.entries.count, 0) << "mode " << mode;
    }
}

// After a mode switch the scenes are initialised in modes 1 and 2 again; the registrations
// of the first pass are all the texture manager keeps.
TEST_P(SceneInit, ReinitialisationKeepsTheFirstPassRegistrations)
{
    TextureManager textures;
    auto scene = GetParam().make();
    scene->textures = &textures;
    // Mode 0 and 2, then the 1 and 2 of a mode switch; the list must still equal the first pass's,
    // so later passes neither add entries nor remove them.
    scene->init(0);
    scene->init(2);
    scene->init(1);
    scene->init(2);
    EXPECT_EQ(registered(textures), GetParam().registrations);
}

TEST_P(SceneInit, ReleaseChangesNothing)
{
    TextureManager textures;
    auto scene = GetParam().make();
    scene->textures = &textures;
    scene->init(0);
    // Values set after init, so the checks below can see release leave the timing fields as they
    // were.
    scene->startMs = 5;
    scene->endMs = 9;
    scene->release();
    // A second release must change nothing either.
    scene->release();
    EXPECT_STREQ(scene->name, GetParam().name);
    EXPECT_EQ(scene->startMs, 5);
    EXPECT_EQ(scene->endMs, 9);
    EXPECT_EQ(registered(textures), GetParam().registrations);
}

// Each instance is named after its scene's name.
INSTANTIATE_TEST_SUITE_P(EveryScene, SceneInit, testing::ValuesIn(sceneCases()),
                         [](const testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

// The show registers 18 textures: every picture but the font, each once, and the alpha
// flags of the resource catalogue.
TEST(SceneInitShow, AllScenesTogetherRegisterTheCatalogue)
{
    TextureManager textures;
    BeginScene begin;
    TextScene text;
    SphereScene sphere;
    StarScene star;
    TunnelScene tunnel;
    // Registration follows the order the scenes are initialised in here, Begin, Sphere, Tunel,
    // Star, Text, so expected is the per-scene lists of sceneCases joined in that order.
    for (Scene* scene : std::initializer_list<Scene*>{&begin, &sphere, &tunnel, &star, &text}) {
        scene->textures = &textures;
        scene->init(0);
    }
    const std::vector<Registration> expected = {
        {136, 1}, {116, 0}, {138, 0}, {149, 1}, {111, 0}, {144, 0}, {148, 1}, {145, 1}, {147, 1},
        {141, 0}, {150, 0}, {103, 1}, {104, 1}, {105, 1}, {117, 1}, {101, 1}, {146, 1}, {139, 1},
    };
    EXPECT_EQ(registered(textures), expected);
}

} // namespace
