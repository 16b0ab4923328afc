// A rounded carpet's dirt layers meet the cleaning ray wherever the machine may stand, also
// beyond the oval, so a clean stage finishes there as it does over the carpet.
#include <gtest/gtest.h>

#include "tests/game/gameplay/carpet_management_fixture.h"

namespace {

using engine::Vec3;
using testing_support::LevelTest;
using testing_support::Masks;

class DirtLayerReachTest : public LevelTest {};

TEST_F(DirtLayerReachTest, RoundedStagesFinishWithTheMachineInACornerOfItsBounds) {
    BuildLevel(true, Masks::Small);
    ASSERT_TRUE(level->currentCarpet.isRounded);
    const engine::Rect a = world->player->a;
    const float y = carrier().position().y;
    const Vec3 corners[] = {{a.x, y, a.y}, {a.x + a.width, y, a.y + a.height}, {a.x, y, a.y + a.height}};
    for (int stage = 0; stage < 3; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_EQ(cleaner().GetStage(), stage);
        CleanStage();
        // Off the oval, over the mask's blue surround or past it: the finish still starts.
        carrier().SetPosition(corners[stage]);
        Frames(125);
        EXPECT_EQ(cleaner().GetStage(), stage + 1);
    }
    EXPECT_TRUE(popup().IsOpen());
}

}  // namespace
