#pragma once
// The shop screen's controller. When created it indexes the catalogue, applies the saved
// ownership and gives every kind a valid selection (the catalogue side, which gameplay asks for
// the selected machine); then it builds one tab per item kind with one button per catalogue
// item, and sells machines: Buy gives a random machine the player does not own for Cost in cash,
// BuyAd gives one for 30 % of Cost after a rewarded video. Ownership is written back before each
// save. The screen's parts are scene data; a controller given none of them (no tab Destination,
// no buttons, no counter) keeps only its catalogue side. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/reward_ad_request.h"
#include "game/config/shop_item_type.h"
#include "game/economy/cash_label.h"
#include "game/economy/player_account.h"
#include "game/shop/shop_item_map.h"
#include "game/shop/shop_list.h"
#include "game/shop/shop_object.h"
#include "game/shop/shop_ui_pair.h"

namespace Tarnwick::Sallowby::Save {
class SaveGuard;
}

class ShopManagement : public engine::Component, public Tarnwick::Utils::Ads::RewardAdRequest {
public:
    // The share of Cost that a machine costs after a rewarded video.
    static constexpr float kAdPriceShare = 0.3f;
    // What the ad price label says once an ad purchase could not start.
    static constexpr const char* kNoAdText = "No ad :C / No cash";
    // The rewarded request's label in analytics.
    static constexpr const char* kRewardRequest = "popup_shop";

    ShopManagement(engine::Handle<ShopList> catalogue, std::vector<ShopUIPair> tabs);

    // The controller of `scene`, set first thing when one is created there; nullptr while it
    // has none (or for no scene).
    static ShopManagement* Instance(const engine::Scene* scene) {
        return engine::FindInScene<ShopManagement>(scene);
    }

    // --- Scene data, set before the controller is created ---
    engine::Handle<ShopList> shopItems;  // the catalogue
    std::vector<ShopUIPair> ShopPairs;   // the tabs, in display order; the first is open at start
    std::shared_ptr<engine::GameObject> ComingSoonTemplate;      // put in a tab with no items
    std::shared_ptr<engine::GameObject> ShopButtonTemplate;      // an item button (see ShopObject)
    engine::Handle<engine::Button> BuyButton;                    // buys a random machine for cash
    engine::Handle<engine::Text> BuyCost;                        // its price
    engine::Handle<engine::Button> BuyButtonAd;                  // buys one after a rewarded video
    engine::Handle<engine::Text> BuyCostAd;                      // its price
    float Cost = 0;                                              // price of a machine in cash
    engine::Handle<Tarnwick::Utils::Player::CashLabel> Counter;  // the player's cash

    // --- Built at creation ---
    ShopItemMap shopItemsPair;             // the catalogue's shared items by code name
    std::map<std::string, ShopObject> ob;  // the item buttons by code name

    // When created; the player account and the save scheduler must exist already (else
    // std::logic_error): joins the account's OnAccountChanged and shows the cash,
    // CreateDictionary, LoadSQL, SetDefault, writes both prices, builds every tab (CreateShopTab)
    // and opens the first, joins the scheduler's OnBeforeSaveGame, and binds the buy buttons.
    void Awake() override;
    // Each time the screen is shown: the ad price label shows the price again, whatever the
    // last ad purchase that could not start left on it.
    void OnEnable() override;
    // When destroyed: leaves both events and gives up Instance.
    void OnDestroy() override;

    // --- Catalogue side ---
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

    // --- Screen side ---
    // Puts one button per catalogue item of the tab's kind under its Destination, or one
    // coming-soon element when there is none. A tab without a Destination gets nothing.
    void CreateShopTab(const ShopUIPair& tab);
    // The tab click: every tab closed (Destination hidden, image Disabled), then `index` open.
    void OpenTab(std::size_t index);
    // Redraws every item button.
    void RefreshAll();
    // Makes `item` the selected one of its kind (the selection variable's change event fires)
    // and redraws every button. When the previous selection's world object is out in the world
    // (the machine in use), `item`'s object takes its place at once, so the world shows what
    // is selected.
    void SelectItem(const ShopItem& item);
    // The buy button: with at least Cost in cash and a machine not owned yet, a random one of
    // those becomes owned and selected and Cost is taken from the cash. Otherwise nothing.
    void Buy();
    // The ad button: with a machine not owned yet, at least 30 % of Cost in cash and a video
    // ready, asks the ad manager for a rewarded video, whose outcome arrives later. Otherwise
    // the ad price label says kNoAdText.
    void BuyAd();
    // The video was watched to the end: Buy at 30 % of Cost, if that is still possible.
    void OnAdWatched() override;
    // The video was closed early or could not be shown: nothing is bought or charged.
    void OnAdClosed() override {}
    // Any change of cash or gold: the counter shows what the account holds now.
    void Instance_OnAccountChanged(Tarnwick::Utils::Player::VariableType type, float change,
                                   float total) const;

    // What the ad purchase takes from the cash.
    float AdCost() const { return Cost * kAdPriceShare; }

private:
    // Grants a random machine not owned yet for `price`, which becomes the selected one; nothing
    // when none is left or the cash is below the price.
    void BuyMachine(float price);
    std::vector<ShopItemPtr> MachinesNotOwned() const;
    void ShowPrices() const;
    void SubscribeToAccount();
    void SubscribeToSaves();
    void BindButtons();

    engine::Handle<Tarnwick::Sallowby::Save::SaveGuard> saveGuard;
    engine::SubscriptionId saveSubscription = 0;
    engine::Handle<Tarnwick::Utils::Player::PlayerAccount> account;
    engine::SubscriptionId accountSubscription = 0;
};
