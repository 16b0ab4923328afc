#pragma once
// Something drawn in a colour that animation clips may drive (colour and alpha tracks): the
// interface's graphics implement it. A clip's colour track finds the first Tintable component
// of the object it animates.
#include "engine/math/color.h"

namespace engine {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color tint() const = 0;
    virtual void SetTint(Color color) = 0;
};

}  // namespace engine
