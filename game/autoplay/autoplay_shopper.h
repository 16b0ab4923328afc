#pragma once
// The built-in player's visit to the shop after each collected carpet: when it can afford a
// machine it does not own — Cost in cash, or 30 % of Cost and a video ready (it waits a few
// seconds in the shop for one to load) — it taps the HUD's shop button, the cash or video buy
// button (watching the video to its end), then the shop's close button, one tap at a time as
// a person would.
#include "engine/core/handle.h"

class ShopManagement;
namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine

namespace autoplay {

class Hand;

class Shopper {
public:
    // After a carpet is collected: go shopping if a machine is within reach. `game` is the
    // scene with the shop and the account.
    void Consider(const engine::Scene& game);
    // Before a frame: the finger's part of the visit; false when there is none (play goes on).
    bool Step(engine::Engine& engine, const engine::Scene& game, Hand& hand);
    // Machines that became owned during visits.
    int machinesBought() const { return bought_; }

private:
    enum class State { None, Opening, Choosing, Watching, Closing };

    bool CanBuyWithCash(const ShopManagement& shop) const;
    bool CanBuyWithVideo(const ShopManagement& shop) const;
    // True while a full-screen ad is up: the visit waits, without using up its patience.
    bool WaitingForAd(engine::Engine& engine);
    void Done(const ShopManagement* shop);

    State state_ = State::None;
    int ownedBefore_ = 0;
    int bought_ = 0;
    int waited_ = 0;  // frames in the present state
    bool videoSeen_ = false;
    const engine::Scene* game_ = nullptr;  // the scene of the last Consider or Step
};

}  // namespace autoplay
