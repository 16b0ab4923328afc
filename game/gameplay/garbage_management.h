#pragma once
// Strews each carpet with trash and at most two breakables on fixed spots of the scene, and
// takes away whatever lies on the spots when the next carpet is built.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class GarbageManagement : public engine::Cloneable<GarbageManagement> {
public:
    using Template = std::shared_ptr<engine::GameObject>;
    using Objects = std::vector<engine::Handle<engine::GameObject>>;

    static constexpr int kMaxDestroyables = 2;

    std::vector<Template> TrashTemplates;        // set in the scene
    std::vector<Template> DestroyableTemplates;  // breakables, set in the scene
    Objects TrashDestinations;                   // every object tagged "Spot_Trash" when created
    Objects DestroyableDestinations;             // every object tagged "Spot_Destroyable" when created
    Objects CurrentObjects;                      // what the last fill created, until removed
    std::int32_t max_count = 0;                  // trash spots plus breakable spots

    // Once, when created: collects the spots by tag.
    void Awake() override;

    void FillGarbages();
    void RemoveGarbages();

private:
    Objects FindSpots(const char* tag) const;
    // Fills up to `times` spots of a working copy of `spots`, one object each.
    void Place(const Objects& spots, const std::vector<Template>& templates, int times);
};
