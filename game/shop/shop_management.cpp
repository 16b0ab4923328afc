/*
 * Runs the shop from the catalogue's shared items, so ownership set here is seen by every holder.
 * Awake loads ownership, settles the selections and only then builds the buttons and joins the
 * save event. Both purchases end in BuyMachine, which marks a machine as owned, passes it to
 * SelectItem and takes the cash. The selection itself lives in Settings under one key per item
 * type, while ownership goes to the shop table before a save.
 */
#include "game/shop/shop_management.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/random_list.h"
#include "engine/ui/image.h"
#include "game/ads/ads_management.h"
#include "game/config/settings.h"
#include "game/config/value_text.h"
#include "game/persistence/save_guard.h"
#include "game/persistence/sql_connection.h"

using Tarnwick::Sallowby::Save::SaveGuard;
using Tarnwick::Utils::Ads::AdsManagement;
using Tarnwick::Utils::Config::Settings;
using Tarnwick::Utils::Player::PlayerAccount;
using Tarnwick::Utils::Player::VariableType;
using Tarnwick::Utils::SQL::ShopRow;
using Tarnwick::Utils::SQL::SQLConnection;

namespace {

// A price on a buy button: the coin, a plus and the amount in the float's general form.
std::string PriceText(float amount) {
    return "<sprite=0>+" + Tarnwick::Utils::Config::FloatToText(amount);
}

// Handles that resolve to null are skipped here and in the helpers below, so a controller without
// screen parts still works.
void SetShown(const engine::Handle<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* object = o.get()) object->SetActive(shown);
}

void SetText(const engine::Handle<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.get()) t->text = std::move(text);
}

// The tab's look: its button's image shows `sprite`.
void ShowTabState(const ShopUIPair& tab, const engine::SpritePtr& sprite) {
    if (engine::GameObject* button = tab.TabButton.get())
        if (auto* image = button->GetComponent<engine::Image>()) image->sprite = sprite;
}

}  // namespace

ShopManagement::ShopManagement(engine::Handle<ShopList> catalogue, std::vector<ShopUIPair> tabs)
    : shopItems(std::move(catalogue)), ShopPairs(std::move(tabs)) {}

// The order matters: items must be indexed before rows can be applied to them, and rows applied
// before SetDefault, or a saved row could take back the ownership it grants.
void ShopManagement::Awake() {
    gameObject().scene()->registry().Set(*this);
    SubscribeToAccount();
    if (auto* counter = Counter.get()) counter->Redraw();
    CreateDictionary();
    LoadSQL();
    SetDefault();
    ShowPrices();
    ob.clear();
    for (std::size_t i = 0; i < ShopPairs.size(); ++i) {
        const ShopUIPair& tab = ShopPairs[i];
        if (engine::GameObject* o = tab.TabButton.get())
            if (auto* button = o->GetComponent<engine::Button>())
                button->onClick.Subscribe([shop = handle<ShopManagement>(), i] {
                    if (ShopManagement* s = shop.get()) s->OpenTab(i);
                });
        CreateShopTab(tab);
        SetShown(tab.Destination, false);
        ShowTabState(tab, tab.Disabled);
    }
    // OpenTab uses a checked index and would throw on an empty tab list.
    if (!ShopPairs.empty()) OpenTab(0);
    // Joined only after LoadSQL and SetDefault: an earlier save would write the catalogue's
    // initial ownership over the player's. If a step above throws, this controller never writes
    // the shop table.
    SubscribeToSaves();
    BindButtons();
}

void ShopManagement::OnEnable() {
    ShowPrices();
}

void ShopManagement::OnDestroy() {
    // Both subscriptions capture a bare this, so they must end here. The handles give null if the
    // scheduler or the account was destroyed first.
    if (SaveGuard* guard = saveGuard.get()) guard->OnBeforeSaveGame.Unsubscribe(saveSubscription);
    if (PlayerAccount* a = account.get()) a->OnAccountChanged.Unsubscribe(accountSubscription);
    if (engine::Scene* scene = gameObject().scene()) scene->registry().Forget(*this);
}

// ---------------------------------------------------------------- catalogue side

void ShopManagement::CreateDictionary() {
    if (!shopItems) throw std::logic_error("ShopManagement has no catalogue (ShopList)");
    // Starts from an empty map, since adding a code name twice throws.
    shopItemsPair = ShopItemMap();
    // getList returns a copy of the list, so moving the pointers out leaves the catalogue's own
    // list intact.
    for (ShopItemPtr& item : shopItems->getList()) shopItemsPair.Add(std::move(item));
}

void ShopManagement::LoadSQL() {
    for (const ShopRow& row : SQLConnection::Instance().GetShopList())
        if (ShopItem* item = shopItemsPair.Find(row.CodeName)) item->setOwned(row.Owned);
}

void ShopManagement::SetDefault() {
    Settings& settings = Settings::Instance();
    for (const ShopUIPair& tab : ShopPairs) {
        // A default code with "null" anywhere in it marks a tab without a default; its selection
        // is left as it stands, even if empty.
        if (tab.default_code.find("null") != std::string::npos) continue;
        const std::string key = ShopSelectionKey(tab.Type);
        const ShopItem* selected = shopItemsPair.Find(settings.getString(key));
        // The type is compared too, so a selection naming an item of another kind is replaced like
        // a missing one.
        if (selected && selected->getType() == tab.Type) continue;
        settings.setValue(key, tab.default_code);
        shopItemsPair.At(tab.default_code).setOwned(true);
    }
}

// Works only for kinds whose selection is settled; a tab skipped by SetDefault can leave a name
// that At does not find, which throws.
engine::GameObject* ShopManagement::GetObject(ShopItemType type) const {
    return shopItemsPair.At(Settings::Instance().getString(ShopSelectionKey(type))).getObject();
}

// Writes a row for each catalogue item, owned or not, in catalogue order.
void ShopManagement::Instance_OnBeforeSaveGame() {
    std::vector<ShopRow> rows;
    for (const ShopItemPtr& item : shopItemsPair.Items())
        rows.push_back({item->getCodeName(), item->isOwned()});
    SQLConnection::Instance().WriteShop(rows);
}

// ---------------------------------------------------------------- screen side

void ShopManagement::CreateShopTab(const ShopUIPair& tab) {
    engine::GameObject* destination = tab.Destination.get();
    if (!destination) return;
    std::vector<ShopItemPtr> items;
    for (const ShopItemPtr& item : shopItemsPair.Items())
        if (item->getType() == tab.Type) items.push_back(item);
    const std::string kind(ShopItemTypeLowerName(tab.Type));
    // Each template is required only by the tabs that use it, so a shop without empty tabs needs
    // no ComingSoonTemplate.
    if (items.empty()) {
        if (!ComingSoonTemplate)
            throw std::logic_error("ShopManagement: the " + kind +
                                   " tab is empty and there is no ComingSoonTemplate");
        engine::Instantiate(*ComingSoonTemplate, *destination);
        return;
    }
    if (!ShopButtonTemplate)
        throw std::logic_error("ShopManagement: the " + kind +
                               " tab has items and there is no ShopButtonTemplate");
    for (const ShopItemPtr& item : items) {
        engine::GameObject& copy = engine::Instantiate(*ShopButtonTemplate, *destination);
        copy.name = "ShopItem_" + item->getCodeName();
        // The reference stays valid while further buttons are added, because std::map does not
        // move its entries.
        const ShopObject& button =
            ob.insert_or_assign(item->getCodeName(), ShopObject(item, copy, *this)).first->second;
        // The click looks its button up by code name instead of keeping a reference, so it does
        // nothing if the entry has gone from ob.
        button.button->onClick.Subscribe([shop = handle<ShopManagement>(), code = item->getCodeName()] {
            if (ShopManagement* s = shop.get())
                if (auto it = s->ob.find(code); it != s->ob.end()) it->second.Select();
        });
        button.Refresh();
    }
}

void ShopManagement::OpenTab(std::size_t index) {
    // Closing every tab first means the one open before need not be remembered.
    for (const ShopUIPair& tab : ShopPairs) {
        SetShown(tab.Destination, false);
        ShowTabState(tab, tab.Disabled);
    }
    const ShopUIPair& open = ShopPairs.at(index);
    SetShown(open.Destination, true);
    ShowTabState(open, open.Enabled);
}

void ShopManagement::RefreshAll() {
    for (const auto& [code, button] : ob) button.Refresh();
}

void ShopManagement::SelectItem(const ShopItem& item) {
    Settings& settings = Settings::Instance();
    const std::string key = ShopSelectionKey(item.getType());
    // Read before the setting is overwritten, since afterwards the old selection could no longer
    // be found.
    const ShopItem* previous = shopItemsPair.Find(settings.getString(key));
    settings.setValue(key, item.getCodeName());
    engine::GameObject* before = previous ? previous->getObject() : nullptr;
    // The swap happens only while the old object is active. With machine A out in the world,
    // choosing B hides A and shows B; with A inactive, only the setting changes. Choosing A again
    // must not hide it.
    if (before && previous != &item && before->activeSelf()) {
        before->SetActive(false);
        if (engine::GameObject* now = item.getObject()) now->SetActive(true);
    }
    RefreshAll();
}

void ShopManagement::Buy() {
    BuyMachine(Cost);
}

void ShopManagement::BuyAd() {
    PlayerAccount* player = account.get();
    // The ad manager is asked last, after the checks for a machine to sell and enough cash. With
    // Cost 1000 the player needs about 300.
    auto& ads = AdsManagement::Instance(engine());
    if (!MachinesNotOwned().empty() && player && player->Cash() >= AdCost() &&
        ads.IsAvailableRewardAd(true)) {
        // Passes this controller as the request, sharing its existing ownership; OnAdWatched then
        // makes the purchase.
        ads.ShowRewardAd(std::static_pointer_cast<ShopManagement>(shared_from_this()), kRewardRequest, true);
        return;
    }
    SetText(BuyCostAd, kNoAdText);
}

// Goes through BuyMachine's checks again, because cash or ownership may have changed while the
// video ran.
void ShopManagement::OnAdWatched() {
    BuyMachine(AdCost());
}

// The arguments are ignored; a change of either kind just redraws the counter.
void ShopManagement::Instance_OnAccountChanged(VariableType, float, float) const {
    if (auto* counter = Counter.get()) counter->Redraw();
}

void ShopManagement::BuyMachine(float price) {
    PlayerAccount* player = account.get();
    const std::vector<ShopItemPtr> candidates = MachinesNotOwned();
    if (candidates.empty() || !player || player->Cash() < price) return;
    // Holds its own shared pointer to the item, so the reference given to SelectItem stays valid
    // throughout.
    const ShopItemPtr picked = engine::RandomList::GetRandom(candidates);
    // Ownership is set before SelectItem, whose RefreshAll redraws the buttons, so they are
    // redrawn with the machine already owned.
    picked->setOwned(true);
    SelectItem(*picked);
    // Charged from the cash held at this moment: 1200 at a price of 1000 leaves 200. The check
    // above keeps the result from going below 0.
    player->SetCash(player->Cash() - price);
}

// Built afresh from the shared items on each call, so it reflects the latest purchase; an empty
// list means there is nothing left to sell.
std::vector<ShopItemPtr> ShopManagement::MachinesNotOwned() const {
    std::vector<ShopItemPtr> machines;
    for (const ShopItemPtr& item : shopItemsPair.Items())
        if (item->getType() == ShopItemType::Machines && !item->isOwned()) machines.push_back(item);
    return machines;
}

void ShopManagement::ShowPrices() const {
    SetText(BuyCost, PriceText(Cost));
    // What the ad purchase charges, in whole units (halves to even).
    SetText(BuyCostAd, PriceText(std::nearbyint(AdCost())));
}

void ShopManagement::SubscribeToAccount() {
    PlayerAccount* player = PlayerAccount::Instance(gameObject().scene());
    if (!player)
        throw std::logic_error("ShopManagement needs the player account (PlayerAccount) created before it");
    // Kept as a handle, so purchases and OnDestroy see null once the account is destroyed.
    account = player->handle<PlayerAccount>();
    // Left again in OnDestroy, so the event never calls a destroyed controller.
    accountSubscription =
        player->OnAccountChanged.Subscribe([this](VariableType type, float change, float total) {
            Instance_OnAccountChanged(type, change, total);
        });
}

void ShopManagement::SubscribeToSaves() {
    SaveGuard* guard = SaveGuard::Instance(gameObject().scene());
    if (!guard)
        throw std::logic_error("ShopManagement needs the save scheduler (SaveGuard) created before it");
    saveGuard = guard->handle<SaveGuard>();
    saveSubscription = guard->OnBeforeSaveGame.Subscribe([this] { Instance_OnBeforeSaveGame(); });
}

// Either button may be absent. The clicks hold handles, not this, so they need no unsubscribing:
// after the controller is destroyed they do nothing.
void ShopManagement::BindButtons() {
    if (auto* buy = BuyButton.get())
        buy->onClick.Subscribe([shop = handle<ShopManagement>()] {
            if (ShopManagement* s = shop.get()) s->Buy();
        });
    if (auto* buyAd = BuyButtonAd.get())
        buyAd->onClick.Subscribe([shop = handle<ShopManagement>()] {
            if (ShopManagement* s = shop.get()) s->BuyAd();
        });
}
