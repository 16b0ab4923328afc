// The shop controller's catalogue side: defaults, selections, saved ownership, the selected
// machine, and errors in the scene data.
#include "game/shop/shop_management.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "game/shop/shop_scene_data.h"
#include "tests/game/shop/shop_fixture.h"

namespace {

using Tarnwick::Utils::SQL::ShopRow;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

using Row = std::pair<std::string, bool>;

// Drives the shop controller against real settings and a real database and checks what it did to
// ownership and selection. Saved state, the shop rows and the selection settings, is put in place
// first, because CreateShop applies it before returning. Ownership is then read through the shop
// list and selections through the settings. Each CreateShop points the fixture's list at the
// newest shop, which is the one Owned asks.
class Shop : public testing_support::ShopTest {
protected:
    // The shop table as (code name, owned) pairs, which matchers can compare.
    std::vector<Row> SavedRows() {
        std::vector<Row> rows;
        for (const ShopRow& row : database().GetShopList()) rows.emplace_back(row.CodeName, row.Owned);
        return rows;
    }
    // The same of the backup copy the last save made.
    std::vector<Row> BackupRows() {
        // A read-only connection of its own, so a missing backup throws here instead of being
        // created empty.
        SQLite::Database backup(saveGuard->DatabaseBackupPath, SQLite::OPEN_READONLY);
        SQLite::Statement q(backup, "SELECT code_name, owned FROM shop");
        std::vector<Row> rows;
        while (q.executeStep()) rows.emplace_back(q.getColumn(0).getString(), q.getColumn(1).getInt() != 0);
        return rows;
    }
};

TEST_F(Shop, FirstRunOwnsAndSelectsTheDefaultOfEveryKindWithOne) {
    const content::ShopCatalogue catalogue = LoadShopCatalogue();
    ShopManagement& shop = CreateShop(MakeShopItems(catalogue), MakeShopPairs(catalogue));
    EXPECT_EQ(ShopManagement::Instance(scene), &shop);

    for (const ShopUIPair& tab : shop.ShopPairs) {
        SCOPED_TRACE(ShopSelectionKey(tab.Type));
        // A default containing "null" anywhere marks a kind that has none, so nothing is selected
        // for it on a first run.
        if (tab.default_code.find("null") != std::string::npos) {
            EXPECT_EQ(Selected(tab.Type), "");
            continue;
        }
        EXPECT_EQ(Selected(tab.Type), tab.default_code);
        EXPECT_TRUE(Owned(tab.default_code));
    }
    // Every other item keeps the ownership the catalogue gives it.
    for (const content::ShopCatalogueItem& entry : catalogue.items)
        if (entry.codeName != Selected(kShopItemTypes[entry.kind])) {
            // The selected item is skipped because creation grants it. A kind without a default
            // has an empty selection, so all its items are compared.
            EXPECT_EQ(Owned(entry.codeName), entry.owned) << entry.codeName;
        }
}

TEST_F(Shop, SelectionNamingNoItemOfItsKindFallsBackToTheOwnedDefault) {
    // Nothing selected, a code no item has, and two items of other kinds. The stars' own default
    // makes s_gold owned anyway, so only w_clear can show that naming an item grants nothing.
    for (const char* saved : {"", "m_retired", "w_clear", "s_gold"}) {
        SCOPED_TRACE(saved);
        settings().setValue("shop_machines", saved);
        // The default arguments build new items on each call, so what one pass grants is not
        // carried into the next through them.
        CreateShop();
        EXPECT_EQ(Selected(ShopItemType::Machines), "m_basic");
        EXPECT_TRUE(Owned("m_basic"));
        EXPECT_FALSE(Owned("w_clear"));  // naming an item selects nothing else and grants nothing
        EXPECT_FALSE(Owned("m_fast"));
    }
}

TEST_F(Shop, ValidSelectionStandsWhetherOwnedOrNot) {
    // A saved row un-owning the selected default, and a selection of a machine never bought:
    // only an invalid selection is repaired, so both stay as saved.
    database().WriteShop({{"s_gold", false}});
    settings().setValue("shop_stars", "s_gold");
    settings().setValue("shop_machines", "m_fast");
    CreateShop();
    EXPECT_EQ(Selected(ShopItemType::Stars), "s_gold");
    EXPECT_FALSE(Owned("s_gold"));
    EXPECT_EQ(Selected(ShopItemType::Machines), "m_fast");
    EXPECT_FALSE(Owned("m_fast"));
    // The default is granted only when the selection falls back to it, and m_fast is a valid
    // machine.
    EXPECT_FALSE(Owned("m_basic"));
}

TEST_F(Shop, KindWithoutDefaultIsLeftAlone) {
    settings().setValue("shop_water", "m_basic");
    CreateShop();
    // A machine is no valid water selection, but with "null" as the default there is nothing to
    // fall back to, so the wrong value stays.
    EXPECT_EQ(Selected(ShopItemType::Water), "m_basic");
    EXPECT_FALSE(Owned("w_clear"));
}

TEST_F(Shop, OwnershipIsWrittenAtEachSaveAndReadAtTheNextStart) {
    CreateShop();
    list->Find("m_fast")->setOwned(true);  // as a purchase does
    saveGuard->ForceSaveGame();
    // Unowned items get a row too. The first machine and s_gold are owned as defaults granted at
    // creation, s_silver by the catalogue.
    EXPECT_THAT(SavedRows(),
                UnorderedElementsAre(Row{"m_basic", true}, Row{"m_fast", true}, Row{"s_gold", true},
                                     Row{"s_silver", true}, Row{"w_clear", false}));
    // Written before the backup is copied, so the copy holds the purchase too.
    EXPECT_THAT(BackupRows(), ::testing::UnorderedElementsAreArray(SavedRows()));

    // This also invalidates list, so CreateShop has to come before the next Owned. The catalogue
    // makes m_fast unowned, so only its saved row can make it owned again.
    Restart();
    CreateShop();
    EXPECT_TRUE(Owned("m_fast"));
    EXPECT_TRUE(Owned("m_basic"));
    EXPECT_FALSE(Owned("w_clear"));
    EXPECT_EQ(Selected(ShopItemType::Machines), "m_basic");
}

TEST_F(Shop, SavedRowsOverrideTheSceneAndUnknownRowsAreKept) {
    database().WriteShop({{"m_retired", true}, {"s_silver", false}});
    CreateShop();
    EXPECT_FALSE(Owned("s_silver"));  // owned in the scene, not in the save
    // The save merges by code name: two rows were there, one of them for a known item, so five
    // items give six rows and m_retired survives.
    saveGuard->ForceSaveGame();
    EXPECT_THAT(SavedRows(),
                UnorderedElementsAre(Row{"m_retired", true}, Row{"s_silver", false}, Row{"m_basic", true},
                                     Row{"m_fast", false}, Row{"s_gold", true}, Row{"w_clear", false}));
}

TEST_F(Shop, GetObjectGivesTheSelectedItemsWorldObject) {
    engine::GameObject& basic = scene->CreateObject("basic model");
    engine::GameObject& fast = scene->CreateObject("fast model");
    ShopManagement& shop = CreateShop();
    list->Find("m_basic")->WorldObject = basic.handle();
    list->Find("m_fast")->WorldObject = fast.handle();

    EXPECT_EQ(shop.GetObject(ShopItemType::Machines), &basic);
    // Changed behind the shop's back: GetObject must look the selection up at each call, not
    // remember it.
    settings().setValue("shop_machines", "m_fast");
    EXPECT_EQ(shop.GetObject(ShopItemType::Machines), &fast);
    EXPECT_EQ(shop.GetObject(ShopItemType::Stars), nullptr);  // nothing attached
    // A kind with no valid selection throws, while a selected item without a world object gives
    // null.
    EXPECT_THROW(shop.GetObject(ShopItemType::Water), std::out_of_range);
}

TEST_F(Shop, BadSceneDataStopsCreationAndWritesNothing) {
    struct Case {
        const char* name;
        std::vector<ShopItemPtr> items;
        std::vector<ShopUIPair> tabs;
        const char* message;
    };
    std::vector<ShopItemPtr> twice = testing_support::SmallCatalogue();
    // The second m_fast differs in ownership, so keeping either one silently would change what the
    // player owns.
    twice.push_back(testing_support::MakeItem("m_fast", ShopItemType::Machines, true));
    std::vector<ShopUIPair> unknownDefault = testing_support::SmallTabs();
    unknownDefault[0].default_code = "m_missing";
    const Case cases[] = {
        {"repeated code name", twice, testing_support::SmallTabs(), "\"m_fast\""},
        {"unknown default", testing_support::SmallCatalogue(), unknownDefault, "\"m_missing\""},
    };
    // One known row makes a stray write visible: saving the catalogue would add rows such as
    // m_basic.
    database().WriteShop({{"m_fast", true}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::Capture log;
        CreateShop(c.items, c.tabs);
        // An assertion that stops the test, since the next line indexes the first entry.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_THAT(log.Lines()[0], HasSubstr(c.message));
        // A subscription left behind would let a later save write from a shop that was never fully
        // set up.
        EXPECT_FALSE(saveGuard->OnBeforeSaveGame.HasSubscribers());
    }
    EXPECT_THAT(SavedRows(), UnorderedElementsAre(Row{"m_fast", true}));
}

}  // namespace
