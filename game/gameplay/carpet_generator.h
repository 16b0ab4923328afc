#pragma once
// Builds the objects of each carpet from templates: the pattern follows the level number through
// the configured cycle; the background colour, the room and the first two dirt images are drawn
// at random, in that order.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/texture.h"
#include "engine/math/color.h"
#include "game/config/con_var.h"
#include "game/gameplay/carpet_list.h"
#include "game/gameplay/carpet_package.h"

class CarpetGenerator : public engine::Cloneable<CarpetGenerator> {
public:
    using Template = std::shared_ptr<engine::GameObject>;

    std::vector<CarpetList::CarpetPair> CurrentCarpets;  // copied from CarpetsList when created
    std::vector<engine::Color> BackgroundColors;         // candidates for the camera's background
    std::vector<engine::TexturePtr> Dirt_Stage1;         // candidate images of the first dirt layer
    std::vector<engine::TexturePtr> Dirt_Stage2;         // candidate images of the second dirt layer
    std::vector<Template> Rooms;                         // room templates
    Template CarpetTemplate;                             // square carpet
    Template Stage1Template;                             // square carpet's dirt layers
    Template Stage2Template;
    Template Stage3Template;
    Template CarpetRoundTemplate;  // rounded carpet
    Template Stage1RoundTemplate;  // rounded carpet's dirt layers
    Template Stage2RoundTemplate;
    Template Stage3RoundTemplate;
    engine::Handle<engine::GameObject> Destination;           // parent of every generated object
    engine::Handle<CarpetList> CarpetsList;                   // the configured carpets
    Tarnwick::Utils::Config::ConVarInteger* Level = nullptr;  // "player_carpet"; owned by the registry
    engine::Handle<engine::Camera> main;                      // the main camera

    // Once, when created: finds the main camera, copies the carpets, binds the level variable.
    void Awake() override;

    // Builds the next carpet; std::out_of_range when a list it picks from is empty.
    CarpetPackage CreateNewCarpet();
    // Sets "_MainTex" on the object's own material instance, leaving the template's alone.
    static void FillTexture(engine::GameObject& ob, engine::TexturePtr texture);

private:
    engine::GameObject& Create(const Template& original);
};
