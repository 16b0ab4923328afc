// The counting cash label, on a bare Text: what it shows frame by frame after a change.
#include "game/economy/cash_label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "tests/game/economy/account_fixture.h"

namespace {

using Tarnwick::Utils::Player::CashLabel;
using Tarnwick::Utils::Player::PlayerAccount;

// Each test creates an account and a label, runs a frame so the label shows the starting balance,
// then changes the cash. The label shows Cash() plus BonusCash: a change moves the balance at once
// and leaves the opposite difference in BonusCash, which shrinks to 0 frame by frame while the
// text catches up.
class CashLabelTest : public testing_support::AccountTest {
protected:
    // The Text goes on before the CashLabel, because a CashLabel added to an object without one
    // logs a line and stays inert.
    engine::Text& CreateLabel() {
        auto& o = scene.CreateObject("CashText");
        auto& text = o.AddComponent<engine::Text>();
        o.AddComponent<CashLabel>();
        return text;
    }
    // The label's text after each of `n` frames of `seconds`.
    std::vector<std::string> Shown(const engine::Text& text, int n, float seconds = kFrame) {
        std::vector<std::string> shown;
        for (int i = 0; i < n; ++i) {
            // The whole engine steps, so a second label or scene moves on as well and can be read
            // afterwards without further frames.
            engine.Step(seconds);
            shown.push_back(text.text);
        }
        return shown;
    }
    // Fits whole amounts from 1 to 999. A zero is shown as a bare "0" without the sprite, and
    // amounts from 1000 take the compact form.
    static std::string Coins(int amount) { return "<sprite=0> " + std::to_string(amount); }
};

TEST_F(CashLabelTest, AGainCountsUpFromTheOldBalanceAndArrivesOnThe32ndFrame) {
    PlayerAccount& account = CreateAccount(200);
    engine::Text& text = CreateLabel();
    // Without this frame the label would not yet have shown 200, the value the count has to start
    // from.
    Frames(1);
    EXPECT_EQ(text.text, Coins(200));

    account.SetCash(300);
    EXPECT_EQ(Setting("total_cash"), 100.0f);  // the total at once, the label over frames
    const auto shown = Shown(text, 32);
    // Each step is 7 % of the remaining gap, rounded: 100 gives 7, 93 gives 6.51 and so 7, 86
    // gives 6, 80 gives 5.6 and so 6, 74 gives 5.
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 5),
              (std::vector<std::string>{Coins(207), Coins(214), Coins(220), Coins(226), Coins(231)}));
    EXPECT_NE(shown[30], Coins(300));
    EXPECT_EQ(shown[31], Coins(300));
    EXPECT_EQ(account.BonusCash, 0.0f);
}

TEST_F(CashLabelTest, AnIdleLabelIsNotRewritten) {
    PlayerAccount& account = CreateAccount(200);
    engine::Text& text = CreateLabel();
    Frames(1);
    // A text the label would never write itself: if it survives the frames, nothing was written.
    text.text = "untouched";
    Frames(3);
    EXPECT_EQ(text.text, "untouched");
    account.SetCash(201);
    Frames(1);
    EXPECT_EQ(text.text, Coins(201));
}

TEST_F(CashLabelTest, ASpendCountsDownFromTheOldBalance) {
    PlayerAccount& account = CreateAccount(200);
    engine::Text& text = CreateLabel();
    Frames(1);
    account.SetCash(170);
    const auto shown = Shown(text, 40);
    // The gap of 30 shrinks by 2.1, 1.96 and 1.82, each rounded to 2.
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3),
              (std::vector<std::string>{Coins(198), Coins(196), Coins(194)}));
    EXPECT_EQ(shown.back(), Coins(170));
    EXPECT_EQ(account.BonusCash, 0.0f);
}

TEST_F(CashLabelTest, SmallGapsStillArrive) {
    struct Case {
        float from, to;
        std::vector<std::string> shown;
    };
    // Steps of 7 % of the gap that round to 0 become 1.
    for (const Case& c : {Case{45, 50, {Coins(46), Coins(47), Coins(48), Coins(49), Coins(50)}},
                          Case{3, 0, {Coins(2), Coins(1), "0", "0"}},
                          // Spent beyond the balance: from what there was down to 0.
                          Case{2, -30, {Coins(1), "0", "0"}}}) {
        SCOPED_TRACE(c.from);
        settings().LoadDefaults();
        PlayerAccount& account = CreateAccount(c.from);
        engine::Text& text = CreateLabel();
        Frames(1);
        // For the last case the balance stops at 0 and BonusCash becomes 2, so the label counts
        // down over 2 and not over 32.
        account.SetCash(c.to);
        EXPECT_EQ(Shown(text, static_cast<int>(c.shown.size())), c.shown);
        engine.DestroyImmediate(account.gameObject());
        engine.DestroyImmediate(text.gameObject());
    }
}

TEST_F(CashLabelTest, SlowFramesCloseMoreOfTheGap) {
    PlayerAccount& account = CreateAccount(900);
    engine::Text& text = CreateLabel();
    Frames(1);
    // The gap is 600: the first frame adds 300 to reach 1200, the second adds half of the
    // remaining 300 to reach 1350.
    account.SetCash(1500);
    // A quarter-second frame closes half the gap (2 × 0.25 s), not 7 % of it.
    EXPECT_EQ(Shown(text, 2, 0.25f), (std::vector<std::string>{"<sprite=0> 1.20K", "<sprite=0> 1.35K"}));
}

TEST_F(CashLabelTest, FromAThousandOnTheLabelIsCompact) {
    PlayerAccount& account = CreateAccount(990);
    engine::Text& text = CreateLabel();
    Frames(1);
    account.SetCash(1000);
    EXPECT_EQ(Shown(text, 2), (std::vector<std::string>{"<sprite=0> 995", "<sprite=0> 1K"}));
}

// Both labels draw on the one BonusCash of their account. If each took its own step from it, the
// count would run twice as fast and the two texts could differ within a frame.
TEST_F(CashLabelTest, TwoLabelsCountAtThePaceOfOneAndShowTheSame) {
    PlayerAccount& account = CreateAccount(200);
    engine::Text& hud = CreateLabel();
    engine::Text& shop = CreateLabel();
    Frames(1);
    account.SetCash(300);
    const auto shown = Shown(hud, 3);
    EXPECT_EQ(shown, (std::vector<std::string>{Coins(207), Coins(214), Coins(220)}));
    EXPECT_EQ(shop.text, hud.text);
}

// Two scenes in one process (two fixtures, a scene and its rebuilt successor): each label
// shows and counts its own scene's account, and both count within the same frames.
TEST_F(CashLabelTest, EachSceneLabelShowsItsOwnSceneAccount) {
    PlayerAccount& account = CreateAccount(200);
    engine::Text& text = CreateLabel();
    engine::Scene& other = engine.CreateScene("other");
    // Changes the registry, not the first account, which read its 200 at creation and keeps it.
    settings().setValue("player_cash", 5.0f);  // what the second account reads when created
    auto& otherAccount = other.CreateObject("Account").AddComponent<PlayerAccount>();
    auto& otherObject = other.CreateObject("CashText");
    auto& otherText = otherObject.AddComponent<engine::Text>();
    otherObject.AddComponent<CashLabel>();
    EXPECT_EQ(PlayerAccount::Instance(&scene), &account);
    EXPECT_EQ(PlayerAccount::Instance(&other), &otherAccount);
    Frames(1);
    EXPECT_EQ(text.text, Coins(200));
    EXPECT_EQ(otherText.text, Coins(5));
    account.SetCash(300);
    otherAccount.SetCash(45);
    EXPECT_EQ(Shown(text, 2), (std::vector<std::string>{Coins(207), Coins(214)}));
    // The gap of 40 gives 2.8, so 3 and a text of 8; the gap of 37 gives 2.59, so 3 again and 11.
    EXPECT_EQ(otherText.text, Coins(11)) << "counted from 5 towards 45 in the same two frames";
}

TEST_F(CashLabelTest, ALabelShownAgainShowsTheBalanceOfNow) {
    PlayerAccount& account = CreateAccount(200);
    engine::Text& text = CreateLabel();
    Frames(1);
    text.gameObject().SetActive(false);
    account.SetCash(300);
    // With no offset left there is nothing to count, so the label has to notice the new balance by
    // itself when it is shown again.
    account.BonusCash = 0;  // another label counted it out meanwhile
    Frames(2);
    EXPECT_EQ(text.text, Coins(200)) << "a hidden label is not updated";
    text.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(text.text, Coins(300));
}

TEST_F(CashLabelTest, RedrawWritesWhatTheAccountHoldsAtOnce) {
    PlayerAccount& account = CreateAccount(200);
    engine::Text& text = CreateLabel();
    Frames(1);
    text.text = "stale";
    text.gameObject().GetComponent<CashLabel>()->Redraw();
    EXPECT_EQ(text.text, Coins(200));
    account.SetCash(150);
    text.gameObject().GetComponent<CashLabel>()->Redraw();
    // The spend left 50 in BonusCash, so 150 + 50 is still 200: Redraw writes the current sum and
    // does not advance the count.
    EXPECT_EQ(text.text, Coins(200)) << "a spend counts down from what the label showed";
}

TEST_F(CashLabelTest, ALabelWithoutTextStaysInert) {
    CreateAccount(200);
    engine::Log::Capture log;
    scene.CreateObject("NoText").AddComponent<CashLabel>();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "CashLabel on NoText: its object has no Text");
    Frames(2);
    // The missing Text is reported once, when the component is added, and not again on each frame.
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
