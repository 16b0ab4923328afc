// The player account: balances read at creation, the cash update with its totals, offset and
// double write, the income multiplier, gold, and what subscribers' errors do.
#include "game/economy/player_account.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/game/economy/account_fixture.h"

namespace {

using Tarnwick::Utils::Config::ConVar;
using Tarnwick::Utils::Config::ConVarValue;
using Tarnwick::Utils::Player::ItemType;
using Tarnwick::Utils::Player::PlayerAccount;
using Tarnwick::Utils::Player::VariableType;

// One event as a subscriber hears it: change is signed, total is the balance after it. The
// defaulted comparison lets whole vectors be checked at once, and it compares the floats exactly,
// so the expected amounts have to match to the last bit.
struct Told {
    VariableType type;
    float change, total;
    bool operator==(const Told&) const = default;
};

// Records the two ways a change leaves the account: told holds the events sent to subscribers,
// cashWrites the values written to the registry. Both recorders start after CreateAccount, which
// sets player_cash itself, so that the setup does not appear among the results.
class PlayerAccountTest : public testing_support::AccountTest {
protected:
    // Everything the account tells its subscribers.
    void Listen(PlayerAccount& account) {
        // Each call adds another subscriber, so call it once per account; a second call would
        // record each event twice.
        account.OnAccountChanged.Subscribe([this](VariableType t, float c, float total) {
            told.push_back({t, c, total});
        });
    }
    // Every value "player_cash" is set to, in order.
    void WatchCashVariable() {
        settings()
            .getConVar("player_cash")
            .OnValueChange.Subscribe([this](ConVar&, const ConVarValue&, const ConVarValue& now) {
                // The value has to be held as a float, as std::get throws for another kind. Writes
                // that leave the value as it was are recorded too.
                cashWrites.push_back(std::get<float>(now));
            });
    }

    std::vector<Told> told;
    std::vector<float> cashWrites;
};

TEST_F(PlayerAccountTest, ReadsBothBalancesWhenCreatedAndBecomesTheInstance) {
    EXPECT_EQ(PlayerAccount::Instance(&scene), nullptr);
    PlayerAccount& first = CreateAccount(250.5f, 7);
    EXPECT_EQ(first.Cash(), 250.5f);
    EXPECT_EQ(first.Gold(), 7.0f);
    EXPECT_EQ(first.BonusCash, 0.0f);
    EXPECT_EQ(PlayerAccount::Instance(&scene), &first);

    PlayerAccount& second = CreateAccount();
    EXPECT_EQ(PlayerAccount::Instance(&scene), &second);  // the one created last
    // The removal is checked after a frame has run. The first account still exists then, but it
    // does not become the instance again.
    engine.Destroy(second);
    Frames(1);
    EXPECT_EQ(PlayerAccount::Instance(&scene), nullptr);
}

TEST_F(PlayerAccountTest, ASavedBalanceNoChangeCouldLeaveReadsAsZeroAndIsWrittenBackSo) {
    engine::Log::Capture log;
    // Both damaged balances are put into the registry before the account is created, as a bad save
    // would leave them.
    auto& account = CreateAccount(-20, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(account.Cash(), 0.0f);
    EXPECT_EQ(account.Gold(), 0.0f);
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "PlayerAccount: saved player_cash is not a number of 0 or more; it reads as 0",
                  "PlayerAccount: saved player_gold is not a number of 0 or more; it reads as 0"}));
    // The registry is what the next save writes: the damage does not come back at every start.
    EXPECT_EQ(Setting("player_cash"), 0.0f);
    EXPECT_EQ(Setting("player_gold"), 0.0f);
    // Raising -20 to 0 is a repair and not income, so it leaves no offset for a label to count
    // through.
    EXPECT_EQ(account.BonusCash, 0.0f) << "nothing was earned or spent";
    log.Clear();
    // A second account reads the same variables. Had the zeros not been written back, both
    // warnings would appear again.
    scene.CreateObject("Again").AddComponent<PlayerAccount>();
    EXPECT_TRUE(log.Lines().empty()) << "read again, the balances are sound";
}

TEST_F(PlayerAccountTest, AnAccountWhoseCreationFailedRefusesEveryChange) {
    Tarnwick::Utils::Config::Settings::ResetForTests();  // no variables at all
    engine::Log::Capture log;
    // The component still exists after its creation failed, so the reference can be used, but it
    // never became the instance.
    auto& account = scene.CreateObject("Account").AddComponent<PlayerAccount>();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "Not found ConVar : gold_multiplier_time");
    EXPECT_EQ(PlayerAccount::Instance(&scene), nullptr);

    // With the variables back, the errors below come from the state of the account and not from a
    // missing variable. The amounts are ones a working account would accept.
    settings().LoadDefaults();
    EXPECT_THROW(account.SetCash(10), std::logic_error);
    EXPECT_THROW(account.AddGold(5, ItemType::Other, "Cheat"), std::logic_error);
    EXPECT_THROW(account.SubstractGold(5, ItemType::Other, "Cheat"), std::logic_error);
    EXPECT_THROW(account.GetRealIncome(10, true, true), std::logic_error);
    EXPECT_EQ(Setting("player_cash"), 100.0f);
    EXPECT_EQ(Setting("player_gold"), 50.0f);
    EXPECT_EQ(Setting("total_cash"), 0.0f);
}

// One call of SetCash: set is the balance asked for, not a difference. gained and spent are what
// the two totals grow by, and change is what subscribers hear, which equals gained minus spent.
struct CashCase {
    const char* what;
    float balance, set;
    float newBalance, gained, spent, change;
};

TEST_F(PlayerAccountTest, CashUpdateKeepsTheTotalsOffsetAndBalance) {
    const CashCase cases[] = {
        {"a gain", 200, 300, 300, 100, 0, 100},
        {"a spend", 200, 170, 170, 0, 30, -30},
        // Only what there was is spent: the balance stops at 0.
        {"a spend beyond the balance", 50, -30, 0, 0, 50, -50},
        {"the same value", 50, 50, 50, 0, 0, 0},
        {"a fraction", 10.25f, 10.75f, 10.75f, 0.5f, 0, 0.5f},
    };
    for (const CashCase& c : cases) {
        SCOPED_TRACE(c.what);
        settings().LoadDefaults();
        // The totals start away from 0 and from each other, so a total that was overwritten or
        // mixed up with the other one shows.
        settings().setValue("total_cash", 1000.0f);
        settings().setValue("total_spend", 2000.0f);
        PlayerAccount& account = CreateAccount(c.balance);
        // Stands for a label that shows 4 less than the balance. For the gain from 200 to 300 it
        // shows 196, so BonusCash has to become -104; for the spend beyond 50 it shows 46, so it
        // has to become 46.
        account.BonusCash = -4;  // a label still counting
        // Drops the event of the previous case; each case has a new account with its own
        // subscription.
        told.clear();
        Listen(account);

        account.SetCash(c.set);

        EXPECT_EQ(account.Cash(), c.newBalance);
        EXPECT_EQ(Setting("player_cash"), c.newBalance);
        EXPECT_EQ(Setting("total_cash"), 1000 + c.gained);
        EXPECT_EQ(Setting("total_spend"), 2000 + c.spent);
        // The label goes on from what it showed.
        EXPECT_EQ(account.Cash() + account.BonusCash, c.balance - 4);
        EXPECT_EQ(told, (std::vector<Told>{{VariableType::Cash, c.change, c.newBalance}}));
        engine.DestroyImmediate(account.gameObject());
    }
}

TEST_F(PlayerAccountTest, CashIsWrittenTwiceBeforeSubscribersHear) {
    PlayerAccount& account = CreateAccount(50);
    WatchCashVariable();
    std::vector<float> seenBySubscriber;
    account.OnAccountChanged.Subscribe(
        [&](VariableType, float, float) { seenBySubscriber.push_back(Setting("player_cash")); });

    account.SetCash(80);
    account.SetCash(80);  // unchanged: still written twice

    // Two calls with two writes each. The second call changes nothing, yet it writes both times
    // and tells subscribers once.
    EXPECT_EQ(cashWrites, (std::vector<float>{80, 80, 80, 80}));
    EXPECT_EQ(seenBySubscriber, (std::vector<float>{80, 80}));
}

// One broken subscriber must not stop the caller or undo the change. All four ways of changing a
// balance are tried, and each logs the message of the error once.
TEST_F(PlayerAccountTest, ASubscribersErrorIsLoggedAndTheChangeStands) {
    PlayerAccount& account = CreateAccount(50);
    account.OnAccountChanged.Subscribe(
        [](VariableType, float, float) { throw std::runtime_error("shop broke"); });
    engine::Log::Capture log;

    EXPECT_NO_THROW(account.SetCash(75));
    EXPECT_NO_THROW(account.AddCashAd(5));
    EXPECT_NO_THROW(account.AddGold(5, ItemType::Other, "Cheat"));
    EXPECT_NO_THROW(account.SubstractGold(1, ItemType::Other, "Cheat"));

    EXPECT_EQ(log.Lines(), (std::vector<std::string>(4, "shop broke")));
    // Cash goes from 50 to 75 and then to 80; gold goes from 50 to 55 and then to 54.
    EXPECT_EQ(Setting("player_cash"), 80.0f);
    EXPECT_EQ(Setting("player_gold"), 54.0f);
}

// An amount is checked before anything is written: after each refusal the balances, the offset,
// the total, the registry and the subscribers are as they were.
TEST_F(PlayerAccountTest, AmountsThatAreNotNumbersAreRefusedAndNothingChanges) {
    PlayerAccount& account = CreateAccount(50, 10);
    Listen(account);
    WatchCashVariable();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_THROW(account.SetCash(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(account.SetCash(inf), std::invalid_argument);
    // The bonus still counts in the second it runs to, so kNow is enough to double the income.
    settings().setValue("gold_multiplier_time", kNow);  // doubling the largest float overflows
    EXPECT_THROW(account.AddCash(std::numeric_limits<float>::max(), true, true), std::invalid_argument);
    EXPECT_THROW(account.AddGold(inf, ItemType::Other, "Cheat"), std::invalid_argument);
    EXPECT_EQ(account.Cash(), 50.0f);
    EXPECT_EQ(account.Gold(), 10.0f);
    EXPECT_EQ(account.BonusCash, 0.0f);
    EXPECT_EQ(Setting("total_cash"), 0.0f);
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(cashWrites.empty());
}

TEST_F(PlayerAccountTest, IncomeIsDoubledUpToTheSecondTheBonusRunsTo) {
    PlayerAccount& account = CreateAccount();
    struct Case {
        std::int32_t until;
        bool doubleCash;
        float real;
    };
    // The end is inclusive: a bonus until kNow still turns 120 into 240, one until kNow - 1 does
    // not. With doubleCash false a running bonus has no effect, and the last argument makes no
    // difference to the result.
    for (const Case& c : {Case{kNow + 60, true, 240}, Case{kNow, true, 240}, Case{kNow - 1, true, 120},
                          Case{0, true, 120}, Case{kNow + 60, false, 120}}) {
        settings().setValue("gold_multiplier_time", c.until);
        EXPECT_EQ(account.GetRealIncome(120, c.doubleCash, true), c.real) << c.until - kNow;
        EXPECT_EQ(account.GetRealIncome(120, c.doubleCash, false), c.real);
    }
}

TEST_F(PlayerAccountTest, AddCashPaysTheRealIncome) {
    PlayerAccount& account = CreateAccount(100);
    settings().setValue("gold_multiplier_time", kNow + 1);
    // The return value is what was paid, not what was asked for: 110 doubled is 220. The next call
    // opts out of doubling and pays 110, which brings the balance to 100 + 220 + 110 = 430.
    EXPECT_EQ(account.AddCash(110, true, true), 220.0f);
    EXPECT_EQ(account.AddCash(110, false, true), 110.0f);
    EXPECT_EQ(account.Cash(), 430.0f);
    // The total counts the doubled amount, 220 + 110.
    EXPECT_EQ(Setting("total_cash"), 330.0f);
}

TEST_F(PlayerAccountTest, AnAdRewardIsCashGainedLikeAnyOther) {
    PlayerAccount& account = CreateAccount(100);
    Listen(account);
    account.AddCashAd(550);
    EXPECT_EQ(account.Cash(), 650.0f);
    EXPECT_EQ(Setting("player_cash"), 650.0f);
    EXPECT_EQ(Setting("total_cash"), 550.0f);
    // 650 - 550 is 100, so a label starts from the old balance and counts the reward up.
    EXPECT_EQ(account.BonusCash, -550.0f);
    EXPECT_EQ(told, (std::vector<Told>{{VariableType::Cash, 550, 650}}));
}

TEST_F(PlayerAccountTest, AddGoldTakesOnlyAmountsAboveZero) {
    PlayerAccount& account = CreateAccount(100, 50);
    Listen(account);
    // These are ignored without an error, NaN included, since it does not compare as above 0.
    // Infinity is above 0 and is refused with an exception instead.
    for (float nothing : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()})
        account.AddGold(nothing, ItemType::Other, "Cheat");
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(Setting("player_gold"), 50.0f);

    account.AddGold(5, ItemType::Other, "Cheat");
    EXPECT_EQ(account.Gold(), 55.0f);
    EXPECT_EQ(Setting("player_gold"), 55.0f);
    EXPECT_EQ(told, (std::vector<Told>{{VariableType::Tickets, 5, 55}}));
    EXPECT_EQ(account.Cash(), 100.0f);
}

// The cases run in order on one account, so each starts from the gold and the total the one before
// it left.
TEST_F(PlayerAccountTest, SubstractGoldCountsWholeUnitsAndNeverSpendsGoldThatIsNotThere) {
    PlayerAccount& account = CreateAccount(100, 20);
    Listen(account);
    struct Case {
        float count;
        bool taken;
        float gold, spentGold;
    };
    // Whole units with halves to even: 2.5 counts 2, 3.5 counts 4.
    for (const Case& c : {Case{10, true, 10, 10}, Case{2.5f, true, 7.5f, 12}, Case{3.5f, true, 4, 16},
                          Case{10, false, 4, 16}, Case{0, false, 4, 16}, Case{-1, false, 4, 16}}) {
        told.clear();
        EXPECT_EQ(account.SubstractGold(c.count, ItemType::Other, "Shop"), c.taken) << c.count;
        EXPECT_EQ(account.Gold(), c.gold) << c.count;
        EXPECT_EQ(Setting("player_gold"), c.gold);
        EXPECT_EQ(Setting("total_spendgold"), c.spentGold) << c.count;
        // A refusal is reported by the return value alone, with no event. A purchase is told with
        // the exact count, negative and not rounded.
        const std::vector<Told> expected =
            c.taken ? std::vector<Told>{{VariableType::Tickets, -c.count, c.gold}} : std::vector<Told>{};
        EXPECT_EQ(told, expected);
    }
}

}  // namespace
