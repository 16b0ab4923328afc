#pragma once
// The gold balance on screen, "Gold 1,250" (compact from 1000: "Gold 12.50K"). Gold has no
// counting label of its own: the text is rewritten only when the balance differs from what it
// shows.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace Tarnwick::Utils::Player {

class GoldLabel : public engine::Cloneable<GoldLabel> {
public:
    // When created: finds the Text on its own object (a label built without one throws and stays
    // inert).
    void Awake() override;
    // Every frame: shows the account's gold when it is not what the text shows; nothing while
    // there is no account.
    void Update() override;

private:
    engine::Handle<engine::Text> text_;
    bool shown_ = false;
    float gold_ = 0;  // what the text shows, once shown_
};

}  // namespace Tarnwick::Utils::Player
