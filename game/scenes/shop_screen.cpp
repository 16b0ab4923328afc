#include "game/scenes/shop_screen.h"

#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "game/economy/cash_label.h"
#include "game/scenes/palette.h"
#include "game/scenes/ui_parts.h"
#include "game/shop/shop_scene_data.h"
#include "game/ui/ui_manager.h"

namespace Scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The panel, top to bottom: title, counter, tabs, the open tab's items, the buy row, Back.
// The panel hangs below the HUD's two rows (they end at 182), so it covers none of them by half.
constexpr Vec2 kPanelSize{660, 1120};
constexpr float kPanelDrop = 89;  // its top at 196
constexpr float kCounterTop = 118, kTabsTop = 204, kItemsTop = 310, kHintTop = 712, kBuyTop = 766;
constexpr Vec2 kTabSize{190, 84};
constexpr float kTabGap = 15;
constexpr Vec2 kCell{176, 176};
constexpr float kCellGap = 26;
constexpr int kColumns = 3;
constexpr Vec2 kBuySize{290, 176};

// "machines" -> "Machines".
std::string TabCaption(ShopItemType type) {
    std::string caption(ShopItemTypeLowerName(type));
    if (!caption.empty())
        caption[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(caption[0])));
    return caption;
}

// The item button: a pale tile with a Button, and as its first three children the picture, the
// lock overlay and the selection mark (the order the controller reads them in).
std::shared_ptr<GameObject> ItemButtonTemplate(const content::UiArt& art) {
    auto tile = GameObject::CreateTemplate("ShopItem");
    tile->AddComponent<engine::RectTransform>();
    Picture(*tile, art.panel, Palette::kTileFace).raycastTarget = true;
    tile->AddComponent<engine::Button>();
    auto& icon = Element(*tile, "Icon");
    RectOf(icon).Stretch(14, 14, 14, 14);
    Picture(icon, nullptr, Color::White()).preserveAspect = true;
    auto& locked = Element(*tile, "Locked");
    Picture(locked, art.panel, Palette::kLockShade);
    Picture(Placed(locked, "Padlock", kCentre, kCentre, {0, 0}, {96, 96}), art.padlock, Color::White());
    auto& selected = Element(*tile, "Selected");
    RectOf(selected).Stretch(-7, -7, -7, -7);
    Picture(selected, art.frame, Palette::kOnFill);
    Picture(Placed(selected, "Check", kTopRight, kCentre, {-16, 16}, {58, 58}), art.check, Color::White());
    return tile;
}

std::shared_ptr<GameObject> ComingSoonTemplate(const content::UiArt& art) {
    auto tile = GameObject::CreateTemplate("ComingSoon");
    tile->AddComponent<engine::RectTransform>();
    Picture(*tile, art.panel, Palette::kLockShade);
    auto& text = Label(Element(*tile, "Caption"), "Coming soon", 36);
    text.wrap = true;
    text.color = Palette::kShopHint;
    return tile;
}

// One tab's button in the tab row and its container of items on the panel.
void BuildTab(GameObject& tabs, GameObject& items, const content::UiArt& art, ShopUIPair& tab, int index) {
    const std::string kind(ShopItemTypeLowerName(tab.Type));
    auto& button =
        Placed(tabs, "Tab_" + kind, kTopLeft, kTopLeft, {(kTabSize.x + kTabGap) * index, 0}, kTabSize);
    AddButton(button, art, Palette::kViewFace, TabCaption(tab.Type), 34);
    tab.TabButton = button.handle();
    tab.Enabled = art.button;
    tab.Disabled = art.buttonDim;
    auto& destination = Element(items, "Items_" + kind);
    auto& grid = destination.AddComponent<engine::GridLayout>();
    grid.cellSize = kCell;
    grid.spacing = {kCellGap, kCellGap};
    grid.columns = kColumns;
    tab.Destination = destination.handle();
}

// A buy button: its caption over its price, and `icon` left of the caption when given.
GameObject& BuildBuyButton(GameObject& panel, const content::UiArt& art, const std::string& name, float x,
                           Color face, const engine::SpritePtr& icon, engine::Handle<engine::Text>& price) {
    auto& o = Placed(panel, name, kTop, kTop, {x, kBuyTop}, kBuySize);
    engine::Handle<engine::Text> caption;
    AddButton(o, art, face, "Buy", 46, &caption);
    RectOf(caption->gameObject()).Stretch(0, 12, 0, 106);
    if (icon) Picture(Placed(o, "Icon", kTopLeft, kTopLeft, {48, 26}, {40, 40}), icon, Color::White());
    // Room for two lines: the notice that an ad purchase cannot start takes both.
    auto& label = Label(Element(o, "Price"), "", 36);
    RectOf(label.gameObject()).Stretch(10, 64, 10, 24);
    label.wrap = true;
    price = label.handle<engine::Text>();
    return o;
}

}  // namespace

ShopManagement& AddShopScreen(engine::Scene& scene, engine::Handle<ShopList> catalogue,
                              const content::ShopCatalogue& data, const content::UiArt& art) {
    auto& window = scene.CreateObject("ShopScreen");
    window.AddComponent<engine::RectTransform>();
    window.AddComponent<engine::Canvas>().sortOrder = kWindowSortOrder;
    // The dim takes every press the controls do not, so nothing behind the window is touched.
    Picture(Element(window, "Dim"), nullptr, Palette::kWindowDim).raycastTarget = true;
    auto& panel = Placed(window, "Panel", kCentre, kCentre, {0, kPanelDrop}, kPanelSize);
    Picture(panel, art.panel, Palette::kWindowPanel);
    Label(Placed(panel, "Title", kTop, kTop, {0, 28}, {560, 90}), "Shop", 64);

    auto& counter = Placed(panel, "Counter", kTop, kTop, {0, kCounterTop}, {320, 66});
    Picture(counter, art.button, Palette::kWell);
    auto& cash = Element(counter, "Cash");
    Label(cash, "", 44);
    auto& cashLabel = cash.AddComponent<Tarnwick::Utils::Player::CashLabel>();

    std::vector<ShopUIPair> tabs = MakeShopPairs(data);
    const float tabsWidth =
        kTabSize.x * static_cast<float>(tabs.size()) + kTabGap * static_cast<float>(tabs.size() - 1);
    auto& tabRow = Placed(panel, "Tabs", kTop, kTop, {0, kTabsTop}, {tabsWidth, kTabSize.y});
    auto& items =
        Placed(panel, "Items", kTop, kTop, {0, kItemsTop}, {kPanelSize.x - 60, kHintTop - kItemsTop});
    for (std::size_t i = 0; i < tabs.size(); ++i) BuildTab(tabRow, items, art, tabs[i], static_cast<int>(i));

    auto& hint =
        Label(Placed(panel, "Hint", kTop, kTop, {0, kHintTop}, {600, 50}), "Get a random new machine", 34);
    hint.color = Palette::kShopHint;
    engine::Handle<engine::Text> cost, costAd;
    auto& buy =
        BuildBuyButton(panel, art, "Button_Buy", -(kBuySize.x / 2 + 10), Palette::kGoFace, nullptr, cost);
    auto& buyAd =
        BuildBuyButton(panel, art, "Button_BuyAd", kBuySize.x / 2 + 10, Palette::kAdFace, art.play, costAd);
    AddBackButton(panel, art, "Button_CloseShop");

    // The controller is created switched off, so that it wakes with its parts set and after them.
    window.SetActive(false);
    auto& shop = window.AddComponent<ShopManagement>(std::move(catalogue), std::move(tabs));
    shop.ComingSoonTemplate = ComingSoonTemplate(art);
    shop.ShopButtonTemplate = ItemButtonTemplate(art);
    shop.BuyButton = buy.GetComponent<engine::Button>()->handle<engine::Button>();
    shop.BuyCost = cost;
    shop.BuyButtonAd = buyAd.GetComponent<engine::Button>()->handle<engine::Button>();
    shop.BuyCostAd = costAd;
    shop.Cost = data.machineCost;
    shop.Counter = cashLabel.handle<Tarnwick::Utils::Player::CashLabel>();
    window.SetActive(true);
    // Every tab's items in their places before the tab is first shown, as a scene dump reads them.
    for (const ShopUIPair& tab : shop.ShopPairs)
        if (auto* grid = tab.Destination ? tab.Destination->GetComponent<engine::GridLayout>() : nullptr)
            grid->Arrange();
    window.SetActive(false);
    return shop;
}

GameObject& AddShopButton(GameObject& hudCanvas, const content::UiArt& art) {
    if (!hudCanvas.scene() || !hudCanvas.GetComponent<engine::Canvas>())
        throw std::logic_error("AddShopButton: " + hudCanvas.name + " is no canvas in a scene");
    EnsureWindowStack(*hudCanvas.scene());
    auto& o = Placed(hudCanvas, "Button_Shop", kBottomLeft, kBottomLeft, {32, -48}, {116, 116});
    Picture(o, art.panel, Palette::kHudFace).raycastTarget = true;
    Picture(Placed(o, "Icon", kTop, kTop, {0, 10}, {84, 74}), art.cart, Color::White()).preserveAspect = true;
    Label(Placed(o, "Caption", kBottom, kBottom, {0, -4}, {116, 36}), "Shop", 30);
    o.AddComponent<engine::Button>().onClick.Subscribe([button = o.handle()] {
        using Tarnwick::Utils::Helpers::UI::UIManager;
        // The shop's controller sits on its window, in the button's scene.
        const engine::Scene* scene = button ? button->scene() : nullptr;
        if (ShopManagement* shop = ShopManagement::Instance(scene))
            if (auto* stack = UIManager::Instance(scene)) stack->OpenWindow(shop->gameObject());
    });
    return o;
}

}  // namespace Scenes
