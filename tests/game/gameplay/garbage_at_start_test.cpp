// The garbage of the shipped scene against the first stage's suction: nothing lies within reach
// of the machine where it starts, and everything is swallowed once the machine is driven to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/gameplay/destroy_it.h"
#include "tests/game/gameplay/carpet_management_fixture.h"

namespace {

using engine::GameObject;
using engine::Handle;
using testing_support::LevelTest;

// What the carpet's fill put down: the trash, and for each breakable its spot and the number of
// pieces its broken version has.
struct Strewn {
    std::vector<Handle<GameObject>> trash;
    struct Breakable {
        Handle<GameObject> whole, spot;
        std::size_t pieces = 0;
    };
    std::vector<Breakable> breakables;
};

class GarbageAtStartTest : public LevelTest, public testing::WithParamInterface<std::uint32_t> {
protected:
    Strewn WhatWasStrewn() {
        Strewn s;
        for (const auto& o : world->level.Garbage->CurrentObjects) {
            if (!o) continue;
            if (auto* breaks = o->GetComponent<DestroyIt>())
                s.breakables.push_back(
                    {o, o->parent()->handle(), breaks->DestroyedTemplate->children().size()});
            else
                s.trash.push_back(o);
        }
        return s;
    }

    // The pieces lying under a breakable's spot once it has broken.
    static std::vector<Handle<GameObject>> Pieces(const Strewn::Breakable& b) {
        std::vector<Handle<GameObject>> pieces;
        for (const auto& child : b.spot->children())
            if (child->name.ends_with("_broken"))
                for (const auto& piece : child->children()) pieces.push_back(piece->handle());
        return pieces;
    }

    static int Alive(const std::vector<Handle<GameObject>>& objects) {
        return static_cast<int>(
            std::count_if(objects.begin(), objects.end(), [](const auto& o) { return !!o; }));
    }

    // Puts the carrier as close over `o` as its bounds allow, for up to two seconds.
    void DriveTo(const Handle<GameObject>& o) {
        const engine::Rect a = world->player->a;
        for (int frame = 0; frame < 120 && o; ++frame) {
            const engine::Vec3 p = o->transform().position();
            carrier().SetPosition({std::clamp(p.x, a.x + a.width, a.x), carrier().position().y,
                                   std::clamp(p.z, a.y, a.y + a.height)});
            Frames(1);
        }
    }
};

TEST_P(GarbageAtStartTest, NothingIsSwallowedBeforeTheMachineMoves) {
    engine::Random::Seed(GetParam());
    BuildLevel();
    const Strewn strewn = WhatWasStrewn();
    ASSERT_EQ(strewn.trash.size(), 6u);
    ASSERT_FALSE(strewn.breakables.empty());

    Frames(120);  // two seconds without a touch
    EXPECT_EQ(cleaner().GetStage(), 0);
    EXPECT_EQ(Alive(strewn.trash), 6);
    for (const auto& b : strewn.breakables) {
        EXPECT_FALSE(b.whole) << b.spot->name << ": still whole";
        EXPECT_EQ(Pieces(b).size(), b.pieces) << b.spot->name;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GarbageAtStartTest, testing::Range<std::uint32_t>(1, 11));

TEST_F(GarbageAtStartTest, DrivingTheMachineToTheGarbageSwallowsAllOfIt) {
    engine::Random::Seed(3);
    BuildLevel();
    const Strewn strewn = WhatWasStrewn();
    Frames(120);
    std::vector<Handle<GameObject>> all = strewn.trash;
    for (const auto& b : strewn.breakables)
        for (const auto& piece : Pieces(b)) all.push_back(piece);
    ASSERT_GE(all.size(), 10u);
    for (const auto& o : all) {
        const std::string name = o ? o->name : "";
        DriveTo(o);
        EXPECT_FALSE(o) << name << " was not swallowed";
    }
    EXPECT_EQ(cleaner().GetStage(), 0);
}

}  // namespace
