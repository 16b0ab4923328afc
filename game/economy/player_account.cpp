#include "game/economy/player_account.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/log.h"
#include "game/config/con_var_binding.h"
#include "game/config/settings.h"
#include "game/config/settings_keys.h"
#include "game/config/timestamp_frame.h"

namespace Tarnwick::Utils::Player {
namespace {

using Config::Settings;
namespace Keys = Config::Keys;

// Money that is not a finite number would be saved and could never be spent or earned again.
void RequireFinite(float amount, const char* what) {
    if (!std::isfinite(amount))
        throw std::invalid_argument(std::string("PlayerAccount: ") + what + " is not a finite number");
}

// A saved balance that no change could have left (a damaged or edited save) starts again from 0.
float SavedBalance(float saved, const char* name) {
    if (std::isfinite(saved) && saved >= 0) return saved;
    engine::Log::Error(std::string("PlayerAccount: saved ") + name +
                       " is not a number of 0 or more; it reads as 0");
    return 0;
}

void AddToTotal(const char* name, float amount) {
    Settings& settings = Settings::Instance();
    settings.setValue(name, settings.getFloat(name) + amount);
}

}  // namespace

void PlayerAccount::Awake() {
    // All found before any field is set: an account whose creation failed keeps no half state.
    Config::ConVarInteger& doubleUntil = Config::FindConVarInteger(Keys::kGoldMultiplierTime);
    Config::ConVarFloat& cash = Config::FindConVarFloat(Keys::kPlayerCash);
    const float gold = Settings::Instance().getFloat(Keys::kPlayerGold);
    Cash2XConvar = &doubleUntil;
    CashConVar = &cash;
    cash_ = SavedBalance(cash.getFloat(), Keys::kPlayerCash);
    gold_ = SavedBalance(gold, Keys::kPlayerGold);
    // A corrected balance goes back into the registry, so the next save mends the save.
    if (!(cash.getFloat() == cash_)) WriteCash();
    if (!(gold == gold_)) SetGold(gold_);
    gameObject().scene()->registry().Set(*this);
}

void PlayerAccount::OnDestroy() {
    if (engine::Scene* scene = gameObject().scene()) scene->registry().Forget(*this);
}

void PlayerAccount::SetCash(float value) {
    RequireCreated();
    RequireFinite(value, "the cash balance");
    const float balance = std::max(value, 0.0f);
    // What actually moved: a balance clipped at 0 only spent what there was.
    const float change = balance - cash_;
    // The totals come first: a registry without them throws before anything has changed.
    if (change > 0) {
        AddToTotal(Keys::kTotalCash, change);
    } else if (change < 0) {
        AddToTotal(Keys::kTotalSpend, -change);
    }
    BonusCash -= change;
    cash_ = balance;
    // Written before subscribers hear of it, so they find the registry agreeing with the account.
    WriteCash();
    Announce(VariableType::Cash, change, cash_);
}

void PlayerAccount::WriteCash() const {
    CashConVar->setValue(cash_);
    Settings::Instance().setValue(Keys::kPlayerCash, cash_);
}

float PlayerAccount::GetRealIncome(float income, bool double_cash, bool /*signs_bonus*/) const {
    if (!double_cash) return income;
    RequireCreated();
    // Doubled up to and including the second the variable holds.
    return Cash2XConvar->getInt() < TimestampFrame::TimestampSecond ? income : income * 2;
}

float PlayerAccount::AddCash(float income, bool double_cash, bool signs_bonus) {
    const float real = GetRealIncome(income, double_cash, signs_bonus);
    SetCash(real + cash_);
    return real;
}

void PlayerAccount::AddCashAd(float cash) {
    SetCash(cash_ + cash);
}

void PlayerAccount::AddGold(float count, ItemType /*itemType*/, const std::string& /*itemId*/) {
    RequireCreated();
    if (!(count > 0)) return;
    const float gold = gold_ + count;
    RequireFinite(gold, "the gold balance");
    SetGold(gold);
    Announce(VariableType::Tickets, count, gold_);
}

bool PlayerAccount::SubstractGold(float count, ItemType /*itemType*/, const std::string& /*itemId*/) {
    RequireCreated();
    if (!(count > 0) || count > gold_) return false;
    AddToTotal(Keys::kTotalSpendGold, std::nearbyint(count));
    SetGold(gold_ - count);
    Announce(VariableType::Tickets, -count, gold_);
    return true;
}

void PlayerAccount::SetGold(float value) {
    gold_ = value;
    Settings::Instance().setValue(Keys::kPlayerGold, value);
}

void PlayerAccount::Announce(VariableType type, float change, float total) const {
    if (!OnAccountChanged.HasSubscribers()) return;
    try {
        OnAccountChanged.Invoke(type, change, total);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    } catch (...) {
        engine::Log::Error("PlayerAccount: unknown error in a subscriber");
    }
}

void PlayerAccount::RequireCreated() const {
    // An account whose creation failed knows no balance: writing one would overwrite the save.
    if (!CashConVar) throw std::logic_error("PlayerAccount: used although its creation failed");
}

}  // namespace Tarnwick::Utils::Player
