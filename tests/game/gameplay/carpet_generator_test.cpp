/*
 * Checks how a carpet is put together from its parts: the pair that the saved level selects, the
 * templates copied under the destination, and the images and colour drawn at random. The fixture
 * fills a generator with small lists whose textures and templates carry telling names, and the
 * tests recognise a result by those names. Each test sets the level or the random seed first, then
 * calls CreateNewCarpet and inspects the returned package, because the call reads both.
 */
#include "game/gameplay/carpet_generator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/graphics/camera.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

using engine::TexturePtr;

// The pixels do not matter; tests tell images apart by name or by pointer.
TexturePtr Tex(const std::string& name) {
    auto t = std::make_shared<engine::Texture>(2, 2);
    t->name = name;
    return t;
}

// The result is null for a material without an image, as on the carpet template, so callers that
// read its name rely on an image having been set.
TexturePtr MainTex(const engine::Handle<engine::GameObject>& o) {
    return o->GetComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture();
}

// Four carpets (square, rounded, square, rounded), two rooms, three colours, three dirt images
// per layer, and templates named after what they are.
class CarpetGeneratorTest : public testing_support::GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        // The generator is handed no camera; it colours the one tagged as main, which the
        // draw-order test reads back.
        auto& cam = scene.CreateObject("camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<engine::Camera>();
        destination = &scene.CreateObject("carpets");

        auto& host = scene.CreateObject("generator");
        // The host stays inactive until every field is filled, so that the components do not start
        // up on empty lists and missing templates.
        host.SetActive(false);
        auto& list = host.AddComponent<CarpetList>();
        list.CarpetPairs = {{false, Tex("p0")}, {true, Tex("p1")}, {false, Tex("p2")}, {true, Tex("p3")}};
        generator = &host.AddComponent<CarpetGenerator>();
        auto& g = *generator;
        g.BackgroundColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        g.Dirt_Stage1 = {Tex("d1a"), Tex("d1b"), Tex("d1c")};
        g.Dirt_Stage2 = {Tex("d2a"), Tex("d2b"), Tex("d2c")};
        g.Rooms = {Drawn("room0"), Drawn("room1")};
        g.CarpetTemplate = Drawn("carpet");
        g.Stage1Template = Drawn("stage1");
        g.Stage2Template = Drawn("stage2");
        g.Stage3Template = Drawn("stage3");
        g.CarpetRoundTemplate = Drawn("carpet_round");
        g.Stage1RoundTemplate = Drawn("stage1_round");
        g.Stage2RoundTemplate = Drawn("stage2_round");
        g.Stage3RoundTemplate = Drawn("stage3_round");
        // The third layer's image sits on the template itself, since the generator has no list of
        // images for that layer. A copy must still show "fibres".
        g.Stage3Template->GetComponent<engine::MeshRenderer>()->sharedMaterial()->SetMainTexture(
            Tex("fibres"));
        g.Destination = destination->handle();
        g.CarpetsList = list.handle<CarpetList>();
        host.SetActive(true);
    }

    void SetLevel(int level) { settings().setValue("player_carpet", level); }

    engine::Camera* camera = nullptr;
    engine::GameObject* destination = nullptr;
    CarpetGenerator* generator = nullptr;
};

// Below zero the cycle runs backwards from its last carpet (the non-negative remainder).
TEST_F(CarpetGeneratorTest, TheLevelWalksTheCarpetsInACycle) {
    // With four carpets, -7 gives -7 + 8 = 1 and so "p1", where the plain C++ remainder would be
    // -3, an invalid index. 2147483647 is one below a multiple of 4 and gives 3; the lowest int is
    // a multiple of 4 and gives 0. That value is written as a subtraction because 2147483648 does
    // not fit an int literal.
    const struct {
        int level;
        const char* pattern;
        bool rounded;
    } cases[] = {{0, "p0", false},  {4, "p0", false},         {8, "p0", false},
                 {1, "p1", true},   {5, "p1", true},          {3, "p3", true},
                 {6, "p2", false},  {-1, "p3", true},         {-7, "p1", true},
                 {-4, "p0", false}, {2147483647, "p3", true}, {-2147483647 - 1, "p0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        SetLevel(c.level);
        const CarpetPackage p = generator->CreateNewCarpet();
        EXPECT_EQ(MainTex(p.Carpet)->name, c.pattern);
        EXPECT_EQ(p.isRounded, c.rounded);
    }
}

TEST_F(CarpetGeneratorTest, ARoundedPairBuildsOnlyRoundedObjectsUnderTheDestination) {
    SetLevel(1);
    const CarpetPackage p = generator->CreateNewCarpet();
    EXPECT_TRUE(p.isRounded);
    const std::vector<std::pair<engine::Handle<engine::GameObject>, const char*>> parts = {
        {p.Carpet, "carpet_round"},
        {p.Stage1, "stage1_round"},
        {p.Stage2, "stage2_round"},
        {p.Stage3, "stage3_round"}};
    for (const auto& [object, name] : parts) {
        ASSERT_TRUE(object);
        // A copy keeps its template's name unchanged, which is what makes this comparison
        // possible.
        EXPECT_EQ(object->name, name);
        EXPECT_EQ(object->parent(), destination);
    }
    EXPECT_EQ(p.Room->parent(), destination);
    // Four layers and the room; a square object built alongside them would raise the count.
    EXPECT_EQ(destination->children().size(), 5u);
}

TEST_F(CarpetGeneratorTest, ImagesGoOnEachObjectsOwnMaterialAndTheThirdLayerKeepsItsOwn) {
    const CarpetPackage p = generator->CreateNewCarpet();
    EXPECT_EQ(MainTex(p.Carpet)->name, "p0");
    // The image is drawn at random, so only the prefix of its list is certain.
    EXPECT_EQ(MainTex(p.Stage1)->name.substr(0, 2), "d1");
    EXPECT_EQ(MainTex(p.Stage2)->name.substr(0, 2), "d2");
    // Writing the pattern to the shared material would leave it on the template and on everything
    // else that uses that material.
    EXPECT_EQ(MainTex(p.Stage3)->name, "fibres");
    // The template's shared material is left alone.
    EXPECT_EQ(
        generator->CarpetTemplate->GetComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture(),
        nullptr);
}

TEST_F(CarpetGeneratorTest, DrawsColourThenRoomThenFirstThenSecondDirtImage) {
    for (std::uint64_t seed : {1u, 2u, 3u, 99u}) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        // Plays the expected draws ahead of the call. Declarators are evaluated left to right, so
        // colour comes before room, and the upper bound is exclusive: Range(0, 3) gives an index
        // from 0 to 2.
        const int colour = engine::Random::Range(0, 3), room = engine::Random::Range(0, 2);
        const int dirt1 = engine::Random::Range(0, 3), dirt2 = engine::Random::Range(0, 3);
        // The same seed again makes the generator receive the same numbers; an added, missing or
        // reordered draw would shift the ones after it.
        engine::Random::Seed(seed);
        const CarpetPackage p = generator->CreateNewCarpet();
        EXPECT_EQ(camera->backgroundColor, generator->BackgroundColors[colour]);
        EXPECT_EQ(p.Room->name, generator->Rooms[room]->name);
        EXPECT_EQ(MainTex(p.Stage1), generator->Dirt_Stage1[dirt1]);
        EXPECT_EQ(MainTex(p.Stage2), generator->Dirt_Stage2[dirt2]);
    }
}

TEST_F(CarpetGeneratorTest, EmptyListsFailWithAnIndexError) {
    // With no room to pick, the call throws instead of returning a package without one.
    generator->Rooms.clear();
    EXPECT_THROW(generator->CreateNewCarpet(), std::out_of_range);
    generator->CurrentCarpets.clear();
    EXPECT_THROW(generator->CreateNewCarpet(), std::out_of_range);
}

}  // namespace
