// The shop controller's screen side on a small hand-built screen: tabs, item buttons and the
// coming-soon element, prices, the cash counter, buying for cash and after a rewarded video
// (watched, closed early, none to show), selection and locks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/cash_label.h"
#include "game/shop/shop_management.h"
#include "tests/game/ads/fake_ad_units.h"
#include "tests/game/shop/shop_fixture.h"

namespace {

using engine::GameObject;
using Tarnwick::Utils::Player::CashLabel;
using Tarnwick::Utils::Player::ItemType;
using ::testing::HasSubstr;
using testing_support::MakeItem;
using testing_support::MakeTab;

// One text covers each refusal of the ad purchase tested below: no ad manager, no video ready, too
// little cash, or no machine left to buy.
constexpr const char* kNoAd = "No ad :C / No cash";

// Builds a whole shop window by hand and drives it through its click events, without pointer
// input. A test sets up ads if it needs them, calls CreateScreenShop, clicks, steps frames where
// something takes time, then reads the labels, the item buttons and the account. The templates and
// sprites are members, so a test can swap one before the shop is created. Tests that loop over
// cases call Restart after each round and build a new shop in the next.
class ShopController : public testing_support::ShopTest {
protected:
    // A shop on a screen with every part: by default the small catalogue (machines m_basic, the
    // default, and m_fast; stars s_gold, the default, and s_silver, owned; water w_clear, no
    // default) with one tab per kind. `cash` is the balance when the shop is created.
    ShopManagement& CreateScreenShop(float cost = 1000, float cash = 100,
                                     std::vector<ShopItemPtr> items = testing_support::SmallCatalogue(),
                                     std::vector<ShopUIPair> tabs = testing_support::SmallTabs()) {
        // A test may have removed the account on purpose, and the rest of the screen must still be
        // built then.
        if (account) {
            account->SetCash(cash);
            account->BonusCash = 0;  // as if the balance had been read from the save
        }
        auto& window = scene->CreateObject("ShopScreen");
        window.AddComponent<engine::Canvas>();
        // Taken by reference because the button, sprites and container are filled into the tabs
        // themselves, before they are moved into the shop below.
        for (ShopUIPair& tab : tabs) {
            const std::string kind(ShopItemTypeLowerName(tab.Type));
            auto& button = window.CreateChild("Tab_" + kind);
            button.AddComponent<engine::Image>();
            button.AddComponent<engine::Button>();
            tab.TabButton = button.handle();
            tab.Enabled = enabled;
            tab.Disabled = disabled;
            tab.Destination = window.CreateChild("Items_" + kind).handle();
        }
        auto& counter = window.CreateChild("Counter");
        counter.AddComponent<engine::Text>();
        auto& cashLabel = counter.AddComponent<CashLabel>();
        // Kept inactive while the shop is added and its templates, buttons, labels and cost are
        // assigned. Switching the window on at the end lets the shop start with its parts in
        // place.
        window.SetActive(false);

        // The item list sits on an object of its own, outside the window, so hiding the window
        // leaves it active. The list member gives tests access to the items and is valid only
        // after this function has run.
        auto& catalogue = scene->CreateObject("Catalogue");
        list = &catalogue.AddComponent<ShopList>();
        list->ShopItems = std::move(items);
        auto& shop = window.AddComponent<ShopManagement>(list->handle<ShopList>(), std::move(tabs));
        shop.ShopButtonTemplate = itemTemplate;
        shop.ComingSoonTemplate = comingSoon;
        shop.BuyButton = AddButton(window, "Button_Buy");
        shop.BuyCost = AddText(window, "BuyCost");
        shop.BuyButtonAd = AddButton(window, "Button_BuyAd");
        shop.BuyCostAd = AddText(window, "BuyCostAd");
        shop.Cost = cost;
        shop.Counter = cashLabel.handle<CashLabel>();
        window.SetActive(true);
        return shop;
    }

    static engine::Handle<engine::Button> AddButton(GameObject& parent, const std::string& name) {
        return parent.CreateChild(name).AddComponent<engine::Button>().handle<engine::Button>();
    }
    static engine::Handle<engine::Text> AddText(GameObject& parent, const std::string& name) {
        return parent.CreateChild(name).AddComponent<engine::Text>().handle<engine::Text>();
    }
    // The three children Icon, Locked and Selected are what the shop demands of a template. Locked
    // and Selected are bare objects, as only their active state matters here.
    static std::shared_ptr<GameObject> ItemTemplate() {
        auto tile = GameObject::CreateTemplate("Item");
        tile->AddComponent<engine::Button>();
        tile->CreateChild("Icon").AddComponent<engine::Image>();
        tile->CreateChild("Locked");
        tile->CreateChild("Selected");
        return tile;
    }

    // Runs the bound handlers within the call, so the outcome can be checked on the next line
    // without stepping a frame. With nothing bound it has no effect.
    static void Click(const engine::Handle<engine::Button>& button) { button->onClick.Invoke(); }
    static void ClickTab(ShopManagement& shop, std::size_t index) {
        shop.ShopPairs.at(index).TabButton->GetComponent<engine::Button>()->onClick.Invoke();
    }
    static void Tap(ShopManagement& shop, const std::string& code) { Click(shop.ob.at(code).button); }
    static bool Shows(const engine::Handle<GameObject>& o) { return o->activeSelf(); }
    // What the item button of `code` shows: "picture", "locked", with " selected" after either.
    static std::string Look(ShopManagement& shop, const std::string& code) {
        const ShopObject& button = shop.ob.at(code);
        const bool picture = button.Icon->gameObject().activeSelf();
        // The two flags must differ: an item button shows exactly one of the picture and the lock.
        EXPECT_NE(picture, Shows(button.Locked)) << code << ": the picture or the lock, not both";
        return std::string(picture ? "picture" : "locked") + (Shows(button.Selected) ? " selected" : "");
    }
    // The text component sits on the same object as the CashLabel, so it is reached through the
    // label's object.
    static std::string Counter(ShopManagement& shop) {
        return shop.Counter->gameObject().GetComponent<engine::Text>()->text;
    }
    // One step is a sixtieth of a second, so 150 frames make 2.5 seconds of game time.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) game->Step(1.f / 60.f);
    }
    // A live ad manager on its own root with fake units made, a video ready unless told.
    ads_test::FakeUnits& LiveAds(bool videoReady = true) {
        units->videoReady = videoReady;
        auto& manager = scene->CreateObject("AdsManagement").AddComponent<ads_test::AdsManagement>();
        // The fakes are handed over before the first frame runs. The 125 frames, a little over two
        // seconds, then give the manager time to make its units, so callers can use rewardAd as
        // soon as this returns.
        manager.unitFactory = units;
        Frames(125);
        return *units;
    }

    // All tabs share these two sprites, which lets a test read from the image whether a tab is
    // open.
    engine::SpritePtr enabled = engine::Sprite::Create(std::make_shared<engine::Texture>(2, 2), "enabled");
    engine::SpritePtr disabled = engine::Sprite::Create(std::make_shared<engine::Texture>(2, 2), "disabled");
    std::shared_ptr<GameObject> itemTemplate = ItemTemplate();
    std::shared_ptr<GameObject> comingSoon = GameObject::CreateTemplate("ComingSoon");
    std::shared_ptr<ads_test::FakeUnits> units = std::make_shared<ads_test::FakeUnits>();
};

// The names of the objects under a tab's container.
std::vector<std::string> Contents(const ShopUIPair& tab) {
    std::vector<std::string> names;
    for (const auto& child : tab.Destination->children()) names.push_back(child->name);
    return names;
}

TEST_F(ShopController, EachTabHoldsAButtonPerItemOfItsKindInCatalogueOrder) {
    // Water comes before stars here, the reverse of the catalogue, so a container filled by
    // position instead of by the tab's kind would fail.
    ShopManagement& shop =
        CreateScreenShop(1000, 100, testing_support::SmallCatalogue(),
                         {MakeTab(ShopItemType::Machines, "m_basic"), MakeTab(ShopItemType::Water, "null"),
                          MakeTab(ShopItemType::Stars, "s_gold")});
    EXPECT_EQ(Contents(shop.ShopPairs[0]), (std::vector<std::string>{"ShopItem_m_basic", "ShopItem_m_fast"}));
    EXPECT_EQ(Contents(shop.ShopPairs[1]), (std::vector<std::string>{"ShopItem_w_clear"}));
    EXPECT_EQ(Contents(shop.ShopPairs[2]),
              (std::vector<std::string>{"ShopItem_s_gold", "ShopItem_s_silver"}));
    EXPECT_EQ(shop.ob.size(), 5u);
}

TEST_F(ShopController, ATabWithNoItemsOfItsKindShowsOneComingSoonElement) {
    std::vector<ShopItemPtr> noWater = testing_support::SmallCatalogue();
    // w_clear is the last item and the only water, so removing it leaves the third tab without
    // items.
    noWater.pop_back();
    ShopManagement& shop = CreateScreenShop(1000, 100, noWater);
    EXPECT_EQ(Contents(shop.ShopPairs[2]), (std::vector<std::string>{"ComingSoon"}));
    EXPECT_EQ(shop.ob.count("w_clear"), 0u);
}

TEST_F(ShopController, TheFirstTabIsOpenAndATabClickOpensItsTabAlone) {
    ShopManagement& shop = CreateScreenShop();
    // Gives one character per tab, O for open and - for closed, so "--O" means that only the third
    // is open. It also checks that the button image agrees with the container.
    auto open = [&] {
        std::string state;
        for (const ShopUIPair& tab : shop.ShopPairs) {
            const bool shown = Shows(tab.Destination);
            const auto& sprite = tab.TabButton->GetComponent<engine::Image>()->sprite;
            EXPECT_EQ(sprite, shown ? enabled : disabled) << "the tab image tells the state";
            state += shown ? "O" : "-";
        }
        return state;
    };
    EXPECT_EQ(open(), "O--");
    ClickTab(shop, 2);
    EXPECT_EQ(open(), "--O");
    // A second click on the open tab must leave it open, not toggle it.
    ClickTab(shop, 2);
    EXPECT_EQ(open(), "--O");
    ClickTab(shop, 1);
    EXPECT_EQ(open(), "-O-");
}

TEST_F(ShopController, ButtonsShowPicturesOfOwnedItemsLocksOfTheRestAndMarkTheSelection) {
    ShopManagement& shop = CreateScreenShop();
    // m_basic and s_gold are the defaults of their tabs, so they are owned and selected. s_silver
    // is owned but not selected, and w_clear stays locked because its tab has no default.
    EXPECT_EQ(Look(shop, "m_basic"), "picture selected");
    EXPECT_EQ(Look(shop, "m_fast"), "locked");
    EXPECT_EQ(Look(shop, "s_gold"), "picture selected");
    EXPECT_EQ(Look(shop, "s_silver"), "picture");
    EXPECT_EQ(Look(shop, "w_clear"), "locked");
    EXPECT_EQ(shop.ob.at("s_silver").Icon->sprite, list->Find("s_silver")->Icon);
}

TEST_F(ShopController, ATapOnALockedItemChangesNothingAndOnAnOwnedOneMovesTheMark) {
    ShopManagement& shop = CreateScreenShop();
    int changes = 0;
    // Subscribed after the shop exists, so selecting the defaults at creation is not counted and
    // the one expected change is the tap on s_silver.
    settings().getConVar("shop_stars").OnValueChange.Subscribe([&](auto&&...) { ++changes; });
    Tap(shop, "w_clear");
    EXPECT_EQ(Selected(ShopItemType::Water), "");
    EXPECT_EQ(Look(shop, "w_clear"), "locked");

    Tap(shop, "s_silver");
    EXPECT_EQ(Selected(ShopItemType::Stars), "s_silver");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Look(shop, "s_silver"), "picture selected");
    EXPECT_EQ(Look(shop, "s_gold"), "picture");
    EXPECT_EQ(Look(shop, "m_basic"), "picture selected") << "other kinds keep theirs";
}

TEST_F(ShopController, ThePricesAreTheCostAndWhatTheAdPurchaseCharges) {
    struct Case {
        float cost;
        const char* price;
        const char* adPrice;  // 30 % of the cost, in whole units, halves to even
    };
    // The full price keeps its fraction while the ad price is rounded: 30 % of 1250.5 is 375.15
    // and shows as 375, and 30 % of 5 is 1.5 and shows as 2. A cost of 0 still gets a price text.
    for (const Case& c : {Case{1000, "<sprite=0>+1000", "<sprite=0>+300"},
                          Case{1250.5f, "<sprite=0>+1250.5", "<sprite=0>+375"},
                          Case{5, "<sprite=0>+5", "<sprite=0>+2"}, Case{0, "<sprite=0>+0", "<sprite=0>+0"}}) {
        SCOPED_TRACE(c.cost);
        ShopManagement& shop = CreateScreenShop(c.cost);
        EXPECT_EQ(shop.BuyCost->text, c.price);
        EXPECT_EQ(shop.BuyCostAd->text, c.adPrice);
        Restart();
    }
}

TEST_F(ShopController, BuyingWithEnoughCashGrantsTheMachineSelectsItAndCharges) {
    struct Case {
        float cash;
        bool buys;
        float left;
    };
    // Cash equal to the cost is enough and leaves 0, 1500.5 leaves 500.5, and 999 is one short, so
    // nothing may change.
    for (const Case& c : {Case{1000, true, 0}, Case{1500.5f, true, 500.5f}, Case{999, false, 999}}) {
        SCOPED_TRACE(c.cash);
        engine::GameObject& basic = scene->CreateObject("basic model");
        engine::GameObject& fast = scene->CreateObject("fast model");
        ShopManagement& shop = CreateScreenShop(1000, c.cash);
        // The models can be attached only now, since CreateScreenShop makes the list.
        list->Find("m_basic")->WorldObject = basic.handle();
        list->Find("m_fast")->WorldObject = fast.handle();
        // Only the growth of the total is compared, so the check holds whatever value it starts
        // from. It must be 1000 after a purchase and 0 after a refusal.
        const float spentBefore = settings().getFloat("total_spend");

        Click(shop.BuyButton);
        EXPECT_EQ(Owned("m_fast"), c.buys);
        EXPECT_FLOAT_EQ(account->Cash(), c.left);
        EXPECT_FLOAT_EQ(settings().getFloat("player_cash"), c.left);
        EXPECT_FLOAT_EQ(settings().getFloat("total_spend") - spentBefore, c.cash - c.left);
        EXPECT_EQ(Selected(ShopItemType::Machines), c.buys ? "m_fast" : "m_basic");
        EXPECT_EQ(Look(shop, "m_fast"), c.buys ? "picture selected" : "locked");
        EXPECT_EQ(Look(shop, "m_basic"), c.buys ? "picture" : "picture selected");
        // The object returned for a kind follows the selection, so a refused purchase still gives
        // the default machine's model.
        EXPECT_EQ(shop.GetObject(ShopItemType::Machines), c.buys ? &fast : &basic);
        Restart();
    }
}

TEST_F(ShopController, BuyPicksEachMachineNotOwnedWithAChance) {
    std::set<std::string> granted;
    // The pick is random, so rounds repeat until the three machines not owned have each come up.
    // With even odds, the chance that one is still absent after 40 rounds is below one in a
    // million.
    for (int i = 0; i < 40 && granted.size() < 3; ++i) {
        std::vector<ShopItemPtr> items = testing_support::SmallCatalogue();
        for (const char* code : {"m_a", "m_b"})
            items.push_back(MakeItem(code, ShopItemType::Machines, false));
        // Cash equals the cost, so each round can pay for exactly one machine.
        ShopManagement& shop = CreateScreenShop(10, 10, items);
        shop.Buy();
        granted.insert(Selected(ShopItemType::Machines));
        EXPECT_EQ(Owned("m_basic"), true) << "what was owned stays";
        Restart();
    }
    // Comparing the whole set also catches a round that bought nothing, since m_basic would then
    // be in it.
    EXPECT_EQ(granted, (std::set<std::string>{"m_fast", "m_a", "m_b"}));
}

TEST_F(ShopController, WithEveryMachineOwnedBuyDoesNothingAndTheAdButtonSaysSo) {
    LiveAds();
    ShopManagement& shop = CreateScreenShop(1000, 5000);
    // m_fast is the only machine not owned in the small catalogue, so this leaves nothing to buy.
    // Cash is plentiful and a video is ready, so neither can be the reason for the refusal.
    list->Find("m_fast")->setOwned(true);
    Click(shop.BuyButton);
    EXPECT_FLOAT_EQ(account->Cash(), 5000);
    Click(shop.BuyButtonAd);
    EXPECT_EQ(shop.BuyCostAd->text, kNoAd);
    EXPECT_TRUE(units->rewardAd->shows.empty()) << "no video for nothing to buy";
}

TEST_F(ShopController, AWatchedVideoGrantsAMachineForThirtyPercent) {
    struct Case {
        float cash, left;
    };
    // Exactly 30 % of the price is enough.
    for (const Case& c : {Case{350, 50}, Case{300, 0}}) {
        SCOPED_TRACE(c.cash);
        ads_test::FakeUnits& ads = LiveAds();
        ShopManagement& shop = CreateScreenShop(1000, c.cash);
        Click(shop.BuyButtonAd);
        // The video is requested within the click itself, once and under this placement name. The
        // check comes before any frame is stepped, because the grant arrives with the frames that
        // follow.
        ASSERT_EQ(ads.rewardAd->shows, (std::vector<std::string>{"popup_shop"}));
        EXPECT_FALSE(Owned("m_fast")) << "nothing before the video has ended";
        Frames(2);
        EXPECT_TRUE(Owned("m_fast"));
        EXPECT_EQ(Selected(ShopItemType::Machines), "m_fast");
        EXPECT_EQ(Look(shop, "m_fast"), "picture selected");
        EXPECT_FLOAT_EQ(account->Cash(), c.left);
        // After a successful purchase the label still shows the price, not the refusal text.
        EXPECT_EQ(shop.BuyCostAd->text, "<sprite=0>+300");
        Restart();
    }
}

TEST_F(ShopController, AVideoClosedEarlyOrWithoutTheConditionsAnyMoreGrantsAndChargesNothing) {
    struct Case {
        const char* name;
        std::vector<ads_test::SdkReport> ending;
        float spentMeanwhile;  // cash spent between the tap and the end of the video
    };
    const Case cases[] = {
        {"closed early", {{ads_test::SdkReport::Closed, 1}}, 0},
        {"show failed", {{ads_test::SdkReport::ShowFailed, 1}}, 0},
        {"watched, but the cash went meanwhile",
         {{ads_test::SdkReport::Finished, 2}, {ads_test::SdkReport::Closed, 2}},
         100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads_test::FakeUnits& ads = LiveAds();
        // How the fake video ends must be set before the click that shows it.
        ads.rewardAd->ending = c.ending;
        ShopManagement& shop = CreateScreenShop(1000, 350);
        Click(shop.BuyButtonAd);
        // The conditions are checked again when the video ends. In the last case 350 is enough at
        // the tap, but 250 is left by the end, below the 300 needed, so even a watched video
        // grants nothing.
        account->SetCash(account->Cash() - c.spentMeanwhile);
        Frames(3);
        EXPECT_FALSE(Owned("m_fast"));
        EXPECT_EQ(Selected(ShopItemType::Machines), "m_basic");
        // Only the cash spent in between is gone: 350 stays 350 in the first two cases and becomes
        // 250 in the last.
        EXPECT_FLOAT_EQ(account->Cash(), 350 - c.spentMeanwhile);
        Restart();
    }
}

TEST_F(ShopController, WithoutAVideoOrEnoughCashTheAdButtonSaysSoUntilTheShopIsShownAgain) {
    struct Case {
        const char* name;
        bool manager, videoReady;
        float cash;
    };
    // Each case lacks just one condition. The first two have cash to spare, so only the video can
    // be at fault, and the third has a video but is one short of the 300 charged.
    for (const Case& c :
         {Case{"no ad manager", false, false, 5000}, Case{"no video ready", true, false, 5000},
          Case{"cash below 30 %", true, true, 299}}) {
        SCOPED_TRACE(c.name);
        if (c.manager) LiveAds(c.videoReady);
        ShopManagement& shop = CreateScreenShop(1000, c.cash);
        Click(shop.BuyButtonAd);
        EXPECT_EQ(shop.BuyCostAd->text, kNoAd);
        Frames(3);
        EXPECT_FALSE(Owned("m_fast"));
        EXPECT_FLOAT_EQ(account->Cash(), c.cash);
        EXPECT_EQ(shop.BuyCostAd->text, kNoAd) << "it stays while the shop is shown";
        // Hiding and showing the window brings the price back. Stepping frames alone does not, as
        // the check above shows.
        shop.gameObject().SetActive(false);
        shop.gameObject().SetActive(true);
        EXPECT_EQ(shop.BuyCostAd->text, "<sprite=0>+300");
        Restart();
    }
}

TEST_F(ShopController, TheCounterShowsTheCashAndIsRedrawnOnEveryChangeGoldToo) {
    ShopManagement& shop = CreateScreenShop(1000, 1500);
    EXPECT_EQ(Counter(shop), "<sprite=0> 1.50K") << "at creation, before any frame";
    // Gold does not alter the cash amount, so a redraw would leave the same text and go unnoticed.
    // Writing a wrong text first makes the redraw visible.
    shop.Counter->gameObject().GetComponent<engine::Text>()->text = "stale";
    account->AddGold(5, ItemType::Other, "Cheat");
    EXPECT_EQ(Counter(shop), "<sprite=0> 1.50K");
    // The purchase costs 1000 and the account drops to 500 at once, but the label counts down over
    // time and starts from the old amount.
    Click(shop.BuyButton);
    EXPECT_EQ(Counter(shop), "<sprite=0> 1.50K") << "a spend counts down from what was shown";
    // Two and a half seconds are enough for the countdown to reach its end.
    Frames(150);
    EXPECT_EQ(Counter(shop), "<sprite=0> 500");
}

TEST_F(ShopController, ChangingTheMachineInUseSwapsTheModelsInTheWorld) {
    engine::GameObject& basic = scene->CreateObject("basic model");
    engine::GameObject& fast = scene->CreateObject("fast model");
    // Only the model of the machine in use is out at the start, which is the state the swap begins
    // from.
    fast.SetActive(false);
    ShopManagement& shop = CreateScreenShop(1000, 1000);
    list->Find("m_basic")->WorldObject = basic.handle();
    list->Find("m_fast")->WorldObject = fast.handle();
    Click(shop.BuyButton);  // the first stage is on: the selected machine is out
    EXPECT_FALSE(basic.activeSelf());
    EXPECT_TRUE(fast.activeSelf());

    // With both models put away, choosing another machine must not bring one out: the new model
    // appears only if the previous one was showing.
    fast.SetActive(false);  // between first stages no machine is out
    Tap(shop, "m_basic");
    EXPECT_FALSE(basic.activeSelf()) << "a machine put away stays away";
    EXPECT_FALSE(fast.activeSelf());
}

TEST_F(ShopController, AnItemTemplateWithoutItsThreePartsStopsCreation) {
    // This template keeps the button and the icon image but lacks the other two children, so the
    // number of children is the only thing wrong with it. It must replace the member before
    // CreateScreenShop hands it to the shop.
    itemTemplate = GameObject::CreateTemplate("Flat");
    itemTemplate->AddComponent<engine::Button>();
    itemTemplate->CreateChild("Icon").AddComponent<engine::Image>();
    // The capture has to begin before the shop is created, as the message is logged during
    // creation.
    engine::Log::Capture log;
    ShopManagement& shop = CreateScreenShop();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], HasSubstr("needs three children"));
    // Creation stops before the shop subscribes to the save event, so a half-built shop takes no
    // part in saving.
    EXPECT_FALSE(saveGuard->OnBeforeSaveGame.HasSubscribers());
    Click(shop.BuyButton);  // never bound
    EXPECT_FALSE(Owned("m_fast"));
}

TEST_F(ShopController, WithoutAPlayerAccountCreationStopsAndSaysWhy) {
    // The pointer is cleared along with the object, because CreateScreenShop tests it before
    // setting the balance and would otherwise use a destroyed account.
    game->DestroyImmediate(account->gameObject());
    account = nullptr;
    engine::Log::Capture log;
    CreateScreenShop();
    // Exactly one line is expected: the missing account is reported once, with no further errors
    // following from it.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], HasSubstr("needs the player account"));
    EXPECT_TRUE(ShopManagement::Instance(scene)->ob.empty());
}

}  // namespace
