#pragma once
// The on-screen cash balance. It does not jump to a new balance but counts towards it: it shows
// the account's Cash() + BonusCash and works that offset towards 0 a little every frame, closing
// 7 % of the gap per frame at normal frame rates, never less than 0.5 % of the balance, in whole
// units. Several labels may show the balance at once (the HUD's, the shop's): the offset is
// worked once per frame, by the first of them to update, and each shows the result.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace Tarnwick::Utils::Player {

class PlayerAccount;

class CashLabel : public engine::Cloneable<CashLabel> {
public:
    // When created: finds the Text on its own object (a label built without one throws and stays
    // inert).
    void Awake() override;
    // Each time the label is shown: it was not updated while hidden, so its next update writes
    // what the account holds now.
    void OnEnable() override { shown_ = false; }
    // Every frame: shows the balance the first time an account is there, then one counting step
    // and a new text while the offset is not 0; an idle label costs one comparison.
    void Update() override;
    // Writes what the account holds now (balance plus offset), at once; nothing without an
    // account.
    void Redraw();

private:
    static void CountTowardsBalance(PlayerAccount& account);
    void Show(const PlayerAccount& account);

    engine::Handle<engine::Text> text_;
    bool shown_ = false;
};

}  // namespace Tarnwick::Utils::Player
