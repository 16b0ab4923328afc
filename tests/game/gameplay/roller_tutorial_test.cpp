// The roller's once-per-install tutorial stays up until the player first pushes the roller.
#include <gtest/gtest.h>

#include "tests/game/gameplay/carpet_management_fixture.h"

namespace {

using testing_support::LevelTest;
using testing_support::Masks;

class RollerTutorialTest : public LevelTest {};

TEST_F(RollerTutorialTest, StaysUpUntilTheFirstPushThenHides) {
    BuildLevel(false, Masks::Small);
    level->OnClick();
    level->OnClick();
    ASSERT_EQ(cleaner().GetStage(), 2);
    ASSERT_TRUE(settings().getBool("stage3_blk"));
    const engine::GameObject& tutorial = *level->hud.TutObject;
    EXPECT_TRUE(tutorial.activeSelf());

    Frames(180);  // three seconds without a touch: the roller where it was set down sweeps nothing
    EXPECT_TRUE(tutorial.activeSelf());
    EXPECT_EQ(cleaner().CleanedPixels(), 0);

    // The finger slides down the screen, which pushes the roller along the carpet.
    const float startX = carrier().position().x;
    engine::Vec2 finger{375, 900};
    fingers->FingerDown(0, finger);
    Frames(1);
    for (int i = 0; i < 20 && tutorial.activeSelf(); ++i) {
        finger.y -= 12;
        fingers->FingerMove(0, finger);
        Frames(1);
    }
    EXPECT_FALSE(tutorial.activeSelf());
    EXPECT_LT(carrier().position().x, startX);
    EXPECT_GT(cleaner().CleanedPixels(), 0);
    EXPECT_TRUE(settings().getBool("stage3_tut"));
}

}  // namespace
