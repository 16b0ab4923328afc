#pragma once
// The kinds of shop item. The selected item of a kind lives in the string variable
// "shop_" + the kind's lower-case name; the settings registry and the shop controller both
// build those keys from here, so they cannot drift apart. It sits with the registry, which
// registers one such variable per kind.
#include <array>
#include <string>
#include <string_view>

enum class ShopItemType { Machines = 0, Stars = 1, Water = 2 };

// Every kind, in enumeration order.
inline constexpr std::array<ShopItemType, 3> kShopItemTypes = {ShopItemType::Machines, ShopItemType::Stars,
                                                               ShopItemType::Water};

// The kind's name in lower case: "machines", "stars", "water".
constexpr std::string_view ShopItemTypeLowerName(ShopItemType type) {
    switch (type) {
        case ShopItemType::Machines:
            return "machines";
        case ShopItemType::Stars:
            return "stars";
        case ShopItemType::Water:
            return "water";
    }
    return "";
}

// Every kind's lower-case name, in enumeration order: how the catalogue file names kinds.
inline constexpr std::array<std::string_view, 3> kShopItemTypeNames = {
    ShopItemTypeLowerName(ShopItemType::Machines), ShopItemTypeLowerName(ShopItemType::Stars),
    ShopItemTypeLowerName(ShopItemType::Water)};

// The key of the string variable holding the selected item of a kind: "shop_machines", ...
inline std::string ShopSelectionKey(ShopItemType type) {
    return "shop_" + std::string(ShopItemTypeLowerName(type));
}
