#pragma once
// The player's two currencies, cash and gold, for its scene, and the only place that
// changes them. Every change keeps the running totals in the settings registry, writes the new
// balance there at once (the save persists the registry) and then tells OnAccountChanged. The
// on-screen cash label (CashLabel) shows Cash() + BonusCash and works the offset towards 0.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "game/config/con_var.h"

namespace Tarnwick::Utils::Player {

// The currency named in an account event.
enum class VariableType : std::int32_t { Cash = 0, Tickets = 1 /* gold */ };

// Item categories the gold operations accept and ignore; this game only uses Other.
enum class ItemType : std::int32_t { Other = 6 };

// The currency, the signed change and the balance after it.
using AccountChanged = std::function<void(VariableType type, float change, float total)>;

class PlayerAccount : public engine::Component {
public:
    // The account of `scene`, the one created last there; nullptr while it has none (or for no
    // scene). Each scene has its own: a rebuilt scene never answers with its predecessor's.
    static PlayerAccount* Instance(const engine::Scene* scene) {
        return engine::FindInScene<PlayerAccount>(scene);
    }

    // Told after each change of cash or gold. A subscriber's error is logged with its message and
    // ends that call (later subscribers miss that change); the change itself stands.
    engine::Event<VariableType, float, float> OnAccountChanged;

    Config::ConVarFloat* CashConVar = nullptr;      // "player_cash", found when created
    Config::ConVarInteger* Cash2XConvar = nullptr;  // "gold_multiplier_time", found when created
    // Display offset of the cash label: the label shows Cash() + BonusCash. Every cash change
    // moves it by minus the change, so the label starts from what it showed and counts to the new
    // balance; the label works it back to 0.
    float BonusCash = 0;
    // The frame in which a cash label last worked BonusCash: the labels work it once a frame.
    long long bonusCountedFrame = -1;

    float Cash() const { return cash_; }
    // The cash update: the balance becomes `value`, or 0 for anything below, and the amount that
    // actually came in or went out is added to "total_cash" or "total_spend". "player_cash" is
    // written twice, through CashConVar and through the registry (two change events), then
    // subscribers hear (Cash, change, balance). A total missing from the registry throws before
    // anything has changed; so does a value that is not a finite number (std::invalid_argument).
    void SetCash(float value);

    float Gold() const { return gold_; }

    // `income`, doubled when `double_cash` is set and the frame clock's second has not passed
    // "gold_multiplier_time". `signs_bonus` has no effect.
    float GetRealIncome(float income, bool double_cash, bool signs_bonus) const;
    // The cash update by GetRealIncome(income, ...); returns that amount.
    float AddCash(float income, bool double_cash, bool signs_bonus);
    // A rewarded video's cash: the cash update by `cash`.
    void AddCashAd(float cash);
    // Adds `count` gold and tells subscribers (Tickets, count, gold). A count that is not above 0
    // does nothing; a total that is not a finite number is std::invalid_argument.
    void AddGold(float count, ItemType itemType, const std::string& itemId);
    // Takes `count` gold when the player has that much: "total_spendgold" grows by the count
    // rounded to whole units (halves to even), then subscribers hear (Tickets, -count, gold).
    // Returns false, changing nothing, for a count that is not above 0 or more than the balance.
    bool SubstractGold(float count, ItemType itemType, const std::string& itemId);

    // When created: finds its variables and reads both balances from the registry (one that is
    // not a number of 0 or more reads as 0, logged), then becomes its scene's Instance. A missing variable or
    // one of another kind throws, and every operation of that account then throws
    // std::logic_error.
    void Awake() override;
    void OnDestroy() override;

private:
    void WriteCash() const;
    void SetGold(float value);
    void Announce(VariableType type, float change, float total) const;
    void RequireCreated() const;

    float cash_ = 0;  // 0 or above
    float gold_ = 0;  // 0 or above
};

}  // namespace Tarnwick::Utils::Player
