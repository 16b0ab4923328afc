#include "game/autoplay/autoplay_shopper.h"

#include <algorithm>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/ads/ad_screen.h"
#include "game/ads/ads_management.h"
#include "game/autoplay/autoplay_hand.h"
#include "game/economy/player_account.h"
#include "game/shop/shop_management.h"

namespace autoplay {

namespace {

// Frames a tapped window or video may take to answer before the visit gives up on it.
constexpr int kPatienceFrames = 5 * 60;
// Frames the open shop waits for a video to load when only the video purchase is affordable.
constexpr int kVideoWaitFrames = 3 * 60;

double Cash(const engine::Scene* game) {
    const auto* account = Tarnwick::Utils::Player::PlayerAccount::Instance(game);
    return account ? account->Cash() : 0;
}

int MachinesOwned(const ShopManagement& shop) {
    int owned = 0;
    for (const auto& item : shop.shopItemsPair.Items())
        if (item->getType() == ShopItemType::Machines && item->isOwned()) ++owned;
    return owned;
}

bool MachineLeft(const ShopManagement& shop) {
    const auto& items = shop.shopItemsPair.Items();
    return std::any_of(items.begin(), items.end(), [](const auto& item) {
        return item->getType() == ShopItemType::Machines && !item->isOwned();
    });
}

const engine::GameObject* FindNamed(const engine::GameObject& root, std::string_view name) {
    if (root.name == name) return &root;
    for (const auto& child : root.children())
        if (const auto* found = FindNamed(*child, name)) return found;
    return nullptr;
}

// The HUD's button sits in the shop window's scene, not under the window.
const engine::GameObject* FindInScene(const engine::GameObject& inScene, std::string_view name) {
    if (!inScene.scene()) return nullptr;
    for (const auto& root : inScene.scene()->roots())
        if (const auto* found = FindNamed(*root, name)) return found;
    return nullptr;
}

bool AdOnScreen(engine::Engine& engine) {
    bool showing = false;
    engine.ForEachLive<Tarnwick::Utils::Ads::AdScreen>([&](const Tarnwick::Utils::Ads::AdScreen& screen) {
        showing = showing || screen.IsShowingFullScreen();
    });
    return showing;
}

}  // namespace

void Shopper::Consider(const engine::Scene& game) {
    game_ = &game;
    const ShopManagement* shop = ShopManagement::Instance(game_);
    if (state_ == State::None && shop && MachineLeft(*shop) && Cash(game_) >= shop->AdCost()) {
        state_ = State::Opening;
        waited_ = 0;
        ownedBefore_ = MachinesOwned(*shop);
    }
}

bool Shopper::CanBuyWithCash(const ShopManagement& shop) const {
    return MachineLeft(shop) && Cash(game_) >= shop.Cost;
}

bool Shopper::CanBuyWithVideo(const ShopManagement& shop) const {
    return MachineLeft(shop) && Cash(game_) >= shop.AdCost() &&
           Tarnwick::Utils::Ads::AdsManagement::Instance(shop.engine()).IsAvailableRewardAd(false);
}

bool Shopper::Step(engine::Engine& engine, const engine::Scene& game, Hand& hand) {
    game_ = &game;
    if (state_ == State::None) return false;
    // A tap is down in one frame and up in the next.
    if (hand.IsDown()) {
        hand.Lift();
        return true;
    }
    if (WaitingForAd(engine)) return true;
    ShopManagement* shop = ShopManagement::Instance(game_);
    if (!shop || ++waited_ > kPatienceFrames) {
        Done(shop);
        return false;
    }
    engine::GameObject& window = shop->gameObject();
    switch (state_) {
        case State::Opening:
            if (window.activeInHierarchy()) {
                state_ = State::Choosing;
                waited_ = 0;
            } else if (const auto* button = FindInScene(window, "Button_Shop")) {
                hand.Tap(*button);
            }
            return true;
        case State::Choosing:
            if (CanBuyWithCash(*shop) && shop->BuyButton) {
                hand.Tap(shop->BuyButton->gameObject());
                state_ = State::Closing;
            } else if (CanBuyWithVideo(*shop) && shop->BuyButtonAd) {
                hand.Tap(shop->BuyButtonAd->gameObject());
                state_ = State::Watching;
                videoSeen_ = false;
            } else if (waited_ < kVideoWaitFrames && Cash(game_) >= shop->AdCost()) {
                return true;  // the next video may still be loading
            } else {
                state_ = State::Closing;
            }
            waited_ = 0;
            return true;
        case State::Watching:
            // Until the video has come and gone (above), and its answer has had a frame to arrive.
            if (videoSeen_ && waited_ > 2) {
                state_ = State::Closing;
                waited_ = 0;
            }
            return true;
        case State::Closing:
            if (!window.activeInHierarchy()) {
                Done(shop);
                return false;
            }
            if (const auto* close = FindNamed(window, "Button_CloseShop")) hand.Tap(*close);
            return true;
        case State::None:
            break;
    }
    return false;
}

bool Shopper::WaitingForAd(engine::Engine& engine) {
    // A full-screen ad stands over the shop (an interstitial as the carpet begins, or the
    // video bought with): a person waits for it to close before judging the shop, however
    // long it runs.
    if (!AdOnScreen(engine)) return false;
    if (state_ == State::Watching) videoSeen_ = true;
    waited_ = 0;
    return true;
}

void Shopper::Done(const ShopManagement* shop) {
    if (shop) bought_ += MachinesOwned(*shop) - ownedBefore_;
    state_ = State::None;
}

}  // namespace autoplay
