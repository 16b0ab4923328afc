/*
 * Runs a carpet from its creation through the cleaning stages to the end popup and on to the next
 * carpet. Start builds the first carpet and then the Cleaner that works on it; after that Update
 * feeds the cleaner's percentage to the HUD, and a button click either skips a stage or ends the
 * carpet. isStageActive ties this together: it is on while a carpet is being cleaned, EndCarpet
 * turns it off, and NewCarpet replaces the carpet only while it is off.
 */
#include "game/gameplay/carpet_management.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/ui/button.h"
#include "game/analytics/event_sender.h"
#include "game/config/settings.h"
#include "game/config/settings_keys.h"
#include "game/gameplay/audio_management.h"
#include "game/gameplay/bonus_anim.h"
#include "game/gameplay/carpet_generator.h"
#include "game/gameplay/cleaning_rules.h"
#include "game/gameplay/garbage_management.h"
#include "game/gameplay/ui_carpet.h"
#include "game/ui/loading_screen.h"

namespace {

using Tarnwick::Utils::Config::Settings;
namespace Keys = Tarnwick::Utils::Config::Keys;

constexpr float kButtonAt = 0.95f;
constexpr float kPerfectAt = CleaningRules::kFinishAt;
constexpr float kExtraDustChance = 35;

std::int32_t PlayerCarpet() {
    return Settings::Instance().getInt(Keys::kPlayerCarpet);
}

// The level shown is one past the finished carpets, in 64 bits so the largest level still shows.
std::string LevelText() {
    return "LEVEL " + std::to_string(std::int64_t{PlayerCarpet()} + 1);
}

void Emit(const engine::Handle<engine::ParticleEmitter>& emitter, int count) {
    if (auto* e = emitter.get()) e->Emit(count);
}

// The object is activated first because NewCarpet may have switched it off through Deactivate
// after the previous carpet.
void PlayOn(const engine::Handle<engine::Animator>& animator, const char* state) {
    if (auto* a = animator.get()) {
        a->gameObject().SetActive(true);
        a->Play(state);
    }
}

void Deactivate(const engine::Handle<engine::Animator>& animator) {
    if (auto* a = animator.get()) a->gameObject().SetActive(false);
}

}  // namespace

CarpetManagement::CarpetManagement(CarpetWorld world_, CarpetHud hud_, CarpetShow show_)
    : world(std::move(world_)), hud(std::move(hud_)), show(std::move(show_)) {
    // Collects the absent parts of all three groups before throwing, so one exception names them
    // all, separated by commas. Later methods use many of these parts without a null check.
    std::string missing;
    for (const auto& part : {world.Missing(), hud.Missing(), show.Missing()})
        for (const auto& name : part) missing += (missing.empty() ? "" : ", ") + name;
    if (!missing.empty()) throw std::invalid_argument("CarpetManagement: the scene left out " + missing);
}

void CarpetManagement::SetActive(const Ref<engine::GameObject>& obj, bool active) {
    if (auto* o = obj.get()) o->SetActive(active);
}

void CarpetManagement::Start() {
    // Kept as the pristine copy of the round mask: GetBluePixels counts in it and CleanTextures
    // writes it back for each new carpet.
    textureBlue.assign(world.baseRoundTexture->Pixels().begin(), world.baseRoundTexture->Pixels().end());
    bool loadingEnded = false;
    engine().ForEachLive<LoadingScreen>([&](LoadingScreen& screen) {
        // The exchange returns false just once, so only the first live loading screen is told to
        // end.
        if (!std::exchange(loadingEnded, true)) screen.End();
    });
    hud.CarpetUI->SetManagement(*this);
    // Must come before the cleaner is built, since the cleaner receives the currentCarpet that
    // this call fills in.
    CreateNewStage();
    if (auto* button = hud.Button ? hud.Button->GetComponent<engine::Button>() : nullptr)
        button->onClick.Subscribe([self = handle<CarpetManagement>()] {
            if (auto* m = self.get()) m->OnClick();
        });
    isStageActive = true;
    const auto& blank = *world.BlankTextures.front();
    cleaner = std::make_unique<Cleaner>(*this, currentCarpet, world.Particles, world.CleanMachine,
                                        blank.width() * blank.height(), GetBluePixels(), hud.TutObject,
                                        world.DestroyedObjectRadius);
    // The audio keeps a pointer to the cleaner, so it can be handed over only once the cleaner
    // exists.
    if (auto* audio = show.audioManagement.get()) audio->GiveReferences(*cleaner, *this);
    SetLevelCounter();
}

void CarpetManagement::SetLevelCounter() {
    if (auto* label = hud.LevelCounter.get()) label->text = LevelText();
}

void CarpetManagement::SetButtonText(const char* caption) {
    if (auto* label = hud.ButtonText.get()) label->text = caption;
}

void CarpetManagement::Update() {
    if (!isStageActive) return;
    cleaner->Update();
    FollowCompletion(cleaner->GetPercent());
}

// Called every active frame, so the praise texts are guarded by flags that let each show once per
// stage. Falling back below 0.95 hides the button but leaves the flags set: going from 0.96 to
// 0.94 and back shows the button again without a second "Great".
void CarpetManagement::FollowCompletion(float p) {
    hud.CarpetUI->UpdatePercent(p);
    if (p < kButtonAt) {
        HideButton();
        return;
    }
    if (!std::exchange(great, true)) hud.Bonus->ShowAnim("Great");
    ShowButton();
    if (p < kPerfectAt) return;
    if (!std::exchange(perfect, true)) hud.Bonus->ShowAnim("Perfect");
    hud.CarpetUI->ShowStar();
}

void CarpetManagement::FixedUpdate() {
    if (isStageActive) cleaner->FixedUpdate();
}

void CarpetManagement::CreateNewStage() {
    world.Garbage->RemoveGarbages();
    stars = 0;
    currentCarpet = world.Generator->CreateNewCarpet();
    EmitDust();
    HideButton();
    hud.CarpetUI->HideStar();
    // On the call from Start there is no cleaner yet. On later calls the cleaner still reports the
    // finished carpet's stage, and NewCarpet sets the description to 0 afterwards.
    if (cleaner) UpdateDescription();
    great = false;
    perfect = false;
    world.Garbage->FillGarbages();
}

void CarpetManagement::EmitDust() {
    // The draw is a percentage: at 35 or below, about one carpet in three, a second emitter joins
    // in. A draw of 20 on a rounded carpet emits 10 + 100 particles, on a square one 20 + 100.
    const float r = engine::Random::Range(0.f, 100.f);
    if (currentCarpet.isRounded) {
        if (r <= kExtraDustChance) Emit(world.Stage1Round2, 10);
        Emit(world.Stage1Round, 100);
    } else {
        if (r <= kExtraDustChance) Emit(world.DirtEmiter2, 20);
        Emit(world.DirtEmiter, 100);
    }
}

void CarpetManagement::UpdateDescription() {
    // The cleaner's stage can lie outside the three described ones, so a later stage keeps the
    // third description.
    hud.CarpetUI->UpdateDescription(
        std::clamp(cleaner->GetStage(), CleaningRules::kFirstStage, CleaningRules::kThirdStage));
}

std::int32_t CarpetManagement::GetBluePixels() const {
    // Counts pixels with neither red nor blue. Green and alpha are not looked at, so black counts
    // too.
    return static_cast<std::int32_t>(std::count_if(textureBlue.begin(), textureBlue.end(),
                                                   [](engine::Color32 c) { return c.r == 0 && c.b == 0; }));
}

// Stopping the sequences cancels a pending two-second finish: the click decides instead.
void CarpetManagement::OnClick() {
    StopAllSequences();
    // Read before the stage is skipped, so the star is judged on the stage the player is leaving.
    const float c = cleaner->GetPercent();
    if (cleaner->GetStage() < CleaningRules::kThirdStage)
        cleaner->SkipStage();
    else
        EndCarpet();
    NextStage(c >= kPerfectAt);
}

void CarpetManagement::NextStage(bool star) {
    great = false;
    perfect = false;
    if (star) stars += 1;
    // Looks at the stage after the skip: once the cleaner is past the second stage, the next click
    // ends the carpet.
    SetButtonText(cleaner->GetStage() > CleaningRules::kSecondStage ? "End carpet" : "Next Stage");
    HideButton();
    hud.CarpetUI->HideStar();
    UpdateDescription();
}

void CarpetManagement::EndCarpet() {
    great = false;
    perfect = false;
    for (const auto& tool : world.Particles) SetActive(tool.Machine, false);
    for (const auto& burst : world.ParticlesEnd) Emit(burst, 40);
    if (auto* p = world.Stage3Particle.get()) p->Play();
    ShowEndAnimation();
    SetLevelCounter();
    // From here Update and FixedUpdate leave the cleaner alone, and NewCarpet is allowed to
    // replace the carpet.
    isStageActive = false;
    hud.CarpetUI->ShowPopup(stars);
    if (auto* audio = show.audioManagement.get()) audio->End();
    // The counter is raised only in NewCarpet, so with 4 finished carpets the event carries 4
    // while the label reads "LEVEL 5".
    EventSender::SendEventLevelUP(PlayerCarpet());
}

void CarpetManagement::ShowEndAnimation() {
    PlayOn(currentCarpet.isRounded ? show.Stage3AnimatorSpriteRound : show.Stage3AnimatorSprite,
           "EndCarpetAnim");
    PlayOn(show.Stage3Animator, "endoflvl3Blind");
}

void CarpetManagement::NewCarpet() {
    auto& settings = Settings::Instance();
    settings.IncrementConVar(Keys::kCarpetInThisRun);
    stars = 0;
    // Raised before CreateNewStage because the generator picks the pattern by this counter.
    settings.IncrementConVar(Keys::kPlayerCarpet);
    // The label follows the counter at once, so it shows the level the next popup will name.
    SetLevelCounter();
    // While a carpet is still being cleaned, only the counters, the stars and the label change;
    // its objects and masks stay.
    if (isStageActive) return;
    // The old objects are destroyed while currentCarpet still refers to them; CreateNewStage
    // overwrites it, and they would then stay in the scene.
    for (auto* obj : {currentCarpet.Carpet.get(), currentCarpet.Stage1.get(), currentCarpet.Stage2.get(),
                      currentCarpet.Stage3.get(), currentCarpet.Room.get()})
        if (obj) engine().Destroy(*obj);
    CleanTextures();
    CreateNewStage();
    // The cleaner has to receive the new carpet before isStageActive lets Update run it again.
    cleaner->NewCarpet(currentCarpet);
    isStageActive = true;
    Deactivate(show.Stage3Animator);
    Deactivate(show.Stage3AnimatorSprite);
    SetButtonText("Next Stage");
    hud.CarpetUI->HideStar();
    hud.CarpetUI->UpdateDescription(0);
}

void CarpetManagement::CleanTextures() {
    if (!world.BlankTextures.empty()) {
        // One black buffer, sized from the first mask, is written to every blank mask, so they
        // must all have the same pixel count.
        std::vector<engine::Color32> black(world.BlankTextures.front()->Pixels().size(),
                                           engine::Color32{0, 0, 0, 255});
        for (const auto& mask : world.BlankTextures) {
            mask->SetPixels(black);
            mask->Apply();
        }
    }
    // Empty until Start has copied the round mask; the round masks are then left as they are.
    if (textureBlue.empty()) return;
    for (const auto& mask : world.BlueTextures) {
        mask->SetPixels(textureBlue);
        mask->Apply();
    }
}
