#include "game/economy/cash_label.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/config/con_var_binding.h"
#include "game/economy/player_account.h"
#include "game/economy/text_mechanic.h"

namespace Tarnwick::Utils::Player {
namespace {

constexpr float kGapPerSecond = 2.0f;       // at low frame rates: twice the gap per second
constexpr float kGapPerFrame = 0.07f;       // at normal ones: 7 % of the gap per frame
constexpr float kBalancePerFrame = 0.005f;  // never less than 0.5 % of the balance
// A step that rounds to nothing would leave the label short of the balance for good.
constexpr float kSmallestStep = 1.0f;
constexpr float kCompactFrom = 1000.0f;  // amounts from here on show in the compact form

}  // namespace

void CashLabel::Awake() {
    text_ = Config::RequireComponent<engine::Text>(*this, "CashLabel", "Text").handle<engine::Text>();
}

void CashLabel::Update() {
    PlayerAccount* account = PlayerAccount::Instance(gameObject().scene());
    if (!account || !text_) return;
    const bool counting = std::abs(account->BonusCash) > std::numeric_limits<float>::denorm_min();
    if (shown_ && !counting) return;
    if (counting) CountTowardsBalance(*account);
    Show(*account);
}

void CashLabel::Redraw() {
    if (PlayerAccount* account = PlayerAccount::Instance(gameObject().scene()); account && text_)
        Show(*account);
}

void CashLabel::CountTowardsBalance(PlayerAccount& account) {
    // A second label in the same frame only shows: the gap closes at one label's pace.
    if (account.bonusCountedFrame == engine::Time::frameCount()) return;
    account.bonusCountedFrame = engine::Time::frameCount();
    const float offset = account.BonusCash;
    const float gap = std::abs(offset);
    float step = gap * kGapPerSecond * engine::Time::deltaTime();
    step = std::max(step, gap * kGapPerFrame);
    step = std::max(step, account.Cash() * kBalancePerFrame);
    step = std::max(std::nearbyint(step), kSmallestStep);  // whole units, halves to even
    // Towards 0 without passing it: what the label shows stays between two balances, never below 0.
    account.BonusCash = offset > 0 ? std::max(offset - step, 0.0f) : std::min(offset + step, 0.0f);
}

void CashLabel::Show(const PlayerAccount& account) {
    const float shown = account.Cash() + account.BonusCash;
    text_->text = TextMechanic::FormatText(shown, true, shown < kCompactFrom ? 0 : 2);
    shown_ = true;
}

}  // namespace Tarnwick::Utils::Player
