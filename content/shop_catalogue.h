#pragma once
// The shop's catalogue, read from content/shop_catalogue.json: every item with its kind, the
// ownership it starts with and a procedural icon, one tab per kind with the item the kind
// starts with, and the price of a machine. The content layer knows nothing of the game, so the
// caller names the kinds; a kind is stored as its index in that list.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/texture.h"
#include "engine/math/color.h"

namespace content {

inline constexpr int kShopIconSize = 128;

// What an icon shows.
enum class ShopPicture { Machine, Star };

struct ShopCatalogueItem {
    std::string codeName;     // unique key; also the key of the item's saved ownership
    int kind;                 // index into the kind names given to Load
    bool owned;               // ownership before anything is saved
    ShopPicture picture;      // "machine" or "star" in the file
    engine::Color color;      // main colour of the icon
    engine::TexturePtr icon;  // kShopIconSize square, distinct per item
};

struct ShopCatalogueTab {
    int kind;                 // index into the kind names given to Load
    std::string defaultCode;  // item the kind starts with; "null" when the kind has none
};

struct ShopCatalogue {
    std::vector<ShopCatalogueItem> items;  // in display order
    std::vector<ShopCatalogueTab> tabs;    // in display order, the first open at start
    float machineCost;                     // cash price of one machine

    // Throws std::runtime_error "<path>: '<entry>' <problem>" for a missing file, malformed
    // JSON, a missing or wrong entry, an unknown kind, a repeated code name, or a default
    // that names no item of its tab's kind.
    static ShopCatalogue Load(const std::filesystem::path& path, std::span<const std::string_view> kindNames);
    // shop_catalogue.json of ContentDir().
    static ShopCatalogue LoadDefault(std::span<const std::string_view> kindNames);
};

// An item's icon: a pale tile of `color` with the picture on it in `color`, its details varied
// by `variant` (the item's place in the file) so that two items never look alike.
engine::TexturePtr MakeShopIcon(ShopPicture picture, engine::Color color, int variant);

}  // namespace content
