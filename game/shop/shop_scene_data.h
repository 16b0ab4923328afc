#pragma once
// The shop catalogue file turned into the scene's shop data. World objects are left for the
// scene builder to attach (ShopList::Find), the tabs' buttons, pictures and containers for the
// shop screen's builder.
#include <vector>

#include "content/shop_catalogue.h"
#include "game/shop/shop_item.h"
#include "game/shop/shop_ui_pair.h"

// One item per catalogue entry, in file order, each with its icon as a sprite.
std::vector<ShopItemPtr> MakeShopItems(const content::ShopCatalogue& catalogue);
// One tab per catalogue tab, in file order, with its kind and default item.
std::vector<ShopUIPair> MakeShopPairs(const content::ShopCatalogue& catalogue);
// The catalogue file of the content folder, read with the shop's kind names.
content::ShopCatalogue LoadShopCatalogue();
