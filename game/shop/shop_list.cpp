/*
 * A linear search of the catalogue by exact, case-sensitive code name, which steps over null
 * entries.
 */
#include "game/shop/shop_list.h"

#include <algorithm>

ShopItemPtr ShopList::Find(std::string_view codeName) const {
    auto it = std::find_if(ShopItems.begin(), ShopItems.end(),
                           [&](const ShopItemPtr& item) { return item && item->CodeName == codeName; });
    return it == ShopItems.end() ? nullptr : *it;
}
