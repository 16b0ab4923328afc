#pragma once
// The on-screen cash balance. It does not jump to a new balance but counts towards it: it shows
// the account's Cash() + BonusCash and works that offset towards 0 a little every frame, closing
// 7 % of the gap per frame at normal frame rates, never less than 0.5 % of the balance, in whole
// units. One per scene: each label works the account's one offset.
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
    // Every frame: shows the balance the first time an account is there, then one counting step
    // and a new text while the offset is not 0; an idle label costs one comparison.
    void Update() override;

private:
    static void CountTowardsBalance(PlayerAccount& account);
    void Show(const PlayerAccount& account);

    engine::Handle<engine::Text> text_;
    bool shown_ = false;
};

}  // namespace Tarnwick::Utils::Player
