#pragma once
// One tab of the shop, set in the scene. The catalogue reads Type and default_code; the screen
// the rest. A tab without a Destination has no buttons (a shop without a screen).
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/graphics/sprite.h"
#include "game/config/shop_item_type.h"

struct ShopUIPair {
    // The object carrying the tab's button, whose image shows the tab state.
    engine::Handle<engine::GameObject> TabButton;
    ShopItemType Type = ShopItemType::Machines;      // kind of the items in the tab
    std::string default_code;                        // item the kind starts with; containing "null": none
    engine::SpritePtr Enabled;                       // tab image while the tab is open
    engine::SpritePtr Disabled;                      // tab image while it is closed
    engine::Handle<engine::GameObject> Destination;  // parent of the tab's item buttons, shown while open
};
