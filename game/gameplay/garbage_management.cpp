#include "game/gameplay/garbage_management.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/random_list.h"

namespace {

// Copies a template under `spot` as if made in world space, then sets it onto the spot.
engine::GameObject& CreateOnSpot(const engine::GameObject& original, engine::GameObject& spot) {
    engine::GameObject& copy = engine::Instantiate(original, spot);
    engine::Transform& t = copy.transform();
    t.SetRotation(original.transform().localRotation());
    const engine::Vec3 s = original.transform().localScale(), ps = spot.transform().lossyScale();
    auto div = [](float v, float by) { return by != 0 ? v / by : v; };
    t.SetLocalScale({div(s.x, ps.x), div(s.y, ps.y), div(s.z, ps.z)});
    t.SetLocalPosition({});
    return copy;
}

}  // namespace

void GarbageManagement::Awake() {
    CurrentObjects.clear();
    TrashDestinations = FindSpots("Spot_Trash");
    DestroyableDestinations = FindSpots("Spot_Destroyable");
    max_count = static_cast<std::int32_t>(TrashDestinations.size() + DestroyableDestinations.size());
}

GarbageManagement::Objects GarbageManagement::FindSpots(const char* tag) const {
    Objects spots;
    for (engine::GameObject* o : engine().FindGameObjectsWithTag(tag)) spots.push_back(o->handle());
    return spots;
}

void GarbageManagement::FillGarbages() {
    // Single precision, as tuned: 10 spots give floor(3.3) - 2 = 1.
    const int n = static_cast<int>(std::floor(static_cast<float>(max_count) * 0.33f)) - 2;
    Place(TrashDestinations, TrashTemplates, n);
    Place(DestroyableDestinations, DestroyableTemplates, kMaxDestroyables);
}

void GarbageManagement::Place(const Objects& spots, const std::vector<Template>& templates, int times) {
    Objects working = spots;
    for (int i = 0; i < times && !working.empty(); ++i) {
        const engine::Handle<engine::GameObject> spot = engine::RandomList::GetRandom(working);
        const Template original = engine::RandomList::GetRandom(templates);
        engine::GameObject& obj = CreateOnSpot(*original, *spot);
        const engine::Vec3 e = obj.transform().localRotation().EulerAngles();
        obj.transform().SetLocalEulerAngles({e.x, engine::Random::Range(0.f, 360.f), e.z});
        CurrentObjects.push_back(obj.handle());
        working.erase(std::find(working.begin(), working.end(), spot));
    }
}

void GarbageManagement::RemoveGarbages() {
    // Everything on a spot goes: what the fill put there, and what a breakable broke into (its
    // pieces may all be swallowed, but the emptied broken object stays until this).
    for (const Objects* spots : {&TrashDestinations, &DestroyableDestinations})
        for (const auto& spot : *spots)
            if (spot)
                for (const auto& child : spot->children()) engine().Destroy(*child);
    CurrentObjects.clear();
}
