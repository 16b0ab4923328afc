/*
 * Binds one catalogue item to the parts of its button. The constructor checks the template's
 * layout once and keeps handles, so later calls simply skip parts that have been destroyed.
 * Refresh stores nothing: it reads ownership from the shared item and the selection from Settings
 * each time. Select passes an owned item to the controller, which changes the setting and redraws
 * all buttons.
 */
#include "game/shop/shop_object.h"

#include <stdexcept>

#include "game/config/settings.h"
#include "game/shop/shop_management.h"

using Tarnwick::Utils::Config::Settings;

namespace {

void SetShown(const engine::Handle<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* object = o.get()) object->SetActive(shown);
}

engine::GameObject& Part(engine::GameObject& pref, std::size_t index) {
    // The index must be below the child count: asking for part 2 with only two children throws.
    if (pref.children().size() <= index)
        throw std::invalid_argument("Shop item button " + pref.name +
                                    " needs three children: picture, lock overlay, selection mark");
    return *pref.children()[index];
}

}  // namespace

ShopObject::ShopObject(ShopItemPtr item_, engine::GameObject& pref_, ShopManagement& shop)
    : item(std::move(item_)), shop_(shop.handle<ShopManagement>()) {
    auto* picture = Part(pref_, 0).GetComponent<engine::Image>();
    if (!picture) throw std::invalid_argument("Shop item button " + pref_.name + " has no picture (Image)");
    auto* click = pref_.GetComponent<engine::Button>();
    if (!click) throw std::invalid_argument("Shop item button " + pref_.name + " has no Button");
    Icon = picture->handle<engine::Image>();
    Locked = Part(pref_, 1).handle();
    Selected = Part(pref_, 2).handle();
    pref = pref_.handle();
    button = click->handle<engine::Button>();
}

void ShopObject::Refresh() const {
    const bool owned = item->isOwned();
    if (engine::Image* picture = Icon.get()) {
        picture->sprite = item->getIcon();
        picture->gameObject().SetActive(owned);
    }
    SetShown(Locked, !owned);
    // The selection is stored per kind, so one button of each kind can carry the mark at the same
    // time.
    const std::string& selected = Settings::Instance().getString(ShopSelectionKey(item->getType()));
    SetShown(Selected, selected == item->getCodeName());
}

void ShopObject::Select() const {
    // Locked buttons still receive clicks, so ownership is checked here, before the selection can
    // change.
    if (!item->isOwned()) return;
    if (ShopManagement* shop = shop_.get()) shop->SelectItem(*item);
}
