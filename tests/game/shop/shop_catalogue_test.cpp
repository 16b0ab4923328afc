// The shipped shop catalogue and how a broken catalogue file is reported.
#include "content/shop_catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "game/config/shop_item_type.h"
#include "game/shop/shop_scene_data.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Machines keep their catalogue order in the collected list, so the first one must be both the
// only machine owned at the start and the default of the first tab. Putting another machine in
// front of it breaks this test.
TEST(ShopCatalogue, ShipsMachinesWithTheFirstOwnedAndADefaultPerKind) {
    const content::ShopCatalogue catalogue = LoadShopCatalogue();
    std::vector<const content::ShopCatalogueItem*> machines;
    std::set<std::string> codes;
    for (const auto& item : catalogue.items) {
        // insert reports false in second when the code name is already in the set, so a duplicate
        // fails here and is printed.
        EXPECT_TRUE(codes.insert(item.codeName).second) << item.codeName;
        // kind is an index into kShopItemTypes, not the type itself.
        if (kShopItemTypes[item.kind] == ShopItemType::Machines) machines.push_back(&item);
    }
    // A fatal check, because machines[0] and begin() + 1 below need at least one element.
    ASSERT_GE(machines.size(), 6u);
    EXPECT_TRUE(machines[0]->owned);
    EXPECT_TRUE(std::none_of(machines.begin() + 1, machines.end(), [](auto* m) { return m->owned; }));
    EXPECT_GT(catalogue.machineCost, 0);

    const std::vector<ShopUIPair> tabs = MakeShopPairs(catalogue);
    // The tab order is fixed too: machines, stars, water, at indexes 0 to 2.
    ASSERT_EQ(tabs.size(), kShopItemTypes.size());
    EXPECT_EQ(tabs[0].Type, ShopItemType::Machines);
    EXPECT_EQ(tabs[0].default_code, machines[0]->codeName);
    EXPECT_EQ(tabs[1].Type, ShopItemType::Stars);
    EXPECT_NE(tabs[1].default_code.find("stars"), std::string::npos);
    EXPECT_EQ(tabs[2].Type, ShopItemType::Water);
    // A tab without a default carries the word "null".
    EXPECT_EQ(tabs[2].default_code, "null");
}

TEST(ShopCatalogue, EveryItemHasItsOwnIcon) {
    const content::ShopCatalogue catalogue = LoadShopCatalogue();
    const std::vector<ShopItemPtr> items = MakeShopItems(catalogue);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The size checks are fatal because the pixel comparison below relies on them: std::equal
        // gets no end for the second range and reads as many pixels as this icon has.
        const engine::Texture& icon = *items[i]->getIcon()->texture;
        ASSERT_EQ(icon.width(), content::kShopIconSize);
        ASSERT_EQ(icon.height(), content::kShopIconSize);
        // Corners are clear, the centre is drawn.
        EXPECT_EQ(icon.Row(0)[0].a, 0);
        EXPECT_EQ(icon.Row(content::kShopIconSize / 2)[content::kShopIconSize / 2].a, 255);
        // Comparing only with earlier icons covers each pair once: item 2 is held against 0 and 1.
        for (std::size_t j = 0; j < i; ++j) {
            const auto& other = items[j]->getIcon()->texture->Pixels();
            EXPECT_FALSE(std::equal(icon.Pixels().begin(), icon.Pixels().end(), other.begin()))
                << items[i]->CodeName << " looks like " << items[j]->CodeName;
        }
    }
}

TEST(ShopCatalogue, BrokenFileFailsWithOneLineNamingFileAndEntry) {
    // A valid catalogue that most cases spoil in one place. It also shows that a tab may have no
    // items (water) and an item no tab (stars).
    const std::string good = R"({"machineCost": 10,
        "tabs": [{"kind": "machines", "default": "m1"}, {"kind": "water", "default": "null"}],
        "items": [{"codeName": "m1", "kind": "machines", "owned": true, "picture": "machine", "color": [1, 0, 0]},
                  {"codeName": "s1", "kind": "stars", "owned": false, "picture": "star", "color": [0, 1, 0]}]})";
    // Edits a copy at the first match only. The searched text must occur in the base text, since
    // replace throws on a position of npos.
    auto with = [&](std::string from, std::string to) {
        return std::string(good).replace(good.find(from), from.size(), to);
    };
    struct Case {
        std::string text;
        std::string message;
    };
    // Entries are counted from 0, so s1 is items[1]. In the last two cases m9 does not exist and
    // s1 is a star, yet both give the same message, because a default must be an item of its tab's
    // own kind.
    const Case cases[] = {
        {"{\"machineCost\": ", "is not valid JSON"},
        {"[]", "must hold a JSON object"},
        {with("\"machineCost\": 10,", ""), "'machineCost' is missing"},
        {with("\"kind\": \"stars\"", "\"kind\": \"soap\""), "'items[1].kind' names no shop kind: \"soap\""},
        {with("\"codeName\": \"s1\"", "\"codeName\": \"m1\""),
         "'items[1].codeName' repeats the code name \"m1\""},
        {with("\"codeName\": \"s1\", ", ""), "'items[1].codeName' is missing"},
        {with("\"owned\": true", "\"owned\": 1"), "'items[0].owned' must be true or false"},
        {with("\"picture\": \"star\"", "\"picture\": \"mop\""), "'items[1].picture' must be"},
        {with("[0, 1, 0]", "[0, 2, 0]"), "'items[1].color' must hold numbers from 0 to 1"},
        {with("\"default\": \"m1\"", "\"default\": \"m9\""),
         "'tabs[0].default' names no item of kind \"machines\""},
        {with("\"default\": \"m1\"", "\"default\": \"s1\""),
         "'tabs[0].default' names no item of kind \"machines\""},
    };
    testing_support::TempDataDir dir;
    const std::string path = (dir / "shop_catalogue.json").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        testing_support::WriteBytes(path, c.text);
        try {
            content::ShopCatalogue::Load(path, kShopItemTypeNames);
            // Reached only if Load returned. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), StartsWith(path + ": "));
            EXPECT_THAT(e.what(), HasSubstr(c.message));
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
        }
    }
    EXPECT_THROW(content::ShopCatalogue::Load(dir / "absent.json", kShopItemTypeNames), std::runtime_error);
    testing_support::WriteBytes(path, good);
    // The unspoiled text loads with both items, so the failures above come from the edits and not
    // from the base.
    EXPECT_EQ(content::ShopCatalogue::Load(path, kShopItemTypeNames).items.size(), 2u);
}

}  // namespace
