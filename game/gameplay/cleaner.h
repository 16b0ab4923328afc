#pragma once
// The cleaning state machine of the carpet being played: three stages, each erasing its own
// dirt layer. Every frame a ray from the carrier finds the dirt layer, the brush is stamped into
// a working copy of the stage's mask and the newly cleaned pixels are counted; at 99.5 % the
// stage finishes after two seconds. Square carpets clean their third stage with a roller.
//
// A plain class owned by the level controller, which calls its per-frame and physics steps and
// hosts its timed sequences (stopping the controller's sequences cancels a pending finish).
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/sequence.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/texture.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "game/gameplay/carpet_package.h"
#include "game/gameplay/cleaner_brush.h"
#include "game/gameplay/dirt_spots.h"
#include "game/gameplay/game_layers.h"
#include "game/gameplay/particles_stage.h"

class CarpetManagement;

// Callback of the stage event: the stage that starts (counted from 0), or
// CleaningRules::kRollerTenth (4) at each tenth of the roller's sweep.
using StageChange = std::function<void(std::int32_t stage)>;

class Cleaner {
public:
    struct IntVec2 {
        int x = 0, y = 0;
        constexpr bool operator==(const IntVec2&) const = default;
    };

    // Stores the tools and the carrier, takes the level's pixel counts, the carrier's starting
    // place and the main camera's animator, starts the carpet's first stage and the opening hint.
    Cleaner(CarpetManagement& management, const CarpetPackage& package, std::vector<ParticlesStage> Particles,
            engine::Handle<engine::GameObject> RayCastTarget, std::int32_t maxPixel,
            std::int32_t maxPixelBlue, engine::Handle<engine::GameObject> Tut, float radius);
    Cleaner(const Cleaner&) = delete;
    Cleaner& operator=(const Cleaner&) = delete;

    // Begins a new carpet at stage 0.
    void NewCarpet(const CarpetPackage& package);
    // Every frame while a stage is active: ray, stamps, upload, finish tests.
    void Update();
    // Every physics step while a stage is active: the first stage's suction of debris.
    void FixedUpdate();
    // Ends the current stage at once (the skip button); stages 0 and 1 only.
    void SkipStage();

    // The dirt layer of the current stage; null once the stages are over.
    engine::GameObject* GetObject() const;
    std::int32_t GetStage() const { return stage; }
    float GetPercent() const { return complete; }

    // Raised with kFirstStage..kThirdStage (0, 1, 2) when that stage starts, and with kRollerTenth
    // (4) at each tenth of the roller's sweep (CleaningRules).
    engine::Event<std::int32_t> OnStageChange;

    // The dirt the current stage has left, followed stamp by stamp.
    const DirtSpots& Spots() const;
    // Its `most` largest spots on the floor, largest first; none once the stages are over.
    std::vector<DirtSpot> LargestSpots(std::size_t most) const;
    // Where the current stage's mask lies on the floor; none once the stages are over.
    std::optional<MaskPlacement> SpotPlacement() const;

    // What tests and benchmarks look at: the working mask and its cleaned-pixel count.
    const std::vector<engine::Color32>& Table() const { return table; }
    std::int32_t CleanedPixels() const { return pixels; }
    const engine::TexturePtr& CurrentMask() const { return StageTexture; }

private:
    void StartNextStage();
    // The brush stamp, used in every stage (not the first stage alone): it hands over to the
    // roller's sweep in the roller stage.
    bool Stage1(IntVec2 pixel, int max_i, int max_j);
    // The roller's sweep of whole columns (a square carpet's third stage); only `pixel` is read.
    bool Stage2(IntVec2 pixel, int max_i, int max_j);
    // A stamp's rectangle: uploaded with the frame's others, and recounted by the spot finder
    // when the stamp cleaned dirt there.
    void MarkStamped(engine::PixelRect r, bool cleanedDirt);
    engine::Sequence Wait();
    engine::Sequence ChangeTutorial();
    bool DisplayTouched() const;

    void Recompute();
    void TakeLevelValues(std::int32_t maxPixel, std::int32_t maxPixelBlue);
    bool StampAt(IntVec2 pixel);
    void FillGap(IntVec2 pixel);
    void Upload();
    void FinishTests(float completeBefore);
    void StartFinish();
    void SetBrush(const engine::TexturePtr& brush);
    void SwitchOffTools();
    void StartStageKind();
    void StartRollerStage();
    void RaiseStageChange();
    engine::GameObject* Carrier() const { return RayCastTarget.get(); }
    engine::GameObject* LayerOf(std::int32_t s) const;
    MaskView MaskTable() const { return {table.data(), TextureSize.x, TextureSize.y}; }

    std::int32_t pixels = 0;
    std::int32_t stage = 0;        // counted from 0 (CleaningRules::kFirstStage); kStagesOver once done
    float complete = 0;            // completion of the stage, 0 to 1; reads 1 at 99 % of the pixels
    CarpetManagement& management;  // owns this Cleaner and hosts its sequences
    CarpetPackage package;
    std::vector<ParticlesStage> Particles;  // a tool per stage by index, then the roller (kRollerTool)
    engine::Handle<engine::GameObject> RayCastTarget;
    engine::TexturePtr Brush;
    engine::TexturePtr StageTexture;
    // The dirt layers' layer mask.
    static constexpr std::int32_t Mask =
        static_cast<std::int32_t>(engine::Layers::Bit(GameLayers::kDirtyObject));
    // Of this level, taken when constructed (one Cleaner per level controller, so per scene):
    std::int32_t maxPixels = 0;      // countable pixels of a square carpet's mask
    std::int32_t maxPixelsBlue = 0;  // ... of a rounded one ("blue": its mask's surround)
    static constexpr engine::Color32 WhiteColor{255, 255, 255, 255};
    engine::Handle<engine::Animator> animator;  // the main camera's
    engine::Vec3 DefaultPosition{};             // the carrier's place when constructed
    engine::Quat DefaultRot{};                  // its rotation then, mirrored about y
    IntVec2 TextureSize;
    IntVec2 BrushSize;
    engine::Handle<engine::GameObject> Tut;  // the roller tutorial (not the idle hint, `Tutorial`)
    float radius = 0;
    static constexpr engine::LayerMask MaskDestroy = engine::Layers::Bit(GameLayers::kDestroyed);
    std::int32_t LastClear = 0;
    bool disableTut = false;  // hide `Tut` at the roller stage's next stamp that cleans
    IntVec2 LastPos;
    bool notSet = false;  // true while LastPos holds the previous frame's hit (despite the name)
    std::vector<engine::Color32> table;
    bool CanDestroy = false;  // the stage is finishing: its two-second wait is under way

    CleanerBrush brushRuns;        // lit runs of Brush, rebuilt whenever Brush changes
    engine::PixelRect frameDirty;  // mask pixels this frame's stamps covered, uploaded once
    // Counted from `table`, the stamps' rectangles at a time, when someone asks: most frames
    // nobody does, and a tile stamped over many frames is counted once.
    mutable DirtSpots dirtSpots;
};
