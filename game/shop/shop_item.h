#pragma once
// One catalogue entry. The catalogue owns its items and everyone else shares them, so a change
// of ownership made through any holder is seen by all.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/graphics/sprite.h"
#include "game/config/shop_item_type.h"

struct ShopItem {
    std::string CodeName;                            // unique key; also the key of its row in the shop table
    engine::Handle<engine::GameObject> WorldObject;  // the item in the world (a machine's model)
    engine::SpritePtr Icon;                          // picture on the item's shop button
    ShopItemType Type = ShopItemType::Machines;      // kind of the item
    bool Owned = false;                              // whether the player owns it

    ShopItemType getType() const { return Type; }
    const engine::SpritePtr& getIcon() const { return Icon; }
    // Null when no object is attached or it has been destroyed.
    engine::GameObject* getObject() const { return WorldObject.get(); }
    const std::string& getCodeName() const { return CodeName; }
    bool isOwned() const { return Owned; }
    void setOwned(bool value) { Owned = value; }
};

using ShopItemPtr = std::shared_ptr<ShopItem>;
