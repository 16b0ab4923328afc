// The testing panel's currency buttons, clicked through the interface: a fixed amount of cash,
// or the amount typed into a field, added to the player account.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/economy/button_add_cash.h"
#include "game/economy/button_add_gems.h"
#include "game/economy/cash_label.h"
#include "game/economy/player_account.h"
#include "tests/support/interface_fixture.h"

namespace {

using Tarnwick::Utils::Player::PlayerAccount;
using Tarnwick::Utils::Player::VariableType;
using Heard = std::tuple<VariableType, float, float>;

class CurrencyButtons : public testing_support::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        field = &Field("InputField", {100, 100, 300, 60});
        cashButton = &ButtonAt("Button_AddCash", {100, 200, 200, 80});
        cashButton->AddComponent<Button_AddCash>().InputField = field->handle<engine::InputField>();
        gemsButton = &ButtonAt("Button_AddGems", {100, 300, 200, 80});
        gemsButton->AddComponent<Button_AddGems>().InputField = field->handle<engine::InputField>();
    }

    engine::InputField& Field(const std::string& name, engine::Rect r) {
        auto& o = ImageAt(name, r);
        auto& shown = o.CreateChild("Text").AddComponent<engine::Text>();
        auto& f = o.AddComponent<engine::InputField>();
        f.textComponent = shown.handle<engine::Text>();
        return f;
    }
    // A fresh account on the registry's balances, its events recorded in `heard`.
    PlayerAccount& NewAccount(float cash = 100, float gold = 50) {
        if (account) engine.DestroyImmediate(account->gameObject());
        settings().setValue("player_cash", cash);
        settings().setValue("player_gold", gold);
        settings().setValue("total_cash", 0.0f);
        settings().setValue("total_spend", 0.0f);
        account = &scene.CreateObject("Account").AddComponent<PlayerAccount>();
        heard.clear();
        account->OnAccountChanged.Subscribe(
            [this](VariableType t, float change, float total) { heard.emplace_back(t, change, total); });
        return *account;
    }
    float Setting(const char* name) { return settings().getFloat(name); }

    engine::InputField* field = nullptr;
    engine::GameObject* cashButton = nullptr;
    engine::GameObject* gemsButton = nullptr;
    PlayerAccount* account = nullptr;
    std::vector<Heard> heard;
};

TEST_F(CurrencyButtons, TypingIntoTheGoldFieldAddsThatGold) {
    NewAccount();
    Tap(field->gameObject());
    input.AddText("25");
    Frames();
    Tap(*gemsButton);
    EXPECT_EQ(account->Gold(), 75.0f);
    EXPECT_EQ(Setting("player_gold"), 75.0f);
    EXPECT_EQ(heard, std::vector<Heard>{Heard(VariableType::Tickets, 25, 75)});
    EXPECT_EQ(field->text(), "25") << "kept, so the next click adds as much again";
}

// Each text as typed, clicked on each button, on a balance of 100 cash and 50 gold.
TEST_F(CurrencyButtons, TypedNumbersAreAdded) {
    struct Case {
        const char* text;
        float cash;  // after a click of the cash button
        float gold;  // after a click of the gold button
    };
    const Case cases[] = {
        {"25", 125, 75},      {" 12.5 ", 112.5f, 62.5f},
        {"+1e3", 1100, 1050}, {"-30", 70, 50},  // cash goes down; gold only ever goes up here
        {"-500", 0, 50},                        // never below 0
        {"0", 100, 50},                         // a change of 0 is still told for cash
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        field->SetText(c.text);
        NewAccount();
        Tap(*cashButton);
        EXPECT_EQ(account->Cash(), c.cash);
        EXPECT_EQ(Setting("player_cash"), c.cash);
        EXPECT_EQ(Setting("total_cash"), std::max(c.cash - 100, 0.0f));
        EXPECT_EQ(Setting("total_spend"), std::max(100 - c.cash, 0.0f));
        EXPECT_EQ(heard, std::vector<Heard>{Heard(VariableType::Cash, c.cash - 100, c.cash)});
        NewAccount();
        Tap(*gemsButton);
        EXPECT_EQ(account->Gold(), c.gold);
        EXPECT_EQ(Setting("player_gold"), c.gold);
        EXPECT_EQ(heard.size(), c.gold > 50 ? 1u : 0u);
    }
}

TEST_F(CurrencyButtons, TextsThatAreNotAmountsChangeNothing) {
    // "2,5" is neither a decimal comma nor a thousands separator; 1e39 is beyond any float; no
    // balance can hold NaN or the infinities.
    for (const char* text : {"abc", "", "25abc", "2,5", "1e39", "NaN", "Infinity", "-Infinity"}) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        field->SetText(text);
        NewAccount();
        Tap(*cashButton);
        Tap(*gemsButton);
        EXPECT_EQ(account->Cash(), 100.0f);
        EXPECT_EQ(account->Gold(), 50.0f);
        EXPECT_EQ(Setting("player_cash"), 100.0f);
        EXPECT_EQ(Setting("player_gold"), 50.0f);
        EXPECT_EQ(Setting("total_cash"), 0.0f);
        EXPECT_TRUE(heard.empty());
    }
}

TEST_F(CurrencyButtons, AFixedAmountIsAddedAtEachClickCountedAndShownCounting) {
    auto& fixed = ButtonAt("Button_AddCashFixed", {400, 200, 200, 80});
    fixed.AddComponent<Button_AddCash>().Cash = 1000;
    auto& label = canvas.CreateChild("CashText").AddComponent<engine::Text>();
    label.raycastTarget = false;
    label.gameObject().AddComponent<Tarnwick::Utils::Player::CashLabel>();
    NewAccount(100);
    Frames();
    EXPECT_EQ(label.text, "<sprite=0> 100");
    Tap(fixed);
    Tap(fixed);
    EXPECT_EQ(account->Cash(), 2100.0f);
    EXPECT_EQ(Setting("total_cash"), 2000.0f);
    EXPECT_EQ(heard, (std::vector<Heard>{Heard(VariableType::Cash, 1000, 1100),
                                         Heard(VariableType::Cash, 1000, 2100)}));
    // The label counts from what it showed towards the new balance, and arrives.
    EXPECT_NE(label.text, "<sprite=0> 2.10K");
    Frames(120);
    EXPECT_EQ(label.text, "<sprite=0> 2.10K");
}

// A sum the account refuses, a field gone, no account: a click changes nothing and says nothing.
TEST_F(CurrencyButtons, WhatCannotBeAddedIsIgnoredQuietly) {
    engine::Log::Capture log;
    field->SetText("3e38");
    NewAccount();
    Tap(*cashButton);
    Tap(*cashButton);  // 6e38 is beyond the float range
    EXPECT_EQ(account->Cash(), 100 + 3e38f);
    Tap(*gemsButton);
    Tap(*gemsButton);
    EXPECT_EQ(account->Gold(), 50 + 3e38f);

    engine.DestroyImmediate(account->gameObject());
    account = nullptr;
    EXPECT_EQ(PlayerAccount::Instance(&scene), nullptr);
    Tap(*cashButton);
    Tap(*gemsButton);

    NewAccount();
    engine.DestroyImmediate(field->gameObject());
    Tap(*gemsButton);
    EXPECT_EQ(account->Gold(), 50.0f);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
