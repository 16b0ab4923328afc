// The gold balance on screen.
#include "game/economy/gold_label.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "tests/game/economy/account_fixture.h"

namespace {

using Tarnwick::Utils::Player::GoldLabel;
using Tarnwick::Utils::Player::ItemType;

class GoldLabelTest : public testing_support::AccountTest {
protected:
    // The text starts as "before", which GoldLabel does not write itself, so a test can tell
    // whether the label has touched it yet.
    engine::Text& CreateLabel() {
        auto& o = scene.CreateObject("Gold");
        auto& text = o.AddComponent<engine::Text>("before");
        o.AddComponent<GoldLabel>();
        return text;
    }
};

TEST_F(GoldLabelTest, ShowsTheGoldOnceThereIsAnAccountAndAgainWhenItChanges) {
    engine::Text& text = CreateLabel();
    Frames(1);
    EXPECT_EQ(text.text, "before") << "no account yet";
    auto& account = CreateAccount(100, 50);
    Frames(1);
    EXPECT_EQ(text.text, "Gold 50");
    // Overwriting the text by hand shows up a rewrite with the same balance, which comparing with
    // "Gold 50" would miss.
    text.text = "untouched";
    Frames(2);
    EXPECT_EQ(text.text, "untouched") << "rewritten only for a new balance";
    account.AddGold(1250, ItemType::Other, "Cheat");
    Frames(1);
    // 50 + 1250 is 1300, shown in the compact form with two decimals.
    EXPECT_EQ(text.text, "Gold 1.30K");
}

}  // namespace
