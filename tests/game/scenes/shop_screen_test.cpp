// The shop window over a HUD, pressed through the input queue: Button_Shop in the bottom left
// corner, clear of the gear, the top bar and the skip button, opens it through the window stack;
// the tabs, the item buttons and the buy buttons answer taps; Back closes it.
#include "game/scenes/shop_screen.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/economy/player_account.h"
#include "game/persistence/save_guard.h"
#include "game/scenes/hud_builder.h"
#include "game/scenes/settings_screen.h"
#include "game/shop/shop_scene_data.h"
#include "game/ui/ui_manager.h"
#include "tests/support/interface_fixture.h"

namespace {

using engine::GameObject;
using engine::Rect;
using Tarnwick::Utils::Helpers::UI::UIManager;
using Tarnwick::Utils::Player::PlayerAccount;

// The first object named `name` in the tree under `root`, itself included.
GameObject* FindIn(GameObject& root, const std::string& name) {
    // A depth-first search that tests a parent before its children, so when a name occurs more
    // than once the earliest in tree order wins. It ignores whether objects are active, which lets
    // the tests find items on a tab that is not shown.
    if (root.name == name) return &root;
    for (const auto& child : root.children())
        if (GameObject* found = FindIn(*child, name)) return found;
    return nullptr;
}

Rect RectOf(const GameObject& o) {
    return o.GetComponent<engine::RectTransform>()->WorldRect();
}

// Edges that only touch are not an overlap, because the comparisons are strict.
bool Overlap(Rect a, Rect b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// Assembles the shop much as the game does and drives it by taps. Tests choose the starting cash
// through Build and then read the outcome from three places: the account, the stored settings and
// the texts in the window.
class ShopScreenTest : public testing_support::InterfaceTest {
protected:
    // The game scene's order: the save scheduler and the account with `cash`, the shop with its
    // screen over the shipped catalogue, then the HUD with the gear and the shop button.
    void Build(float cash = 100) {
        // Must be stored before the account is created, since the account takes its starting cash
        // from this setting.
        settings().setValue("player_cash", cash);
        scene.CreateObject("SaveGuard").AddComponent<Tarnwick::Sallowby::Save::SaveGuard>();
        account = &scene.CreateObject("PlayerAccount").AddComponent<PlayerAccount>();
        catalogue = LoadShopCatalogue();
        auto& list = scene.CreateObject("Shop").AddComponent<ShopList>();
        // The items are made from the same catalogue that the screen is then built from, so each
        // item button has its entry in the list.
        list.ShopItems = MakeShopItems(catalogue);
        shop = &Scenes::AddShopScreen(scene, list.handle<ShopList>(), catalogue, content::BuildUiArt());
        // The HUD comes after the shop screen, so the window has to cover a HUD that was built
        // later than itself.
        const Scenes::Hud hud = Scenes::BuildHud(scene);
        hudCanvas = &hud.level.CarpetUI->gameObject();
        Scenes::AddSettingsScreen(*hudCanvas, hud.art);
        shopButton = &Scenes::AddShopButton(*hudCanvas, hud.art);
        Frames();
    }
    // The shop component sits on the window object itself, so the window being active and the shop
    // being open are the same thing.
    GameObject& Window() const { return shop->gameObject(); }
    bool IsOpen() const { return Window().activeInHierarchy(); }
    // Searches the whole window, hidden tabs included, and throws with the name when nothing
    // matches. For a name used more than once it returns the first, so a particular one has to be
    // reached through its parent, as the ad button's Price is.
    GameObject& Control(const std::string& name) const {
        if (GameObject* o = FindIn(Window(), name)) return *o;
        throw std::runtime_error("no control " + name);
    }
    std::string Text(const std::string& control) const {
        return Control(control).GetComponent<engine::Text>()->text;
    }
    int MachinesOwned() const {
        int owned = 0;
        for (const ShopItemPtr& item : shop->shopItemsPair.Items())
            owned += item->getType() == ShopItemType::Machines && item->isOwned();
        return owned;
    }

    content::ShopCatalogue catalogue;
    PlayerAccount* account = nullptr;
    ShopManagement* shop = nullptr;
    GameObject* hudCanvas = nullptr;
    GameObject* shopButton = nullptr;
};

TEST_F(ShopScreenTest, TheShopButtonSitsInTheBottomLeftCornerClearOfTheRestOfTheHud) {
    Build();
    const Rect button = RectOf(*shopButton);
    EXPECT_FLOAT_EQ(button.x, 32);
    // The interface is 1334 units high with the vertical axis running down, so the bottom edge of
    // the button is at 1286, 48 above the bottom.
    EXPECT_FLOAT_EQ(button.yMax(), 1334 - 48);
    for (const char* other : {"Button_Settings", "TopBar", "Button_Skip", "StarImage"}) {
        GameObject* o = FindIn(*hudCanvas, other);
        ASSERT_NE(o, nullptr) << other;
        EXPECT_FALSE(Overlap(button, RectOf(*o))) << other;
    }
    EXPECT_TRUE(shopButton->activeInHierarchy());
    EXPECT_FALSE(IsOpen());
}

TEST_F(ShopScreenTest, TheShopButtonOpensTheWindowOverADimAndBackClosesIt) {
    Build();
    Tap(*shopButton);
    ASSERT_TRUE(IsOpen());
    // Fetched after Build, because the stack exists only once the screens have been built.
    auto& stack = *UIManager::Instance(&scene);
    ASSERT_EQ(stack.screens.size(), 1u);
    EXPECT_EQ(stack.screens.back().get(), &Window());
    // The dim round the panel takes the presses, so nothing behind the window is touched.
    const engine::Graphic* hit = events.RaycastGraphic(engine::ReferenceToScreen({20, 1300}));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->gameObject(), Window().Find("Dim"));

    Tap(Control("Button_CloseShop"));
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(stack.screens.empty());
    // A second opening shows that Back took the window off the stack properly and left the button
    // working.
    Tap(*shopButton);
    EXPECT_TRUE(IsOpen()) << "opens again";
}

// Nothing is bought here; the test reads what the window shows on opening. Cash of 1500 is
// shortened to 1.50K, while the prices are written out in full.
TEST_F(ShopScreenTest, TheWindowShowsTheCashThePricesAndTheMachinesTab) {
    Build(1500);
    Tap(*shopButton);
    EXPECT_EQ(Text("Cash"), "<sprite=0> 1.50K");
    // Two objects are called Price. This finds the first in tree order, the one for buying with
    // cash; the ad button's is looked up under its parent on the next line.
    EXPECT_EQ(Text("Price"), "<sprite=0>+1000");
    EXPECT_EQ(Control("Button_BuyAd").Find("Price")->GetComponent<engine::Text>()->text, "<sprite=0>+300");
    EXPECT_TRUE(Control("Items_machines").activeInHierarchy());
    EXPECT_FALSE(Control("Items_stars").activeInHierarchy());
    EXPECT_FALSE(Control("Items_water").activeInHierarchy());
    // Three machines a row, the first in the top left of the tab's area.
    const Rect first = RectOf(Control("ShopItem_machine_sweeper"));
    // With three in a row, the fourth item begins the second row: the same left edge as the first,
    // and below its bottom edge.
    const Rect fourth = RectOf(Control("ShopItem_machine_shampooer"));
    EXPECT_FLOAT_EQ(fourth.x, first.x);
    EXPECT_GT(fourth.y, first.yMax());
    EXPECT_FLOAT_EQ(RectOf(Control("ShopItem_stars_gold")).width, first.width)
        << "a tab not shown yet has its items in place, as a script reads them from a dump";
}

// Follows one session: switch tabs, tap a locked item, buy, then go back to the first machine. The
// selection is checked through the shop_machines setting, which holds the id of the selected
// machine.
TEST_F(ShopScreenTest, TapsOnTabsItemsAndBuyWorkTheShop) {
    Build(5000);
    Tap(*shopButton);
    Tap(Control("Tab_water"));
    EXPECT_TRUE(Control("Items_water").activeInHierarchy());
    EXPECT_FALSE(Control("Items_machines").activeInHierarchy());
    Tap(Control("Tab_machines"));

    // A tap on an item that is not owned must leave the stored selection as it was.
    Tap(Control("ShopItem_machine_deluxe"));  // locked
    EXPECT_EQ(settings().getString("shop_machines"), "machine_sweeper");
    Tap(Control("Button_Buy"));
    EXPECT_EQ(MachinesOwned(), 2);
    // The price is 1000, so 5000 becomes 4000.
    EXPECT_FLOAT_EQ(account->Cash(), 4000);
    // The test does not assume which machine the purchase gives. It reads the id from the setting
    // and uses it below to build the name of that machine's button.
    const std::string bought = settings().getString("shop_machines");
    EXPECT_NE(bought, "machine_sweeper") << "the new machine is selected";
    Tap(Control("ShopItem_machine_sweeper"));
    EXPECT_EQ(settings().getString("shop_machines"), "machine_sweeper");
    EXPECT_TRUE(Control("ShopItem_machine_sweeper").Find("Selected")->activeSelf());
    EXPECT_FALSE(Control("ShopItem_" + bought).Find("Selected")->activeSelf());
}

// The scene has no ad manager, so no ad can be shown. The button must say so and give nothing
// away: the machines stay at one and the cash at 5000, even though there is enough cash for a
// normal purchase.
TEST_F(ShopScreenTest, WithNoAdManagerTheAdButtonSaysSoUntilTheShopIsOpenedAgain) {
    Build(5000);
    Tap(*shopButton);
    GameObject& adPrice = *Control("Button_BuyAd").Find("Price");
    Tap(Control("Button_BuyAd"));
    EXPECT_EQ(adPrice.GetComponent<engine::Text>()->text, "No ad :C / No cash");
    EXPECT_EQ(MachinesOwned(), 1);
    EXPECT_FLOAT_EQ(account->Cash(), 5000);
    Tap(Control("Button_CloseShop"));
    Tap(*shopButton);
    // The message replaced the price text, and opening the window again puts the price back.
    EXPECT_EQ(adPrice.GetComponent<engine::Text>()->text, "<sprite=0>+300");
}

// As with the settings window, an object without a canvas is refused with a logic_error.
TEST_F(ShopScreenTest, TheShopButtonNeedsACanvasToStandOn) {
    GameObject& bare = scene.CreateObject("NotACanvas");
    EXPECT_THROW(Scenes::AddShopButton(bare, content::BuildUiArt()), std::logic_error);
}

}  // namespace
