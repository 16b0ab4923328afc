#pragma once
// How the game scene is built, as the command line asks.
namespace Scenes {

struct GameOptions {
    bool debugPanel = false;  // the testing panel that adds cash and gold (--debug-panel)
};

}  // namespace Scenes
