/*
 * Erases a carpet's dirt stage by stage and decides when each stage is over. StartNextStage copies
 * the stage's mask into table; Update then casts a ray, stamps or sweeps table at the hit, copies
 * the touched rectangle to the texture and tests for the finish. The finish starts Wait, which
 * after a delay advances stage, tells the controller and starts the next stage; SkipStage advances
 * at once. The dirt layer and the tool follow from stage, so it must be set before StartNextStage
 * runs, and pixels holds the current stage's cleaned count.
 */
#include "game/gameplay/cleaner.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/config/settings.h"
#include "game/config/settings_keys.h"
#include "game/config/timestamp_frame.h"
#include "game/gameplay/carpet_management.h"
#include "game/gameplay/cleaning_rules.h"
#include "game/gameplay/game_layers.h"
#include "game/shop/shop_management.h"
#include "game/ui/vibration.h"
#include "services/analytics.h"

namespace {

using Tarnwick::Utils::Config::Settings;
namespace Keys = Tarnwick::Utils::Config::Keys;

using namespace CleaningRules;

std::string LevelName() {
    return "Level" + std::to_string(Settings::Instance().getInt(Keys::kPlayerCarpet));
}

void SendProgression(services::ProgressionStatus status, const char* part) {
    services::Analytics::Instance().AddProgressionEvent({status, {LevelName(), part}, std::nullopt});
}

void SetActive(const engine::Handle<engine::GameObject>& obj, bool active) {
    if (auto* o = obj.get()) o->SetActive(active);
}

void SetHeight(engine::GameObject* obj, float y) {
    if (!obj) return;
    auto p = obj->transform().position();
    obj->transform().SetPosition({p.x, y, p.z});
}

// The shop's selected machine stands in for the first tool's model; the shop of the level's
// scene.
void SetShopMachineActive(const engine::Scene* scene, bool active) {
    // Does nothing when the scene has no shop or the shop has no machine to give.
    if (auto* shop = ShopManagement::Instance(scene))
        if (auto* machine = shop->GetObject(ShopItemType::Machines)) machine->SetActive(active);
}

// The roller's sweep of one row's run: every pixel but the surround becomes `clean`; returns how
// many were dirty. Branch-free on whole words, so the compiler vectorises it.
int SweepRow(engine::Color32* pixels, int n, engine::Color32 clean) {
    auto* __restrict__ words = reinterpret_cast<PixelWord*>(pixels);
    const std::uint32_t white = PixelBits(clean);
    int dirty = 0;
    for (int x = 0; x < n; ++x) {
        const std::uint32_t v = words[x];
        // A mask made from the test: all ones for a surround pixel, which keeps its old value
        // below, and zero for any other, which takes the clean colour.
        const std::uint32_t keep = 0u - static_cast<std::uint32_t>(WordOutside(v));
        dirty += static_cast<int>(DirtyBit(v));
        words[x] = (v & keep) | (white & ~keep);
    }
    return dirty;
}

void Destroy(engine::GameObject* obj) {
    if (obj && obj->engine()) obj->engine()->Destroy(*obj);
}

}  // namespace

// TakeLevelValues has to come before NewCarpet, because starting a stage moves the carrier to
// DefaultPosition and plays the camera's animator. The first stage event is raised inside this
// constructor, before the creator can subscribe to OnStageChange.
Cleaner::Cleaner(CarpetManagement& management_, const CarpetPackage& package_,
                 std::vector<ParticlesStage> Particles_, engine::Handle<engine::GameObject> RayCastTarget_,
                 std::int32_t maxPixel, std::int32_t maxPixelBlue, engine::Handle<engine::GameObject> Tut_,
                 float radius_)
    : management(management_),
      package(package_),
      Particles(std::move(Particles_)),
      RayCastTarget(std::move(RayCastTarget_)),
      Tut(std::move(Tut_)),
      radius(radius_) {
    TakeLevelValues(maxPixel, maxPixelBlue);
    LastClear = TimestampFrame::TimestampSecond;
    NewCarpet(package_);
    management.StartSequence(ChangeTutorial());
}

void Cleaner::TakeLevelValues(std::int32_t maxPixel, std::int32_t maxPixelBlue) {
    maxPixels = maxPixel;
    maxPixelsBlue = maxPixelBlue;
    DefaultPosition = Carrier()->transform().position();
    auto e = Carrier()->transform().eulerAngles();
    DefaultRot = engine::Quat::Euler(e.x, -e.y, e.z);
    auto* camera = engine::Camera::Main(management.engine());
    auto* cameraAnimator = camera ? camera->GetComponent<engine::Animator>() : nullptr;
    // Without a main camera or an animator on it the handle stays empty, and StartNextStage skips
    // the animation.
    animator =
        cameraAnimator ? cameraAnimator->handle<engine::Animator>() : engine::Handle<engine::Animator>();
}

// The package and the counters are replaced before StartNextStage, which reads stage and package
// to find the layer, the tool and the mask.
void Cleaner::NewCarpet(const CarpetPackage& package_) {
    SendProgression(services::ProgressionStatus::Start, "carpet");
    pixels = 0;
    stage = kFirstStage;
    complete = 0;
    CanDestroy = false;
    package = package_;
    LastClear = TimestampFrame::TimestampSecond;
    StartNextStage();
}

void Cleaner::Recompute() {
    // Rounded and square masks have different numbers of countable pixels. With a counted share of
    // 0.99 and 10000 pixels, 4950 cleaned reads 0.5, and 9900 or more reads 1.
    const auto n = static_cast<float>(package.isRounded ? maxPixelsBlue : maxPixels);
    complete = std::min(1.f, static_cast<float>(pixels) / (n * kCountedShare));
}

// ---------------------------------------------------------------- the per-frame step

void Cleaner::Update() {
    Recompute();
    // Taken before this frame's stamps and used by FinishTests, so the stamp that reaches the
    // finish limit does not start the finish itself; a later frame whose ray hits does.
    const float completeBefore = complete;
    const std::int32_t now = TimestampFrame::TimestampSecond;
    if (now - LastClear >= kIdleHintSeconds && !CanDestroy) {
        if (!DisplayTouched()) management.StartTut();
        // Restarted even when the hint was held back, so the next try comes a full interval later
        // rather than on the next frame.
        LastClear = now;
    }
    auto& carrier = Carrier()->transform();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(management.engine(), carrier.position(), -carrier.up(), hit, kRayLength,
                                  static_cast<engine::LayerMask>(Mask))) {
        // A miss breaks the stroke: the next hit must not be joined to the last one by FillGap
        // across ground the brush never touched.
        notSet = false;
        Recompute();
        return;
    }
    auto* renderer = hit.collider->GetComponent<engine::MeshRenderer>();
    auto material = renderer ? renderer->sharedMaterial() : nullptr;
    if (!material || !material->mainTexture()) return;

    const IntVec2 pixel{static_cast<int>(hit.textureCoord.x * TextureSize.x),
                        static_cast<int>(hit.textureCoord.y * TextureSize.y)};
    // True only when the stamp at the hit itself cleaned dirt, so passing over clean carpet
    // neither vibrates nor hides the roller tutorial.
    if (StampAt(pixel)) {
        Tarnwick::Utils::Helpers::Vibration::Short(Tarnwick::Utils::Helpers::ImpactFeedback::Light);
        if (disableTut && stage == kThirdStage) SetActive(Tut, false);
    }
    // Must run before LastPos is overwritten below, as it fills the way back to the previous hit.
    // The upload follows it so that the filled stamps go up in the same frame.
    if (notSet) FillGap(pixel);
    Upload();
    notSet = true;
    LastPos = pixel;
    FinishTests(completeBefore);
    Recompute();
}

bool Cleaner::StampAt(IntVec2 pixel) {
    // The far edges are exclusive and use size minus half, so odd sizes lose nothing: a brush 5
    // wide at pixel 10 has half 2 and covers 8 up to but not including 13.
    const IntVec2 h{BrushSize.x / 2, BrushSize.y / 2};
    const int max_j = std::min(TextureSize.y, pixel.y + BrushSize.y - h.y);
    const int max_i = std::min(TextureSize.x, pixel.x + BrushSize.x - h.x);
    return Stage1(pixel, max_i, max_j);
}

// Four stamps per brush width travelled, so a fast stroke leaves no gaps; the last two land
// on the previous hit.
void Cleaner::FillGap(IntVec2 pixel) {
    const engine::Vec2 from(static_cast<float>(pixel.x), static_cast<float>(pixel.y));
    const engine::Vec2 to(static_cast<float>(LastPos.x), static_cast<float>(LastPos.y));
    const float d = engine::Vec2::Distance(from, to);
    const float s = BrushSize.x * 0.5f;
    if (!(d > s)) return;
    // Here d exceeds s, so count is at least 2 and the division below is never by zero. With a
    // brush 32 wide s is 16; a distance of 40 gives count 5, which puts the stamps 8 pixels apart.
    const int count = static_cast<int>(std::floor(d / s * 2));
    for (int i = 1; i <= count + 1; ++i) {
        const float t = std::clamp(static_cast<float>(i) / static_cast<float>(count), 0.f, 1.f);
        const engine::Vec2 p = from + (to - from) * t;
        StampAt({static_cast<int>(p.x), static_cast<int>(p.y)});
    }
}

// Only the rectangle this frame's stamps covered goes back to the texture: one upload per
// frame with a hit, sized by the brush rather than the mask.
void Cleaner::Upload() {
    const engine::PixelRect r = frameDirty;
    // Cleared before the early return and the copy, so the next frame collects its own rectangle
    // from empty.
    frameDirty = {};
    if (r.Empty()) return;
    const auto bytes = static_cast<std::size_t>(r.Width()) * sizeof(engine::Color32);
    for (int y = r.y0; y < r.y1; ++y)
        std::memcpy(StageTexture->Row(y) + r.x0,
                    table.data() + static_cast<std::size_t>(y) * TextureSize.x + r.x0, bytes);
    StageTexture->MarkDirty(r);
    StageTexture->Apply();
}

void Cleaner::FinishTests(float completeBefore) {
    // A roller stage also ends by position: once the carrier is past the finish line it is over,
    // however much dirt is left. StartFinish sets CanDestroy, so the completion test below cannot
    // start a second wait in the same frame.
    if (Carrier()->transform().position().x < kRollerFinishX && stage == kThirdStage && !CanDestroy &&
        !package.isRounded)
        StartFinish();
    if (completeBefore >= kFinishAt && !CanDestroy) StartFinish();
}

void Cleaner::StartFinish() {
    // Set before the wait starts, since Update keeps running during it and would otherwise start
    // another wait each frame.
    CanDestroy = true;
    management.StartSequence(Wait());
}

// ---------------------------------------------------------------- stamps

bool Cleaner::Stage1(IntVec2 pixel, int max_i, int max_j) {
    // The flag is set only by StartRollerStage, so a rounded carpet's third stage goes on with the
    // ordinary brush stamp.
    if (stage == kThirdStage && Settings::Instance().getBool(Keys::kStage3Blk))
        return Stage2(pixel, max_i, max_j);
    const IntVec2 h{Brush->width() / 2, Brush->height() / 2};
    const int r = std::max(0, pixel.y - h.y);
    // The hit can lie so far down the mask that no row is left to stamp; nothing is marked or
    // counted then.
    if (r >= max_j) return false;
    const int c0 = std::max(0, pixel.x - h.x);
    const int cleaned = brushRuns.Stamp({table.data(), TextureSize.x, TextureSize.y}, c0, r, max_i, max_j);
    MarkStamped({c0, r, max_i, max_j}, cleaned > 0);
    if (cleaned == 0) return false;
    pixels += cleaned;
    LastClear = TimestampFrame::TimestampSecond;
    return true;
}

void Cleaner::MarkStamped(engine::PixelRect r, bool cleanedDirt) {
    frameDirty = frameDirty.Union(r);
    // A stamp never makes a pixel dirty: where it cleaned none, every tile counts as it did.
    if (cleanedDirt) dirtSpots.MarkChanged(r);
}

// The roller clears whole columns: 16 before the hit column and 31 after it, every row.
bool Cleaner::Stage2(IntVec2 pixel, int /*max_i*/, int /*max_j*/) {
    const int x0 = std::max(0, pixel.x - kSweepBefore);
    const int x1 = std::min(TextureSize.x, pixel.x + kSweepAfter);
    if (x0 >= x1) return false;
    // Steps are measured on the square carpet's count, as only square carpets get the roller. With
    // 20000 pixels a tenth is 2000, so a row that takes the count from 1990 to 2010 raises the
    // event once, at 2000.
    const float tenth = static_cast<float>(maxPixels) / 10.f;
    bool result = false;
    for (int r = 0; r < TextureSize.y; ++r) {
        const int before = pixels;
        const int dirty =
            SweepRow(table.data() + static_cast<std::size_t>(r) * TextureSize.x + x0, x1 - x0, WhiteColor);
        if (dirty == 0) continue;
        result = true;
        // Each tenth is raised with the count at the pixel that reached it.
        if (OnStageChange.HasSubscribers())
            for (int p = before + 1; p <= before + dirty; ++p)
                if (std::fmod(static_cast<float>(p), tenth) == 0.f) {
                    pixels = p;
                    OnStageChange.Invoke(kRollerTenth);
                }
        pixels = before + dirty;
    }
    MarkStamped({x0, 0, x1, TextureSize.y}, result);
    if (result) LastClear = TimestampFrame::TimestampSecond;
    return result;
}

// ---------------------------------------------------------------- finishing and skipping

engine::Sequence Cleaner::Wait() {
    // Remembered because stage can change while this sequence sleeps. If SkipStage has moved on
    // meanwhile, the check after the delay drops this finish, which would otherwise end the new
    // stage too.
    const std::int32_t finishing = stage;
    co_await engine::WaitSeconds{kFinishDelay};
    if (stage != finishing) co_return;
    pixels = 0;
    Destroy(LayerOf(finishing));
    CanDestroy = false;
    stage += 1;
    complete = 0;
    if (finishing < kThirdStage) {
        // The controller is told after stage and complete have changed but before StartNextStage,
        // so GetStage already gives the new stage while the tool, brush and mask are still the old
        // ones.
        management.NextStage(true);
        StartNextStage();
    } else {
        management.EndCarpet();
    }
}

// Valid for the first two stages only: from the third, stage would pass the last layer and
// StartNextStage would use the null that GetObject returns.
void Cleaner::SkipStage() {
    pixels = 0;
    engine::GameObject* layer = GetObject();
    // Takes the old layer off the one Update's ray looks for, so that it no longer catches the ray
    // in place of the next stage's dirt.
    if (layer) layer->SetLayer(0);
    notSet = false;
    if (stage == kSecondStage) Destroy(layer);
    stage += 1;
    StartNextStage();
}

// ---------------------------------------------------------------- hints

engine::Sequence Cleaner::ChangeTutorial() {
    management.StartTut();
    while (!Settings::Instance().getBool(Keys::kAcceptedPrivacy)) co_await engine::WaitEndOfFrame{};
    if (DisplayTouched()) management.StartTut();
}

bool Cleaner::DisplayTouched() const {
    // The roller stage counts as touched throughout, which keeps Update from showing the idle hint
    // there.
    if (!package.isRounded && stage == kThirdStage) return true;
    if (!Settings::Instance().getBool(Keys::kAcceptedPrivacy)) return false;
    const auto* input = management.engine().GetSystem<engine::Input>();
    return input && input->touchCount() >= 1;
}

// ---------------------------------------------------------------- suction

void Cleaner::FixedUpdate() {
    if (stage != kFirstStage) return;
    const auto carrier = Carrier()->transform().position();
    // The centre is put at height 0 and the swallow distance is measured flat, so a piece's height
    // does not delay its removal. The force is not normalised: it grows with the distance, and a
    // piece 2 units away is pulled twice as hard as one at 1.
    const engine::Vec3 c{carrier.x, 0, carrier.z};
    for (auto* piece : engine::Physics::OverlapSphere(management.engine(), c, radius, MaskDestroy)) {
        const auto p = piece->transform().position();
        if (auto* body = piece->attachedRigidbody())
            body->AddForce((c - p) * kSuctionForce, engine::ForceMode::Force);
        if (engine::Vec3::Distance(c, {p.x, 0, p.z}) <= kSwallowDistance) Destroy(&piece->gameObject());
    }
}

// ---------------------------------------------------------------- stage start

engine::GameObject* Cleaner::LayerOf(std::int32_t s) const {
    switch (s) {
        case kFirstStage:
            return package.Stage1.get();
        case kSecondStage:
            return package.Stage2.get();
        case kThirdStage:
            return package.Stage3.get();
        default:
            // Reached once the third stage has finished; GetObject then returns null, and
            // SpotPlacement and LargestSpots give nothing.
            return nullptr;
    }
}

engine::GameObject* Cleaner::GetObject() const {
    return LayerOf(stage);
}

std::optional<MaskPlacement> Cleaner::SpotPlacement() const {
    const engine::GameObject* layer = GetObject();
    if (!layer || dirtSpots.empty()) return std::nullopt;
    return MaskPlacement::Of(*layer, TextureSize.x, TextureSize.y);
}

const DirtSpots& Cleaner::Spots() const {
    // Marked rectangles are recounted here, so the result matches the mask as of this call; ask
    // again after further stamps.
    dirtSpots.Refresh(MaskTable());
    return dirtSpots;
}

std::vector<DirtSpot> Cleaner::LargestSpots(std::size_t most) const {
    const auto placement = SpotPlacement();
    if (!placement) return {};
    std::vector<DirtSpot> spots;
    for (const MaskSpot& s : Spots().Largest(most)) spots.push_back(ToWorld(s, *placement));
    return spots;
}

void Cleaner::StartNextStage() {
    // Listeners run first, with stage already new but the previous carrier position, tool and mask
    // still in place.
    RaiseStageChange();
    CanDestroy = false;
    notSet = false;
    if (auto* a = animator.get()) a->Play("StageComplete");
    Carrier()->transform().SetPosition(DefaultPosition);
    SwitchOffTools();
    // In the first stage the shop's machine is shown instead of the tool's own model, but the
    // brush still comes from the tool list.
    if (stage == kFirstStage)
        SetShopMachineActive(management.gameObject().scene(), true);
    else
        SetActive(Particles[stage].Machine, true);
    SetBrush(Particles[stage].Brush);
    // Relies on the layer existing and having a renderer, a material and a mask; none of these is
    // checked, so stage must be one of the three cleaning stages.
    StageTexture = GetObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial()->GetTexture(
        engine::Material::kMaskTex);
    TextureSize = {StageTexture->width(), StageTexture->height()};
    // Cleaning works on this copy, but Upload writes the result back into the texture itself. A
    // mask used again without being reset would therefore start out partly clean.
    table.assign(StageTexture->Pixels().begin(), StageTexture->Pixels().end());
    frameDirty = {};
    dirtSpots.Reset(MaskTable());
    // Cleared before StartStageKind, which sets it again for a roller stage. Left on after a
    // square carpet, it would make the third stage of a later rounded one sweep columns.
    Settings::Instance().setValue(Keys::kStage3Blk, false);
    StartStageKind();
}

// A throwing listener must not stop the stage from starting.
void Cleaner::RaiseStageChange() {
    try {
        OnStageChange.Invoke(stage);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

void Cleaner::SwitchOffTools() {
    for (const auto& tool : Particles) {
        SetActive(tool.Machine, false);
        for (const auto& effect : tool.particles) SetActive(effect, false);
    }
}

void Cleaner::SetBrush(const engine::TexturePtr& brush) {
    Brush = brush;
    BrushSize = {Brush->width(), Brush->height()};
    // The size and the runs have to change together with Brush: Stage1 takes the near edge from
    // Brush, StampAt the far edge from BrushSize, and the stamp itself is made from brushRuns.
    brushRuns = CleanerBrush(*Brush);
}

void Cleaner::StartStageKind() {
    using services::ProgressionStatus;
    auto switchOnEffects = [this](int tool) {
        for (const auto& effect : Particles[tool].particles) SetActive(effect, true);
    };
    if (stage == kFirstStage) {
        SendProgression(ProgressionStatus::Start, "stage_1");
        switchOnEffects(kFirstStage);
    } else if (stage == kSecondStage) {
        SendProgression(ProgressionStatus::Complete, "stage_1");
        SendProgression(ProgressionStatus::Start, "stage_2");
        // The shop's machine is not in Particles, so SwitchOffTools does not reach it and it has
        // to be switched off here.
        SetShopMachineActive(management.gameObject().scene(), false);
        SetHeight(package.Stage2.get(), kLayerHeight);
        switchOnEffects(kSecondStage);
    } else {
        if (!package.isRounded) StartRollerStage();
        SendProgression(ProgressionStatus::Start, "stage_3");
        // The roller stage uses the third tool's effects too; only the model and the brush are
        // swapped for the roller's.
        switchOnEffects(kThirdStage);
        SetActive(package.Stage3, true);
        SetHeight(package.Stage3.get(), kLayerHeight);
        Destroy(package.Stage2.get());
    }
}

void Cleaner::StartRollerStage() {
    auto& settings = Settings::Instance();
    settings.setValue(Keys::kStage3Blk, true);
    // StartNextStage has just shown the third tool, set its brush and put the carrier at its
    // default place; the steps from here to the carrier's move replace all three.
    SetActive(Particles[kThirdStage].Machine, false);
    SetActive(Particles[kRollerTool].Machine, true);
    SetBrush(Particles[kRollerTool].Brush);
    Carrier()->transform().SetPositionAndRotation(kRollerStart, DefaultRot);
    // The tutorial is shown only while this setting is false, and setting it true keeps it from
    // appearing at later roller stages.
    if (!settings.getBool(Keys::kStage3Tut)) {
        SetActive(Tut, true);
        settings.setValue(Keys::kStage3Tut, true);
    }
    disableTut = true;
}
