#pragma once
// Finds the pairs of bodies that started touching in the last step: contact points appeared for
// a pair that had none in the step before. Triggers never start a collision. Private to physics.
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/world_body.h"

namespace engine::detail {

class ContactTracker {
public:
    struct Start {
        WorldBody* a;
        WorldBody* b;
        Vec3 point;      // midway between the first contact's points on a and b
        Vec3 normalOnB;  // pointing from b towards a
    };

    std::vector<Start> Update(btDispatcher& dispatcher);
    // Drops a body leaving the world, so that a later one in its place starts afresh.
    void Forget(const WorldBody* body);

private:
    using Pair = std::pair<const WorldBody*, const WorldBody*>;
    std::set<Pair> touching_;
};

}  // namespace engine::detail
