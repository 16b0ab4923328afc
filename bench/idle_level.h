#pragma once
// A level controller that is never started, for benchmarks that need one only as the host of a
// Cleaner or the owner of the completion popup. It is given whole parts, as the controller asks,
// but plain stand-ins of its own for all but the HUD a benchmark passes in; its object is
// switched off and the stand-ins hang under it, so none of them wakes.
#include <memory>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/animator_controller.h"
#include "engine/graphics/particle_emitter.h"
#include "engine/graphics/texture.h"
#include "engine/ui/text.h"
#include "game/gameplay/audio_management.h"
#include "game/gameplay/bonus_anim.h"
#include "game/gameplay/carpet_generator.h"
#include "game/gameplay/carpet_management.h"
#include "game/gameplay/carpet_parts.h"
#include "game/gameplay/cleaning_rules.h"
#include "game/gameplay/garbage_management.h"
#include "game/gameplay/ui_carpet.h"

namespace bench {

class IdleLevel {
public:
    explicit IdleLevel(engine::Scene& scene) : host_(scene.CreateObject("CarpetManagement")) {
        host_.SetActive(false);
    }

    // The controller over the stand-ins, with `hud` when the benchmark has a real one.
    CarpetManagement& Controller() { return host_.AddComponent<CarpetManagement>(World(), Hud(), Show()); }
    CarpetManagement& Controller(CarpetHud hud) {
        return host_.AddComponent<CarpetManagement>(World(), std::move(hud), Show());
    }

private:
    engine::Handle<engine::GameObject> Object() { return host_.CreateChild("StandIn").handle(); }
    template <class T, class... Args>
    engine::Handle<T> Add(Args&&... args) {
        return host_.CreateChild("StandIn").AddComponent<T>(std::forward<Args>(args)...).template handle<T>();
    }
    static engine::TexturePtr Texture() { return std::make_shared<engine::Texture>(1, 1); }
    engine::Handle<engine::Animator> Animator() {
        return Add<engine::Animator>(std::make_shared<engine::AnimatorController>());
    }

    CarpetWorld World() {
        CarpetWorld w;
        w.Generator = Add<CarpetGenerator>();
        w.Garbage = Add<GarbageManagement>();
        w.CleanMachine = Object();
        for (std::size_t i = 0; i < CleaningRules::kToolCount; ++i)
            w.Particles.push_back({{}, Object(), Texture()});
        w.baseRoundTexture = Texture();
        w.BlankTextures = {Texture()};
        w.BlueTextures = {Texture()};
        w.DirtEmiter = Add<engine::ParticleEmitter>();
        w.DirtEmiter2 = Add<engine::ParticleEmitter>();
        w.Stage1Round = Add<engine::ParticleEmitter>();
        w.Stage1Round2 = Add<engine::ParticleEmitter>();
        w.ParticlesEnd = {Add<engine::ParticleEmitter>()};
        w.Stage3Particle = Add<engine::ParticleEmitter>();
        return w;
    }
    CarpetHud Hud() {
        return {Add<UICarpet>(), Add<engine::Text>(), Add<BonusAnim>(),
                Object(),        Add<engine::Text>(), Object(),
                Object()};
    }
    CarpetShow Show() { return {Add<AudioManagement>(), Animator(), Animator(), Animator()}; }

    engine::GameObject& host_;
};

}  // namespace bench
