#pragma once
// A testing panel's button that adds cash to the player account: Cash at every click, or the
// amount typed into InputField when one is set. A negative amount lowers the balance, never below
// 0; the gain or loss is counted in the running totals like any other. A bad amount, no account,
// or an account that refuses the sum changes nothing and says nothing: testers just retype.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/input_field.h"

class Button_AddCash : public engine::Cloneable<Button_AddCash> {
public:
    float Cash = 0;                                 // added at each click when there is no field
    engine::Handle<engine::InputField> InputField;  // optional: the amount to add, as typed

    // Once, when the component is created: takes the clicks of the Button on its own object (an
    // object without one throws, and the component stays inert).
    void Awake() override;

    // The button's click.
    void Add() const;
};
