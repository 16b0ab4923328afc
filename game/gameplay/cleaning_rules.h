#pragma once
// The fixed rules of the cleaning stages. The scene built from content/game.json has to agree
// with them (the carpets lie under the ray's reach, the roller's path crosses the carpet).
#include <cstdint>

#include "engine/math/vector.h"

namespace CleaningRules {

constexpr float kRayLength = 5;                             // reach of the ray cast down from the carrier
constexpr float kCountedShare = 0.99f;                      // share of countable pixels that reads as 100 %
constexpr float kFinishAt = 0.995f;                         // completion at which a stage finishes
constexpr float kFinishDelay = 2;                           // seconds from finishAt to the next stage
constexpr int kIdleHintSeconds = 5;                         // whole seconds without cleaning before the hint
constexpr float kLayerHeight = 0.115f;                      // y of the dirt layer being cleaned
constexpr engine::Vec3 kRollerStart{-17.4f, 1.31f, 6.54f};  // the roller, set down beside the carpet
constexpr float kRollerFinishX = -29.66f;  // the roller stage ends once the carrier is past this x
constexpr int kSweepBefore = 16;           // mask columns the roller clears before its hit column
constexpr int kSweepAfter = 32;            // ... and up to, not including, this many after it
constexpr std::int32_t kRollerTenth = 4;   // stage event raised at each tenth of the sweep
constexpr float kSuctionForce = 40;        // pull on a piece per unit of distance
constexpr float kSwallowDistance = 1;      // pieces this close to the carrier's foot are swallowed

}  // namespace CleaningRules
