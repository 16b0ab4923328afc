/*
 * Ties a button's click to the account's gold: Awake subscribes through a handle, so a click that
 * outlives the component does nothing, and Add reads the field at that moment.
 */
#include "game/economy/button_add_gems.h"

#include <exception>
#include <optional>

#include "engine/ui/button.h"
#include "game/config/con_var_binding.h"
#include "game/economy/player_account.h"
#include "game/economy/typed_amount.h"

using Tarnwick::Utils::Player::PlayerAccount;

void Button_AddGems::Awake() {
    auto& button =
        Tarnwick::Utils::Config::RequireComponent<engine::Button>(*this, "Button_AddGems", "Button");
    button.onClick.Subscribe([self = handle<Button_AddGems>()] {
        if (auto* adder = self.get()) adder->Add();
    });
}

void Button_AddGems::Add() const {
    PlayerAccount* account = PlayerAccount::Instance(gameObject().scene());
    const std::optional<float> amount = Tarnwick::Utils::Player::TypedAmount(InputField);
    if (!account || !amount) return;
    try {
        // AddGold drops counts not above 0, so a negative entry cannot lower the gold as it would
        // the cash.
        account->AddGold(*amount, Tarnwick::Utils::Player::ItemType::Other, "Cheat");
    } catch (const std::exception&) {
        // A sum beyond the float range: the account refused it before changing anything.
    }
}
