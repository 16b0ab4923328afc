#pragma once
// The shop window and the HUD button that opens it. The window "ShopScreen" is a canvas of its
// own over the HUD, opened and closed through the window stack; it carries the shop controller
// (ShopManagement), so the controller is created with its screen. On its panel: the cash
// counter, one tab per item kind ("Tab_machines", ...) over its container of item buttons
// ("ShopItem_<code>": picture, lock, selection mark) or a coming-soon element, "Button_Buy" and
// "Button_BuyAd" with their prices, and "Button_CloseShop". The HUD button "Button_Shop" sits in
// the bottom left corner, clear of the gear, the top bar and the skip button.
#include "content/shop_catalogue.h"
#include "content/ui_art.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/shop/shop_list.h"
#include "game/shop/shop_management.h"

namespace engine {
class Scene;
}

namespace Scenes {

// Builds the window, hidden, with the controller over `catalogue` (the scene's ShopList), the
// tabs of `data` and its machine price. The player account and the save scheduler must exist
// (see ShopManagement); a controller whose creation failed is logged and the window stays.
ShopManagement& AddShopScreen(engine::Scene& scene, engine::Handle<ShopList> catalogue,
                              const content::ShopCatalogue& data, const content::UiArt& art);
// Puts "Button_Shop" on `hudCanvas`; a click opens the scene's shop window, when there is one.
engine::GameObject& AddShopButton(engine::GameObject& hudCanvas, const content::UiArt& art);

}  // namespace Scenes
