#pragma once
// Code name to shop item, listed in the order the items were added (the catalogue's), which is
// the order the shop's tabs show them in and the save writes them in.
#include <string>
#include <unordered_map>
#include <vector>

#include "game/shop/shop_item.h"

class ShopItemMap {
public:
    // A code name already present is an error of the scene data: std::invalid_argument.
    void Add(ShopItemPtr item);
    // The item with this code name, or null.
    ShopItem* Find(const std::string& codeName) const;
    // The item with this code name; std::out_of_range naming it when absent.
    ShopItem& At(const std::string& codeName) const;
    // Every item, in the order added.
    const std::vector<ShopItemPtr>& Items() const { return ordered; }

private:
    std::vector<ShopItemPtr> ordered;
    std::unordered_map<std::string, ShopItemPtr> byCode;
};
