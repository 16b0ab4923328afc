#pragma once
// A game scene with the save scheduler and the player account, over a fresh data folder, in
// which a test creates the shop controller; Restart ends the process and starts it again on the
// same saves.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "game/economy/player_account.h"
#include "game/persistence/save_guard.h"
#include "game/shop/shop_list.h"
#include "game/shop/shop_management.h"
#include "tests/support/settings_fixture.h"

namespace testing_support {

inline ShopItemPtr MakeItem(std::string code, ShopItemType type, bool owned) {
    auto item = std::make_shared<ShopItem>();
    item->CodeName = std::move(code);
    item->Type = type;
    item->Owned = owned;
    return item;
}

inline ShopUIPair MakeTab(ShopItemType type, std::string defaultCode) {
    ShopUIPair tab;
    tab.Type = type;
    tab.default_code = std::move(defaultCode);
    return tab;
}

// Two machines, two stars (the second owned from the start), one water item whose kind has no
// default.
inline std::vector<ShopItemPtr> SmallCatalogue() {
    return {MakeItem("m_basic", ShopItemType::Machines, false),
            MakeItem("m_fast", ShopItemType::Machines, false), MakeItem("s_gold", ShopItemType::Stars, false),
            MakeItem("s_silver", ShopItemType::Stars, true), MakeItem("w_clear", ShopItemType::Water, false)};
}

inline std::vector<ShopUIPair> SmallTabs() {
    return {MakeTab(ShopItemType::Machines, "m_basic"), MakeTab(ShopItemType::Stars, "s_gold"),
            MakeTab(ShopItemType::Water, "null")};
}

class ShopTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        StartProcess();
    }
    void TearDown() override {
        game.reset();
        SettingsTest::TearDown();
    }

    // What a start does before the shop: the registry from defaults and saves, the scene, its
    // save scheduler and the player account.
    void StartProcess() {
        settings().LoadDefaults();
        settings().LoadSave();
        game = std::make_unique<engine::Engine>();
        scene = &game->CreateScene("game");
        saveGuard = &scene->CreateObject("SaveGuard").AddComponent<Tarnwick::Sallowby::Save::SaveGuard>();
        account =
            &scene->CreateObject("PlayerAccount").AddComponent<Tarnwick::Utils::Player::PlayerAccount>();
    }
    void Restart() {
        game.reset();
        Tarnwick::Utils::Config::Settings::ResetForTests();
        Tarnwick::Utils::SQL::SQLConnection::ResetForTests();
        StartProcess();
    }

    ShopManagement& CreateShop(std::vector<ShopItemPtr> items = SmallCatalogue(),
                               std::vector<ShopUIPair> tabs = SmallTabs()) {
        auto& object = scene->CreateObject("Shop");
        list = &object.AddComponent<ShopList>();
        list->ShopItems = std::move(items);
        return object.AddComponent<ShopManagement>(list->handle<ShopList>(), std::move(tabs));
    }

    bool Owned(const std::string& code) const { return list->Find(code)->isOwned(); }
    std::string Selected(ShopItemType type) { return settings().getString(ShopSelectionKey(type)); }

    std::unique_ptr<engine::Engine> game;
    engine::Scene* scene = nullptr;
    Tarnwick::Sallowby::Save::SaveGuard* saveGuard = nullptr;
    Tarnwick::Utils::Player::PlayerAccount* account = nullptr;
    ShopList* list = nullptr;
};

}  // namespace testing_support
