/*
 * Polls the account every frame and rewrites the label only when its gold differs from the amount
 * last written.
 */
#include "game/economy/gold_label.h"

#include "game/config/con_var_binding.h"
#include "game/economy/player_account.h"
#include "game/economy/text_mechanic.h"

namespace Tarnwick::Utils::Player {
namespace {

constexpr float kCompactFrom = 1000.0f;  // as the cash label: compact from here on

std::string TextFor(float gold) {
    return "Gold " + TextMechanic::FormatText(gold, false, gold < kCompactFrom ? 0 : 2);
}

}  // namespace

void GoldLabel::Awake() {
    text_ = Config::RequireComponent<engine::Text>(*this, "GoldLabel", "Text").handle<engine::Text>();
}

void GoldLabel::Update() {
    const PlayerAccount* account = PlayerAccount::Instance(gameObject().scene());
    engine::Text* text = text_.get();
    // Without shown_, an account holding 0 gold would equal the initial gold_ and the text would
    // not be written the first time.
    if (!account || !text || (shown_ && account->Gold() == gold_)) return;
    gold_ = account->Gold();
    shown_ = true;
    text->text = TextFor(gold_);
}

}  // namespace Tarnwick::Utils::Player
