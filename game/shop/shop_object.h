#pragma once
// One item button of the shop screen: the catalogue item and the parts of the button that show
// it. A button made from the shop's item template has the picture, the lock overlay and the
// selection mark as its first three children, in that order, and a Button on itself. Copies of
// a ShopObject share the objects they refer to.
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/shop/shop_item.h"

class ShopManagement;

struct ShopObject {
    // Takes the parts from `pref`; std::invalid_argument naming it when it has fewer than three
    // children, no Image on the first or no Button on itself.
    ShopObject(ShopItemPtr item, engine::GameObject& pref, ShopManagement& shop);

    engine::Handle<engine::Image> Icon;           // the item's picture, on the first child
    engine::Handle<engine::GameObject> Selected;  // the selection mark, the third child
    engine::Handle<engine::GameObject> Locked;    // the lock overlay, the second child
    engine::Handle<engine::GameObject> pref;      // the button object made from the template
    ShopItemPtr item;                             // the catalogue entry, shared
    engine::Handle<engine::Button> button;        // the Button on pref

    // Redraws the button: the item's picture, shown while the item is owned and covered by the
    // lock overlay while not, and the selection mark exactly on the selected item of its kind.
    void Refresh() const;
    // A tap on the button: a locked item changes nothing; an owned one becomes the selected item
    // of its kind, and every button is redrawn (ShopManagement::SelectItem).
    void Select() const;

private:
    engine::Handle<ShopManagement> shop_;
};
