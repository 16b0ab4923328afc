#include "game/gameplay/carpet_management.h"

#include <algorithm>
#include <cstdint>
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

void CarpetManagement::SetActive(const Ref<engine::GameObject>& obj, bool active) {
    if (auto* o = obj.get()) o->SetActive(active);
}

void CarpetManagement::Start() {
    textureBlue.assign(baseRoundTexture->Pixels().begin(), baseRoundTexture->Pixels().end());
    bool loadingEnded = false;
    engine().ForEachLive<LoadingScreen>([&](LoadingScreen& screen) {
        if (!std::exchange(loadingEnded, true)) screen.End();
    });
    CarpetUI->SetManagement(*this);
    CreateNewStage();
    if (auto* button = Button ? Button->GetComponent<engine::Button>() : nullptr)
        button->onClick.Subscribe([self = handle<CarpetManagement>()] {
            if (auto* m = self.get()) m->OnClick();
        });
    isStageActive = true;
    const auto& blank = *BlankTextures.front();
    cleaner = std::make_unique<Cleaner>(*this, currentCarpet, Particles, CleanMachine,
                                        blank.width() * blank.height(), GetBluePixels(), TutObject,
                                        DestroyedObjectRadius);
    if (auto* audio = audioManagement.get()) audio->GiveReferences(*cleaner, *this);
    SetLevelCounter();
}

void CarpetManagement::SetLevelCounter() {
    if (auto* label = LevelCounter.get()) label->text = LevelText();
}

void CarpetManagement::SetButtonText(const char* caption) {
    if (auto* label = ButtonText.get()) label->text = caption;
}

void CarpetManagement::Update() {
    if (!isStageActive) return;
    cleaner->Update();
    FollowCompletion(cleaner->GetPercent());
}

void CarpetManagement::FollowCompletion(float p) {
    CarpetUI->UpdatePercent(p);
    if (p < kButtonAt) {
        HideButton();
        return;
    }
    if (!std::exchange(great, true)) Bonus->ShowAnim("Great");
    ShowButton();
    if (p < kPerfectAt) return;
    if (!std::exchange(perfect, true)) Bonus->ShowAnim("Perfect");
    CarpetUI->ShowStar();
}

void CarpetManagement::FixedUpdate() {
    if (isStageActive) cleaner->FixedUpdate();
}

void CarpetManagement::CreateNewStage() {
    Garbage->RemoveGarbages();
    stars = 0;
    currentCarpet = Generator->CreateNewCarpet();
    EmitDust();
    HideButton();
    CarpetUI->HideStar();
    if (cleaner) UpdateDescription();
    great = false;
    perfect = false;
    Garbage->FillGarbages();
}

void CarpetManagement::EmitDust() {
    const float r = engine::Random::Range(0.f, 100.f);
    if (currentCarpet.isRounded) {
        if (r <= kExtraDustChance) Emit(Stage1Round2, 10);
        Emit(Stage1Round, 100);
    } else {
        if (r <= kExtraDustChance) Emit(DirtEmiter2, 20);
        Emit(DirtEmiter, 100);
    }
}

void CarpetManagement::UpdateDescription() {
    CarpetUI->UpdateDescription(
        std::clamp(cleaner->GetStage(), CleaningRules::kFirstStage, CleaningRules::kThirdStage));
}

std::int32_t CarpetManagement::GetBluePixels() const {
    return static_cast<std::int32_t>(std::count_if(textureBlue.begin(), textureBlue.end(),
                                                   [](engine::Color32 c) { return c.r == 0 && c.b == 0; }));
}

// Stopping the sequences cancels a pending two-second finish: the click decides instead.
void CarpetManagement::OnClick() {
    StopAllSequences();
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
    SetButtonText(cleaner->GetStage() > CleaningRules::kSecondStage ? "End carpet" : "Next Stage");
    HideButton();
    CarpetUI->HideStar();
    UpdateDescription();
}

void CarpetManagement::EndCarpet() {
    great = false;
    perfect = false;
    for (const auto& tool : Particles) SetActive(tool.Machine, false);
    for (const auto& burst : ParticlesEnd) Emit(burst, 40);
    if (auto* p = Stage3Particle.get()) p->Play();
    ShowEndAnimation();
    SetLevelCounter();
    isStageActive = false;
    CarpetUI->ShowPopup(stars);
    if (auto* audio = audioManagement.get()) audio->End();
    EventSender::SendEventLevelUP(PlayerCarpet());
}

void CarpetManagement::ShowEndAnimation() {
    PlayOn(currentCarpet.isRounded ? Stage3AnimatorSpriteRound : Stage3AnimatorSprite, "EndCarpetAnim");
    PlayOn(Stage3Animator, "endoflvl3Blind");
}

void CarpetManagement::NewCarpet() {
    auto& settings = Settings::Instance();
    settings.IncrementConVar(Keys::kCarpetInThisRun);
    stars = 0;
    settings.IncrementConVar(Keys::kPlayerCarpet);
    // The label follows the counter at once, so it shows the level the next popup will name.
    SetLevelCounter();
    if (isStageActive) return;
    for (auto* obj : {currentCarpet.Carpet.get(), currentCarpet.Stage1.get(), currentCarpet.Stage2.get(),
                      currentCarpet.Stage3.get(), currentCarpet.Room.get()})
        if (obj) engine().Destroy(*obj);
    CleanTextures();
    CreateNewStage();
    cleaner->NewCarpet(currentCarpet);
    isStageActive = true;
    Deactivate(Stage3Animator);
    Deactivate(Stage3AnimatorSprite);
    SetButtonText("Next Stage");
    CarpetUI->HideStar();
    CarpetUI->UpdateDescription(0);
}

void CarpetManagement::CleanTextures() {
    if (!BlankTextures.empty()) {
        std::vector<engine::Color32> black(BlankTextures.front()->Pixels().size(),
                                           engine::Color32{0, 0, 0, 255});
        for (const auto& mask : BlankTextures) {
            mask->SetPixels(black);
            mask->Apply();
        }
    }
    if (textureBlue.empty()) return;
    for (const auto& mask : BlueTextures) {
        mask->SetPixels(textureBlue);
        mask->Apply();
    }
}
