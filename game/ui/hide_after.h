#pragma once
// A marker that scenes may carry on an object; it does nothing by itself.
#include "engine/core/component.h"

class HideAfter : public engine::Cloneable<HideAfter> {};
