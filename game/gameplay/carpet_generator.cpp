/*
 * Picks a carpet entry from the level counter, instantiates its square or rounded set of objects
 * under one parent and returns handles to them. Awake must run first, because it copies the list
 * and binds the variable that CreateNewCarpet reads. The carpet and the first two dirt layers get
 * their images after creation, while the third layer keeps what its template has.
 */
#include "game/gameplay/carpet_generator.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/random_list.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "game/config/settings.h"
#include "game/config/settings_keys.h"

using Tarnwick::Utils::Config::ConVarInteger;
using Tarnwick::Utils::Config::Settings;
namespace Keys = Tarnwick::Utils::Config::Keys;

void CarpetGenerator::Awake() {
    if (engine::Camera* camera = engine::Camera::Main(engine())) main = camera->handle<engine::Camera>();
    // Without a list the cycle is empty here, and the first CreateNewCarpet throws.
    CurrentCarpets = CarpetsList ? CarpetsList->GetPairs() : std::vector<CarpetList::CarpetPair>{};
    Level = dynamic_cast<ConVarInteger*>(&Settings::Instance().getConVar(Keys::kPlayerCarpet));
    if (!Level) throw std::logic_error("CarpetGenerator: \"player_carpet\" is not an integer variable");
}

CarpetPackage CarpetGenerator::CreateNewCarpet() {
    if (!Level)
        throw std::logic_error("CarpetGenerator: \"player_carpet\" was not bound when it was created");
    const int n = Level->getInt();
    const int k = static_cast<int>(CurrentCarpets.size());
    // Tested before the remainder below, which would otherwise divide by zero.
    if (k == 0) throw std::out_of_range("CarpetGenerator.CreateNewCarpet: no carpets configured");
    // The non-negative remainder: a negative level (a hand-edited or damaged save) still picks a
    // carpet, counting back from the end of the cycle.
    const int index = (n % k + k) % k;
    // With 5 carpets, level 7 gives entry 2 and level -1 gives (-1 + 5) % 5 = 4.
    const CarpetList::CarpetPair pair = CurrentCarpets[static_cast<std::size_t>(index)];
    // Drawn even when there is no camera, so the later random picks do not shift.
    const engine::Color background = engine::RandomList::GetRandom(BackgroundColors);
    if (main) main->backgroundColor = background;

    const bool round = pair.isRounded;
    CarpetPackage package;
    package.Carpet = Create(round ? CarpetRoundTemplate : CarpetTemplate).handle();
    package.Stage1 = Create(round ? Stage1RoundTemplate : Stage1Template).handle();
    package.Stage2 = Create(round ? Stage2RoundTemplate : Stage2Template).handle();
    package.Stage3 = Create(round ? Stage3RoundTemplate : Stage3Template).handle();
    package.Room = Create(engine::RandomList::GetRandom(Rooms)).handle();
    package.isRounded = round;

    FillTexture(*package.Carpet, pair.Carpet);
    FillTexture(*package.Stage1, engine::RandomList::GetRandom(Dirt_Stage1));
    FillTexture(*package.Stage2, engine::RandomList::GetRandom(Dirt_Stage2));
    return package;
}

// The object must already carry a mesh renderer; one without it throws, with the object's name in
// the message.
void CarpetGenerator::FillTexture(engine::GameObject& ob, engine::TexturePtr texture) {
    auto* renderer = ob.GetComponent<engine::MeshRenderer>();
    if (!renderer)
        throw std::logic_error("CarpetGenerator.FillTexture: " + ob.name + " has no mesh renderer");
    renderer->material()->SetTexture(engine::Material::kMainTex, std::move(texture));
}

engine::GameObject& CarpetGenerator::Create(const Template& original) {
    if (!original) throw std::logic_error("CarpetGenerator: a template is not set");
    if (!Destination) throw std::logic_error("CarpetGenerator: Destination is not set");
    return engine::Instantiate(*original, *Destination);
}
