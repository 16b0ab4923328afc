#pragma once
// A marker component with no fields and no behaviour; scenes may carry it.
#include "engine/core/component.h"

class TexturePainter : public engine::Cloneable<TexturePainter> {};
