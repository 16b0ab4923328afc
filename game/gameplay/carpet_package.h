#pragma once
// The scene objects of one generated carpet, copied whole between the level controller and the
// cleaning stages.
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

struct CarpetPackage {
    engine::Handle<engine::GameObject> Carpet;  // the carpet, showing its pattern
    // The dirt layers, named from 1: Stage1 is cleaned in stage 0 (CleaningRules::kFirstStage),
    // Stage2 in stage 1, Stage3 in stage 2, off until then. Not the Cleaner's Stage1/Stage2 steps.
    engine::Handle<engine::GameObject> Stage1;
    engine::Handle<engine::GameObject> Stage2;
    engine::Handle<engine::GameObject> Stage3;
    engine::Handle<engine::GameObject> Room;  // the room around the carpet
    bool isRounded = false;                   // rounded outline and templates rather than square
};
