#pragma once
// A testing panel's button that adds the gold typed into InputField to the player account, as a
// cheat (AddGold(amount, Other, "Cheat")). An amount of 0 or less adds nothing. A bad amount, no
// field or no account changes nothing and says nothing: testers just retype.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/input_field.h"

class Button_AddGems : public engine::Cloneable<Button_AddGems> {
public:
    engine::Handle<engine::InputField> InputField;  // the amount to add, as typed

    // Once, when the component is created: takes the clicks of the Button on its own object (an
    // object without one throws, and the component stays inert).
    void Awake() override;

    // The button's click.
    void Add() const;
};
