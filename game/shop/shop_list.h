#pragma once
// The catalogue as placed in the scene: every shop item, in display order.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/shop/shop_item.h"

class ShopList : public engine::Component {
public:
    // Scene data, filled when the scene is built.
    std::vector<ShopItemPtr> ShopItems;

    // The entries as a new list, in array order; the items themselves are shared.
    std::vector<ShopItemPtr> getList() const { return ShopItems; }
    // The first entry with this code name, or null; how the scene builder attaches models.
    ShopItemPtr Find(std::string_view codeName) const;
};
