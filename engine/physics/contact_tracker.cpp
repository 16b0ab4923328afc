/*
 * Compares the pairs in contact after a step with those kept from the step before and reports the
 * new ones. Each Update replaces the kept set, so it should run exactly once per step.
 */
#include "engine/physics/contact_tracker.h"

#include <functional>

namespace engine::detail {

std::vector<ContactTracker::Start> ContactTracker::Update(btDispatcher& dispatcher) {
    std::set<Pair> now;
    std::vector<Start> starts;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // A manifold may hold no points while only the bounding boxes overlap.
        if (m->getNumContacts() == 0) continue;
        auto* a = static_cast<WorldBody*>(m->getBody0()->getUserPointer());
        auto* b = static_cast<WorldBody*>(m->getBody1()->getUserPointer());
        if (!a || !b || a->recipe.isTrigger || b->recipe.isTrigger) continue;
        // Bullet may list a pair either way round; sorting by address gives both one key. The
        // start keeps Bullet's order, which the normal depends on.
        const Pair key = std::less<const WorldBody*>{}(a, b) ? Pair{a, b} : Pair{b, a};
        if (!now.insert(key).second || touching_.contains(key)) continue;
        const btManifoldPoint& p = m->getContactPoint(0);
        starts.push_back({a, b, FromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f),
                          FromBullet(p.m_normalWorldOnB)});
    }
    touching_ = std::move(now);
    return starts;
}

void ContactTracker::Forget(const WorldBody* body) {
    std::erase_if(touching_, [&](const Pair& p) { return p.first == body || p.second == body; });
}

}  // namespace engine::detail
