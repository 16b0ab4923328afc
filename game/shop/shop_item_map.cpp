/*
 * Keeps each item in two containers sharing one pointer: a hash map for lookup by code name and a
 * vector for the order.
 */
#include "game/shop/shop_item_map.h"

#include <stdexcept>

void ShopItemMap::Add(ShopItemPtr item) {
    // A duplicate throws before the vector is touched, leaving both containers in step.
    if (!byCode.try_emplace(item->CodeName, item).second)
        throw std::invalid_argument("Shop catalogue holds the code name \"" + item->CodeName + "\" twice");
    ordered.push_back(std::move(item));
}

ShopItem* ShopItemMap::Find(const std::string& codeName) const {
    auto it = byCode.find(codeName);
    return it == byCode.end() ? nullptr : it->second.get();
}

ShopItem& ShopItemMap::At(const std::string& codeName) const {
    if (ShopItem* item = Find(codeName)) return *item;
    throw std::out_of_range("No shop item has the code name \"" + codeName + "\"");
}
