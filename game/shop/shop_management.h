#pragma once
// The shop controller's catalogue side: when created it indexes the catalogue, applies the saved
// ownership and gives every kind a valid selection; from then on it writes ownership back before
// each save. Gameplay asks it for the selected machine. There is no shop screen yet.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/config/shop_item_type.h"
#include "game/shop/shop_item_map.h"
#include "game/shop/shop_list.h"
#include "game/shop/shop_ui_pair.h"

namespace Tarnwick::Sallowby::Save {
class SaveGuard;
}

class ShopManagement : public engine::Component {
public:
    ShopManagement(engine::Handle<ShopList> catalogue, std::vector<ShopUIPair> tabs);

    // The controller of the current scene, set first thing when one is created.
    static ShopManagement* Instance() { return instance.get(); }

    engine::Handle<ShopList> shopItems;  // the catalogue, set in the scene
    std::vector<ShopUIPair> ShopPairs;   // the tabs, in display order
    ShopItemMap shopItemsPair;           // built at creation from the catalogue's shared items

    // When created; the save scheduler must exist already: CreateDictionary, LoadSQL,
    // SetDefault, then Instance_OnBeforeSaveGame joins the scheduler's OnBeforeSaveGame.
    void Awake() override;
    // When destroyed: leaves the save event and gives up Instance.
    void OnDestroy() override;

    // Indexes every catalogue entry by code name; a repeated code name throws.
    void CreateDictionary();
    // Applies each saved shop row to its item; rows naming no catalogue item are ignored.
    void LoadSQL();
    // For each tab with a default: an empty or wrong selection becomes the default, which is
    // then owned. A default naming no item throws after the selection is set.
    void SetDefault();
    // The world object of the selected item of `type` (null when none is attached);
    // std::out_of_range when the selection names no item.
    engine::GameObject* GetObject(ShopItemType type) const;
    // Writes every catalogue item's ownership to the shop table.
    void Instance_OnBeforeSaveGame();

private:
    void SubscribeToSaves();

    static inline engine::Handle<ShopManagement> instance;
    engine::Handle<Tarnwick::Sallowby::Save::SaveGuard> saveGuard;
    engine::SubscriptionId saveSubscription = 0;
};
