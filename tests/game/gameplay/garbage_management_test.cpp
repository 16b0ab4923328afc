/*
 * Lays out tagged spots in a test scene, has garbage placed on them and checks how many objects
 * appear, where they sit and what remains after removal. Each test calls Build first, then runs
 * FillGarbages and RemoveGarbages by hand and reads the outcome from CurrentObjects or from the
 * children of the spots. Where a test checks that removed objects are gone, it steps a frame
 * first.
 */
#include "game/gameplay/garbage_management.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

using engine::GameObject;
using engine::Handle;

class GarbageTest : public testing_support::GameplayTest {
protected:
    void Spots(int count, const char* tag) {
        for (int i = 0; i < count; ++i) {
            auto& spot = scene.CreateObject(std::string(tag) + std::to_string(i));
            spot.SetTag(tag);
            // The sixth character of the tag picks the row: 'T' puts trash spots at z = 84, 'D'
            // puts breakable spots at z = 68. With the index as x, no two spots share a place.
            spot.transform().SetPosition({static_cast<float>(i), 0.15f, static_cast<float>(tag[5])});
        }
    }

    // The spots are made before the component, since max_count must equal their number as soon as
    // Build returns, ahead of the first fill.
    GarbageManagement& Build(int trashSpots, int breakableSpots) {
        Spots(trashSpots, "Spot_Trash");
        Spots(breakableSpots, "Spot_Destroyable");
        auto& g = scene.CreateObject("garbage").AddComponent<GarbageManagement>();
        for (const char* name : {"paper", "can"}) {
            auto t = Drawn(name);
            t->transform().SetLocalEulerAngles({20, 0, 0});  // lies tilted; the fill keeps that
            // An offset that must not survive the fill: the placed object has to end at local zero
            // under its spot.
            t->transform().SetLocalPosition({5, 5, 5});
            g.TrashTemplates.push_back(t);
        }
        g.DestroyableTemplates = {Drawn("vase"), Drawn("mug")};
        return g;
    }

    static int CountNamed(const GarbageManagement& g, std::initializer_list<std::string> names) {
        return static_cast<int>(std::count_if(
            g.CurrentObjects.begin(), g.CurrentObjects.end(),
            [&](const auto& o) { return std::find(names.begin(), names.end(), o->name) != names.end(); }));
    }
};

TEST_F(GarbageTest, TrashIsAThirdOfAllSpotsLessTwoAndAtMostTwoBreakables) {
    // 28 + 2 spots give floor(9.9) - 2 = 7 trash. 3 + 27 give 7 as well, but only three trash
    // spots can hold them. 5 + 1 give floor(1.98) - 2 = -1, which counts as none.
    const struct {
        int trashSpots, breakableSpots, trash, breakables;
    } cases[] = {{6, 0, 0, 0},  {10, 0, 1, 0}, {8, 2, 1, 2}, {28, 2, 7, 2},
                 {3, 27, 3, 2}, {5, 1, 0, 1},  {0, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.trashSpots) + " + " + std::to_string(c.breakableSpots));
        // Clears the spots of the case before, which would otherwise add to max_count. The loop
        // runs over a copy because destroying a root changes the scene's own list.
        for (const auto& root : std::vector(scene.roots())) engine.DestroyImmediate(*root);
        GarbageManagement& g = Build(c.trashSpots, c.breakableSpots);
        EXPECT_EQ(g.max_count, c.trashSpots + c.breakableSpots);
        g.FillGarbages();
        EXPECT_EQ(CountNamed(g, {"paper", "can"}), c.trash);
        EXPECT_EQ(CountNamed(g, {"vase", "mug"}), c.breakables);
        EXPECT_EQ(g.CurrentObjects.size(), static_cast<std::size_t>(c.trash + c.breakables));
    }
}

TEST_F(GarbageTest, EachObjectSitsOnItsOwnSpotTurnedAtRandomAboutY) {
    GarbageManagement& g = Build(30, 0);
    g.FillGarbages();
    ASSERT_EQ(g.CurrentObjects.size(), 7u);
    std::set<GameObject*> spots;
    for (const auto& o : g.CurrentObjects) {
        GameObject* spot = o->parent();
        ASSERT_NE(spot, nullptr);
        EXPECT_TRUE(spot->CompareTag("Spot_Trash"));
        EXPECT_TRUE(spots.insert(spot).second) << "two objects on " << spot->name;
        EXPECT_EQ(o->transform().localPosition(), engine::Vec3{});
        const engine::Vec3 e = o->transform().localRotation().EulerAngles();
        EXPECT_NEAR(e.x, 20, 0.01f);
        EXPECT_NEAR(e.z, 0, 0.01f);
    }
}

TEST_F(GarbageTest, AFillAfterARemoveReusesNothingOfThePreviousCarpet) {
    GarbageManagement& g = Build(30, 3);
    g.RemoveGarbages();  // nothing placed yet: nothing happens
    g.FillGarbages();
    // Copied handles, which turn false once their objects are gone, so they outlast the clearing
    // of CurrentObjects.
    const std::vector<Handle<GameObject>> first = g.CurrentObjects;
    g.RemoveGarbages();
    EXPECT_TRUE(g.CurrentObjects.empty());
    g.FillGarbages();
    Frames(1);
    for (const auto& old : first) EXPECT_FALSE(old);
    ASSERT_EQ(g.CurrentObjects.size(), 10u);  // floor(33 x 0.33) - 2 = 8, and 2
    for (const auto& o : g.CurrentObjects) EXPECT_TRUE(o);
}

// A breakable that broke leaves its broken version on the spot, emptied once the suction has
// swallowed its pieces; a long session must not keep one per carpet.
TEST_F(GarbageTest, WhatABreakableBrokeIntoGoesWithItsCarpet) {
    GarbageManagement& g = Build(10, 2);
    g.FillGarbages();
    for (const auto& o : std::vector(g.CurrentObjects)) {
        if (o->name != "vase" && o->name != "mug") continue;
        GameObject& broken = o->parent()->CreateChild(o->name + "_broken");
        broken.CreateChild("piece");
        // One broken version is left empty and the other kind keeps its piece, so removal is tried
        // on both states, as far as the random pick brings both kinds.
        if (o->name == "vase") engine.Destroy(*broken.children().front());  // swallowed
        engine.Destroy(*o);
    }
    // After this frame the breakables themselves are gone and their handles in CurrentObjects are
    // dead, so the broken versions can only be reached through the spots.
    Frames(1);
    g.RemoveGarbages();
    Frames(1);
    for (const char* tag : {"Spot_Trash", "Spot_Destroyable"})
        for (GameObject* spot : engine.FindGameObjectsWithTag(tag))
            EXPECT_TRUE(spot->children().empty())
                << spot->name << " keeps " << spot->children().front()->name;
}

// Ten spots ask for floor(3.3) - 2 = 1 piece of trash, so a pick from the emptied list does take
// place.
TEST_F(GarbageTest, SpotsWithoutTemplatesFailThePick) {
    GarbageManagement& g = Build(10, 0);
    g.TrashTemplates.clear();
    EXPECT_THROW(g.FillGarbages(), std::out_of_range);
}

}  // namespace
