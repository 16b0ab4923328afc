#pragma once
// The scene objects of one generated carpet, copied whole between the level controller and the
// cleaning stages.
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

struct CarpetPackage {
    engine::Handle<engine::GameObject> Carpet;  // the carpet, showing its pattern
    engine::Handle<engine::GameObject> Stage1;  // dirt layer of the first stage
    engine::Handle<engine::GameObject> Stage2;  // dirt layer of the second stage
    engine::Handle<engine::GameObject> Stage3;  // dirt layer of the third stage, off until that stage
    engine::Handle<engine::GameObject> Room;    // the room around the carpet
    bool isRounded = false;                     // rounded outline and templates rather than square
};
