/*
 * Ties a button's click to the player account: Awake subscribes once, and each click then looks up
 * the scene's account afresh, settles the amount and sets the new balance.
 */
#include "game/economy/button_add_cash.h"

#include <exception>
#include <optional>

#include "engine/ui/button.h"
#include "game/config/con_var_binding.h"
#include "game/economy/player_account.h"
#include "game/economy/typed_amount.h"

using Tarnwick::Utils::Player::PlayerAccount;

void Button_AddCash::Awake() {
    auto& button =
        Tarnwick::Utils::Config::RequireComponent<engine::Button>(*this, "Button_AddCash", "Button");
    button.onClick.Subscribe([self = handle<Button_AddCash>()] {
        if (auto* adder = self.get()) adder->Add();
    });
}

void Button_AddCash::Add() const {
    PlayerAccount* account = PlayerAccount::Instance(gameObject().scene());
    if (!account) return;
    // A set field decides alone: text that yields no amount ends the click instead of falling back
    // to Cash.
    const std::optional<float> amount = InputField ? Tarnwick::Utils::Player::TypedAmount(InputField) : Cash;
    if (!amount) return;
    try {
        account->SetCash(account->Cash() + *amount);
    } catch (const std::exception&) {
        // A sum beyond the float range: the account refused it before changing anything.
    }
}
