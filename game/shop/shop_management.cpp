#include "game/shop/shop_management.h"

#include <stdexcept>

#include "game/config/settings.h"
#include "game/persistence/save_guard.h"
#include "game/persistence/sql_connection.h"

using Tarnwick::Sallowby::Save::SaveGuard;
using Tarnwick::Utils::Config::Settings;
using Tarnwick::Utils::SQL::ShopRow;
using Tarnwick::Utils::SQL::SQLConnection;

ShopManagement::ShopManagement(engine::Handle<ShopList> catalogue, std::vector<ShopUIPair> tabs)
    : shopItems(std::move(catalogue)), ShopPairs(std::move(tabs)) {}

void ShopManagement::Awake() {
    instance = handle<ShopManagement>();
    CreateDictionary();
    LoadSQL();
    SetDefault();
    SubscribeToSaves();
}

void ShopManagement::OnDestroy() {
    if (SaveGuard* guard = saveGuard.get()) guard->OnBeforeSaveGame.Unsubscribe(saveSubscription);
    if (instance.get() == this) instance.reset();
}

void ShopManagement::CreateDictionary() {
    if (!shopItems) throw std::logic_error("ShopManagement has no catalogue (ShopList)");
    shopItemsPair = ShopItemMap();
    for (ShopItemPtr& item : shopItems->getList()) shopItemsPair.Add(std::move(item));
}

void ShopManagement::LoadSQL() {
    for (const ShopRow& row : SQLConnection::Instance().GetShopList())
        if (ShopItem* item = shopItemsPair.Find(row.CodeName)) item->setOwned(row.Owned);
}

void ShopManagement::SetDefault() {
    Settings& settings = Settings::Instance();
    for (const ShopUIPair& tab : ShopPairs) {
        if (tab.default_code.find("null") != std::string::npos) continue;
        const std::string key = ShopSelectionKey(tab.Type);
        const ShopItem* selected = shopItemsPair.Find(settings.getString(key));
        if (selected && selected->getType() == tab.Type) continue;
        settings.setValue(key, tab.default_code);
        shopItemsPair.At(tab.default_code).setOwned(true);
    }
}

engine::GameObject* ShopManagement::GetObject(ShopItemType type) const {
    return shopItemsPair.At(Settings::Instance().getString(ShopSelectionKey(type))).getObject();
}

void ShopManagement::Instance_OnBeforeSaveGame() {
    std::vector<ShopRow> rows;
    for (const ShopItemPtr& item : shopItemsPair.Items())
        rows.push_back({item->getCodeName(), item->isOwned()});
    SQLConnection::Instance().WriteShop(rows);
}

void ShopManagement::SubscribeToSaves() {
    SaveGuard* guard = SaveGuard::Instance();
    if (!guard)
        throw std::logic_error("ShopManagement needs the save scheduler (SaveGuard) created before it");
    saveGuard = guard->handle<SaveGuard>();
    // Left again in OnDestroy, so the event never calls a destroyed controller.
    saveSubscription = guard->OnBeforeSaveGame.Subscribe([this] { Instance_OnBeforeSaveGame(); });
}
