/*
 * Copies the parsed catalogue into the shop's items and tabs, keeping file order and leaving the
 * scene objects unset.
 */
#include "game/shop/shop_scene_data.h"

#include <memory>

#include "game/config/shop_item_type.h"

std::vector<ShopItemPtr> MakeShopItems(const content::ShopCatalogue& catalogue) {
    std::vector<ShopItemPtr> items;
    for (const content::ShopCatalogueItem& entry : catalogue.items) {
        auto item = std::make_shared<ShopItem>();
        item->CodeName = entry.codeName;
        // The icon is dereferenced for its name, so every entry must come with one.
        item->Icon = engine::Sprite::Create(entry.icon, entry.icon->name);
        // The kind is used as an index into kShopItemTypes and must lie within it, here and for
        // the tabs.
        item->Type = kShopItemTypes[entry.kind];
        item->Owned = entry.owned;
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<ShopUIPair> MakeShopPairs(const content::ShopCatalogue& catalogue) {
    std::vector<ShopUIPair> tabs;
    for (const content::ShopCatalogueTab& entry : catalogue.tabs) {
        ShopUIPair tab;
        tab.Type = kShopItemTypes[entry.kind];
        tab.default_code = entry.defaultCode;
        tabs.push_back(std::move(tab));
    }
    return tabs;
}

content::ShopCatalogue LoadShopCatalogue() {
    return content::ShopCatalogue::LoadDefault(kShopItemTypeNames);
}
