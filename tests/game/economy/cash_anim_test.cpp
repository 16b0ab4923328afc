// The reward burst on a bare object with two parts: which instance it becomes, hidden until
// played, the state it plays, and its parts shown and hidden by the key frames.
#include "game/economy/cash_anim.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace {

struct BurstCase {
    bool isTokens;
    const char* state;
};

void PrintTo(const BurstCase& c, std::ostream* os) {
    *os << (c.isTokens ? "tokens" : "coins");
}

class CashAnimTest : public ::testing::TestWithParam<BurstCase> {
protected:
    // A burst built switched off, so it wakes up with its fields set, as the scene builds it.
    CashAnim& Build() {
        auto& o = scene.CreateObject("Burst");
        o.SetActive(false);
        auto states = std::make_shared<engine::AnimatorController>();
        states->AddState("Idle").AddState(CashAnim::kCoinsState).AddState(CashAnim::kTokensState);
        o.AddComponent<engine::Animator>(states);
        auto& burst = o.AddComponent<CashAnim>();
        burst.isTokens = GetParam().isTokens;
        for (const char* name : {"Part1", "Part2"}) burst.gameObjects.push_back(o.CreateChild(name).handle());
        o.SetActive(true);
        return burst;
    }
    bool PartsShown(const CashAnim& burst) const {
        return burst.gameObjects[0]->activeSelf() && burst.gameObjects[1]->activeSelf();
    }
    bool PartsHidden(const CashAnim& burst) const {
        return !burst.gameObjects[0]->activeSelf() && !burst.gameObjects[1]->activeSelf();
    }

    engine::Engine engine;
    engine::Scene& scene = engine.CreateScene("game");
};

TEST_P(CashAnimTest, BecomesItsInstanceHiddenAndPlaysItsState) {
    EXPECT_EQ(CashAnim::Instance(&scene), nullptr);
    CashAnim& burst = Build();
    EXPECT_EQ(GetParam().isTokens ? CashAnim::InstanceTokens(&scene) : CashAnim::Instance(&scene), &burst);
    EXPECT_EQ(GetParam().isTokens ? CashAnim::Instance(&scene) : CashAnim::InstanceTokens(&scene), nullptr);
    EXPECT_TRUE(PartsHidden(burst));

    burst.ShowAnim();
    EXPECT_EQ(burst.animator->currentState(), GetParam().state);
    burst.ShowAll();
    EXPECT_TRUE(PartsShown(burst));
    burst.HideAll();
    EXPECT_TRUE(PartsHidden(burst));

    engine.Destroy(burst.gameObject());
    engine.Step(1.f / 60);
    EXPECT_EQ(CashAnim::Instance(&scene), nullptr);
    EXPECT_EQ(CashAnim::InstanceTokens(&scene), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Bursts, CashAnimTest,
                         ::testing::Values(BurstCase{false, "Coins"}, BurstCase{true, "TokenAnim"}));

}  // namespace
