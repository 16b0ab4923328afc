/*
 * Turns content data into the objects of a game scene and gathers handles to them in a World. Each
 * build step adds its objects to the scene and fills its part of that World, and later steps read
 * what earlier ones left: the player needs the carrier. Carpets, dirt layers, rooms and garbage
 * are made as templates and handed to the generator and the garbage component, while the camera,
 * machines, effects and bursts are placed at once. The machine's bounds and the dirt layer height
 * shape several of these parts, so a change to either reaches more than one builder.
 */
#include "game/scenes/world_builder.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/models.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/graphics/animation_clip.h"
#include "engine/graphics/animator_controller.h"
#include "engine/graphics/blob_shadow.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/mesh_collider.h"
#include "game/gameplay/cleaning_rules.h"
#include "game/gameplay/destroy_it.h"
#include "game/gameplay/game_layers.h"
#include "game/gameplay/look_rotation.h"

namespace Scenes {

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vec3;
using Template = std::shared_ptr<GameObject>;

// ---------------------------------------------------------------- camera

std::shared_ptr<const engine::AnimatorController> CameraStates(Vec3 position, Vec3 back) {
    // The keys are absolute positions, so the clip fits only a camera resting at `position`. It
    // starts and ends there, which leaves the camera where BuildCamera put it after the 0.6 second
    // bounce.
    auto bounce = std::make_shared<engine::AnimationClip>();
    bounce->name = "StageComplete";
    bounce->position = {{0, position}, {0.25f, position + back * 0.6f}, {0.6f, position}};
    auto states = std::make_shared<engine::AnimatorController>();
    states->name = "camera";
    states->AddState("Idle").AddState("StageComplete", bounce, "Idle");
    return states;
}

void BuildCamera(engine::Scene& scene, const content::CameraData& data, World& world) {
    GameObject& o = scene.CreateObject("Main Camera");
    o.SetTag(engine::Camera::kMainCameraTag);
    o.transform().SetPosition(data.position);
    const auto facing = Gameplay::LookRotation(data.target - data.position, data.up);
    // Without a facing there is no rotation to apply, so the build stops here instead of going on
    // with an arbitrary view.
    if (!facing) throw std::invalid_argument("camera: the view direction is parallel to its up direction");
    o.transform().SetRotation(*facing);
    auto& camera = o.AddComponent<engine::Camera>();
    camera.fieldOfView = data.fieldOfView;
    camera.nearClipPlane = data.nearClip;
    camera.farClipPlane = data.farClip;
    world.camera = camera.handle<engine::Camera>();
    // A unit vector from the target to the camera, so the bounce is 0.6 units long at any viewing
    // distance. With the camera at (0, 8, -6) and the target at the origin, `back` is (0, 0.8,
    // -0.6) and the peak key is (0, 8.48, -6.36).
    const Vec3 back = (data.position - data.target).Normalized();
    world.cameraAnimator =
        o.AddComponent<engine::Animator>(CameraStates(data.position, back)).handle<engine::Animator>();
}

// ---------------------------------------------------------------- carpet templates

engine::MeshPtr CarpetMesh(const content::CarpetShape& shape, bool rounded) {
    return rounded ? content::MakeCarpetOval(shape.size) : content::MakeCarpetQuad(shape.size);
}

Template Surface(std::string name, const engine::MeshPtr& mesh, engine::MaterialPtr material, Vec3 position) {
    Template t = GameObject::CreateTemplate(std::move(name));
    t->transform().SetLocalPosition(position);
    t->AddComponent<engine::MeshFilter>(mesh);
    t->AddComponent<engine::MeshRenderer>(std::move(material));
    return t;
}

Template CarpetTemplate(const content::CarpetShape& shape, bool rounded, engine::TexturePtr pattern) {
    auto material = std::make_shared<engine::Material>("Standard");
    material->name = rounded ? "carpet_round" : "carpet";
    material->SetMainTexture(std::move(pattern));
    // `material` is copied, not moved: arguments are evaluated in no fixed order, and a move could
    // empty the pointer before its name is read in the same call.
    return Surface(material->name, CarpetMesh(shape, rounded), material, shape.center);
}

// What the ray meets of a dirt layer: its whole mask (on a rounded carpet the blue surround as
// well as the oval), its mapping carried on over `reach`, the floor rectangle the carrier may
// stand on, if given. A stage's finish test runs only on a hit, so a machine standing beside
// the carpet must still find the layer; stamps there fall off the mask and clip.
engine::MeshPtr LayerCollider(const content::CarpetShape& shape, const engine::Rect* reach) {
    constexpr float kPastReach = 0.1f;  // a ray on the collider's very edge may miss it
    // The rectangle is in the carpet's own coordinates, centred on 0, while `reach` is in floor
    // coordinates; hence the centre is subtracted below. The y of these 2D vectors runs along the
    // floor's z.
    engine::Vec2 from = shape.size * -0.5f, to = shape.size * 0.5f;
    if (reach) {
        const float cx = shape.center.x, cz = shape.center.z;
        // Both edges of the reach enter each min and max, so it is covered whichever edge is the
        // smaller, and the carpet's own half size is the least the collider can have. For a carpet
        // 4 wide centred at x = 1 and a reach from -3 to 4, from.x is min(-2, -4.1, 2.9) = -4.1
        // and to.x is max(2, -3.9, 3.1) = 3.1.
        from.x = std::min({from.x, reach->xMin() - cx - kPastReach, reach->xMax() - cx - kPastReach});
        to.x = std::max({to.x, reach->xMin() - cx + kPastReach, reach->xMax() - cx + kPastReach});
        from.y = std::min({from.y, reach->yMin() - cz - kPastReach, reach->yMax() - cz - kPastReach});
        to.y = std::max({to.y, reach->yMin() - cz + kPastReach, reach->yMax() - cz + kPastReach});
    }
    return content::MakeCarpetQuad(shape.size, from, to);
}

// A dirt layer: on "DirtyObject" for the ray, a trigger so falling things pass through to the
// floor, drawn from its image where its mask is still dirty.
Template DirtLayerTemplate(const content::CarpetShape& shape, bool rounded, int stage, float y,
                           engine::TexturePtr image, engine::TexturePtr mask, const engine::Rect* reach) {
    auto material = std::make_shared<engine::Material>(engine::Material::kMaskedShader);
    material->name = std::string(rounded ? "dirt_round" : "dirt") + std::to_string(stage);
    material->SetMainTexture(std::move(image));
    material->SetTexture(engine::Material::kMaskTex, std::move(mask));
    Template t =
        Surface(material->name, CarpetMesh(shape, rounded), material, {shape.center.x, y, shape.center.z});
    t->SetLayer(GameLayers::kDirtyObject);
    t->AddComponent<engine::MeshCollider>(LayerCollider(shape, reach)).isTrigger = true;
    return t;
}

struct KindTemplates {
    Template carpet, stage1, stage2, stage3;
};

// `reach` is the carrier's floor rectangle. The roller's layer (a square carpet's third) stops
// at the carpet's edge, so that the roller, set down beside it, sweeps nothing until pushed.
KindTemplates CarpetKind(const content::CarpetShape& shape, bool rounded, const content::ContentArt& art,
                         const content::CleaningData& cleaning, const engine::Rect& reach) {
    // These are the masks BuildWorld also lists in BlankTextures and BlueTextures for the level,
    // so the choice by `rounded` must match there: blank for square carpets, blue for rounded
    // ones.
    const auto& masks = rounded ? art.masks.blue : art.masks.blank;
    const auto& patterns = rounded ? art.roundedPatterns : art.squarePatterns;
    KindTemplates k;
    // front() needs at least one pattern of this shape, and likewise one dirt image for the first
    // and second stages below; the third image is picked by index through at(), which throws when
    // thirdLayerDirt is out of range.
    k.carpet = CarpetTemplate(shape, rounded, patterns.front());
    k.stage1 =
        DirtLayerTemplate(shape, rounded, 1, cleaning.dirtLayerHeight, art.dirt[0].front(), masks[0], &reach);
    // Waiting layers lie hidden under the carpet until their stage lifts them.
    k.stage2 = DirtLayerTemplate(shape, rounded, 2, cleaning.waitingLayerHeight, art.dirt[1].front(),
                                 masks[1], &reach);
    k.stage3 = DirtLayerTemplate(shape, rounded, 3, cleaning.waitingLayerHeight,
                                 art.dirt[2].at(shape.thirdLayerDirt), masks[2], rounded ? &reach : nullptr);
    // The third layer's template is also switched off, while the second stays active and relies on
    // its height alone to be hidden.
    k.stage3->SetActive(false);
    return k;
}

// ---------------------------------------------------------------- carpets and generator

CarpetList& BuildCarpetList(GameObject& host, const content::GameData& data, const content::ContentArt& art) {
    auto& list = host.AddComponent<CarpetList>();
    // One pair for each cycle entry, in the same order, so positions in the list match positions
    // in the content's cycle.
    for (const content::CarpetEntry& entry : data.carpets.cycle)
        list.CarpetPairs.push_back({entry.rounded, content::PatternFor(art, entry)});
    return list;
}

void FillGeneratorTemplates(CarpetGenerator& g, const content::GameData& data,
                            const content::ContentArt& art) {
    // The machine's bounds, which BuildPlayer also gives to the player, set how far the layers'
    // colliders extend. Both must come from the same rectangle, or the carrier could stand where
    // its ray finds no layer.
    const KindTemplates square =
        CarpetKind(data.carpets.square, false, art, data.cleaning, data.machine.bounds);
    const KindTemplates round =
        CarpetKind(data.carpets.rounded, true, art, data.cleaning, data.machine.bounds);
    g.CarpetTemplate = square.carpet;
    g.Stage1Template = square.stage1;
    g.Stage2Template = square.stage2;
    g.Stage3Template = square.stage3;
    g.CarpetRoundTemplate = round.carpet;
    g.Stage1RoundTemplate = round.stage1;
    g.Stage2RoundTemplate = round.stage2;
    g.Stage3RoundTemplate = round.stage3;
    const Vec3 c = data.carpets.square.center;
    for (const content::RoomArt& room : art.rooms) {
        // The floor height goes into the room's geometry and only x and z into its position, since
        // adding it to both would count it twice: with c.y = 0.1 the floor top is at 0.1 and the
        // room's origin stays at 0. Rooms are centred on the square carpet.
        Template t = content::MakeRoom(room, {.floorTop = c.y});
        t->transform().SetLocalPosition({c.x, 0, c.z});
        g.Rooms.push_back(t);
    }
}

void BuildGenerator(engine::Scene& scene, const content::GameData& data, const content::ContentArt& art,
                    World& world) {
    GameObject& root = scene.CreateObject("Carpets");
    world.carpetRoot = root.handle();
    // Configured while inactive, so that it wakes up with its scene values in place.
    GameObject& o = scene.CreateObject("CarpetGenerator");
    o.SetActive(false);
    CarpetList& list = BuildCarpetList(o, data, art);
    auto& g = o.AddComponent<CarpetGenerator>();
    g.BackgroundColors = art.backgroundColors;
    g.Dirt_Stage1 = art.dirt[0];
    g.Dirt_Stage2 = art.dirt[1];
    FillGeneratorTemplates(g, data, art);
    g.Destination = root.handle();
    g.CarpetsList = list.handle<CarpetList>();
    o.SetActive(true);
    world.carpets = list.handle<CarpetList>();
    world.level.Generator = g.handle<CarpetGenerator>();
}

// ---------------------------------------------------------------- garbage

void BuildSpots(engine::Scene& scene, const std::vector<Vec3>& spots, const char* tag) {
    // For the tag "Spot_Trash" the parent is "Spot_Trashs" and the children are "Spot_Trash_0",
    // "Spot_Trash_1" and so on. The parent gets no tag, so that it does not count as a spot
    // itself; with no spots it is simply left empty.
    GameObject& parent = scene.CreateObject(std::string(tag) + "s");
    for (std::size_t i = 0; i < spots.size(); ++i) {
        GameObject& spot = parent.CreateChild(std::string(tag) + "_" + std::to_string(i));
        spot.SetTag(tag);
        spot.transform().SetPosition(spots[i]);
    }
}

// A soft shadow under it, at the qualities that draw them.
Template CastsShadow(Template t) {
    t->AddComponent<engine::BlobShadow>();
    return t;
}

Template Breakable(content::BreakableKind kind) {
    Template whole = CastsShadow(content::MakeBreakable(kind));
    // The broken version travels with the whole one in its DestroyIt component, so the garbage
    // component is given only whole templates. The kDestroyed layer goes to the pieces and not to
    // the unbroken object.
    whole->AddComponent<DestroyIt>().DestroyedTemplate = content::MakeBroken(kind, GameLayers::kDestroyed);
    return whole;
}

void BuildGarbage(engine::Scene& scene, const content::GarbageData& data, World& world) {
    BuildSpots(scene, data.trashSpots, "Spot_Trash");
    BuildSpots(scene, data.destroyableSpots, "Spot_Destroyable");
    GameObject& o = scene.CreateObject("GarbageManagement");
    auto& garbage = o.AddComponent<GarbageManagement>();
    // The loop index becomes the enum value, so template k is kind k. The kinds must therefore run
    // from 0 without gaps, and their counts must grow with the enums. Unlike breakables, trash is
    // given the kDestroyed layer from the start.
    for (int k = 0; k < content::kTrashKinds; ++k)
        garbage.TrashTemplates.push_back(
            CastsShadow(content::MakeTrash(static_cast<content::TrashKind>(k), GameLayers::kDestroyed)));
    for (int k = 0; k < content::kBreakableKinds; ++k)
        garbage.DestroyableTemplates.push_back(Breakable(static_cast<content::BreakableKind>(k)));
    world.level.Garbage = garbage.handle<GarbageManagement>();
}

// ---------------------------------------------------------------- carrier, machines, effects

engine::ParticleSettings Effect(engine::Color color, float rate, float speed, float lifetime) {
    // A steady stream, in contrast to BurstSettings. About rate times lifetime particles are alive
    // at once: 30 * 0.6 = 18 for the suction, 40 * 0.8 = 32 for the foam and 50 * 1.2 = 60 for the
    // steam.
    engine::ParticleSettings s;
    s.startColor = color;
    s.rateOverTime = rate;
    s.startSpeed = speed;
    s.startLifetime = lifetime;
    s.spreadAngle = 40;
    s.gravity = {0, -1, 0};
    s.looping = true;
    s.playOnAwake = true;
    return s;
}

Handle<GameObject> Machine(GameObject& carrier, content::MachineKind kind, engine::Color paint, float grip) {
    // The made machine is a temporary that lasts until the end of this statement; what stays is
    // the instance under the carrier.
    GameObject& model = engine::Instantiate(*content::MakeMachine(kind, paint, grip), carrier);
    model.AddComponent<engine::BlobShadow>();
    model.transform().SetLocalPosition({0, -grip, 0});
    // Each machine starts hidden, the first vacuum included, so none shows until something outside
    // the builder activates it.
    model.SetActive(false);
    return model.handle();
}

// An effect at the machine's foot, off until its stage shows it.
Handle<GameObject> ToolEffect(GameObject& carrier, const char* name, engine::ParticleSettings settings,
                              float grip) {
    GameObject& o = carrier.CreateChild(name);
    o.transform().SetLocalPosition({0, -grip + 0.1f, 0.3f});
    // Turning by -90 about x points forward straight up (see Burst), so -60 sends the particles up
    // and forward, 30 degrees short of vertical.
    o.transform().SetLocalEulerAngles({-60, 0, 0});
    o.SetActive(false);
    // The settings ask to play on awake, so the emitter is added only after the object is switched
    // off; otherwise the effect could start while the world is still being built.
    o.AddComponent<engine::ParticleEmitter>(settings);
    return o.handle();
}

void BuildTools(GameObject& carrier, float grip, const content::ContentArt& art,
                const std::vector<engine::Color>& vacuumPaints, World& world) {
    // Checked before anything is built, because the first stage's tool takes vacuums.front(),
    // which needs at least one entry.
    if (vacuumPaints.empty()) throw std::invalid_argument("BuildWorld: no vacuum to build");
    // Vacuum i has paint i, so an index into the paints is also an index into world.vacuums. Keep
    // this order when adding models.
    for (const engine::Color& paint : vacuumPaints)
        world.vacuums.push_back(Machine(carrier, content::MachineKind::Vacuum, paint, grip));
    auto& tools = world.level.Particles;
    // The slots are assigned by index below, so the vector must have its full size first, and each
    // CleaningRules index must stay under kToolCount.
    tools.resize(CleaningRules::kToolCount);
    // Each entry holds its effects, its machine and its brush, in that order. This one shares the
    // first vacuum with world.vacuums instead of building another, so both handles lead to the
    // same model.
    tools[CleaningRules::kFirstStage] = {
        {ToolEffect(carrier, "fx_suction", Effect({0.6f, 0.55f, 0.5f, 0.8f}, 30, 1.5f, 0.6f), grip)},
        world.vacuums.front(),
        art.brushes[0]};
    tools[CleaningRules::kSecondStage] = {
        {ToolEffect(carrier, "fx_foam", Effect({0.95f, 0.97f, 1, 0.9f}, 40, 1, 0.8f), grip)},
        Machine(carrier, content::MachineKind::Scrubber, {0.15f, 0.6f, 0.75f, 1}, grip),
        art.brushes[1]};
    tools[CleaningRules::kThirdStage] = {
        {ToolEffect(carrier, "fx_steam", Effect({1, 1, 1, 0.5f}, 50, 2.5f, 1.2f), grip)},
        Machine(carrier, content::MachineKind::Steamer, {0.9f, 0.9f, 0.92f, 1}, grip),
        art.brushes[2]};
    // The roller has an empty effect list, so code that walks the tools cannot count on a first
    // effect.
    tools[CleaningRules::kRollerTool] = {
        {}, Machine(carrier, content::MachineKind::Roller, {0.55f, 0.35f, 0.7f, 1}, grip), art.brushes[3]};
}

void BuildCarrier(engine::Scene& scene, const content::GameData& data, const content::ContentArt& art,
                  const std::vector<engine::Color>& vacuumPaints, World& world) {
    GameObject& carrier = scene.CreateObject("CleanMachine");
    carrier.transform().SetPosition(data.machine.startPosition);
    carrier.transform().SetRotation(engine::Quat::Euler(0, data.machine.startYaw, 0));
    world.level.CleanMachine = carrier.handle();
    // The machines stand on the dirt layer being cleaned, their handles up at the carrier.
    const float grip = data.machine.startPosition.y - data.cleaning.dirtLayerHeight;
    BuildTools(carrier, grip, art, vacuumPaints, world);
    world.level.DestroyedObjectRadius = data.suction.radius;
}

void BuildPlayer(engine::Scene& scene, const content::MachineData& m, World& world) {
    GameObject& o = scene.CreateObject("PlayerController");
    auto& player = o.AddComponent<PlayerController>();
    player.moveSpeed = m.moveSpeed;
    player.ScaleX = m.scaleX;
    player.ScaleY = m.scaleY;
    player.a = m.bounds;
    player.SecondSpeed = m.secondSpeed;
    // Copied from the World at this moment, so BuildCarrier must have run before; otherwise the
    // player would get an empty handle.
    player.ObjectToMove = world.level.CleanMachine;
    world.player = player.handle<PlayerController>();
}

Handle<engine::ParticleEmitter> Burst(engine::Scene& scene, const char* name, Vec3 at,
                                      engine::ParticleSettings s) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(at);
    o.transform().SetLocalEulerAngles({-90, 0, 0});  // forward up
    return o.AddComponent<engine::ParticleEmitter>(s).handle<engine::ParticleEmitter>();
}

engine::ParticleSettings BurstSettings(engine::Color color, float speed, float spread, int maxParticles) {
    // Rate, looping, play on awake and burst count keep their ParticleSettings defaults here; a
    // caller that needs another value sets it on the result, as the sparkle does.
    engine::ParticleSettings s;
    s.startColor = color;
    s.startSpeed = speed;
    s.spreadAngle = spread;
    s.startLifetime = 1.5f;
    s.startSize = 0.2f;
    s.gravity = {0, -3, 0};
    s.maxParticles = maxParticles;
    return s;
}

void BuildBursts(engine::Scene& scene, const content::CarpetsData& carpets, World& world) {
    // Lifted 0.2 above each carpet's centre, so the dust starts clear of the surface.
    const Vec3 square = carpets.square.center + Vec3{0, 0.2f, 0},
               round = carpets.rounded.center + Vec3{0, 0.2f, 0};
    const engine::Color dust{0.55f, 0.5f, 0.42f, 0.8f};
    // Each shape gets two dust bursts at one point: a slower, wider one with up to 300 particles
    // and a faster, narrower one with up to 100.
    world.level.DirtEmiter = Burst(scene, "DirtEmiter", square, BurstSettings(dust, 4, 70, 300));
    world.level.DirtEmiter2 = Burst(scene, "DirtEmiter2", square, BurstSettings(dust, 7, 50, 100));
    world.level.Stage1Round = Burst(scene, "Stage1Round", round, BurstSettings(dust, 4, 70, 300));
    world.level.Stage1Round2 = Burst(scene, "Stage1Round2", round, BurstSettings(dust, 7, 50, 100));
    // size.y is the carpet's length along z. A 4 by 6 carpet gives hx = 2 and hz = 3, so the
    // corners lie at x = -2 or 2 and z = -3 or 3 from the centre, and "ParticlesEnd0" is the one
    // where both are negative.
    const float hx = carpets.square.size.x / 2, hz = carpets.square.size.y / 2;
    const Vec3 corners[] = {{-hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, -hz}, {hx, 0, hz}};
    for (std::size_t i = 0; i < std::size(corners); ++i)
        world.level.ParticlesEnd.push_back(Burst(scene, ("ParticlesEnd" + std::to_string(i)).c_str(),
                                                 carpets.square.center + corners[i],
                                                 BurstSettings({1, 0.85f, 0.3f, 1}, 9, 25, 200)));
    auto sparkle = BurstSettings({1, 1, 0.8f, 1}, 3, 90, 400);
    // Well under the cap of 400 passed above, so even three overlapping bursts, 360 particles,
    // would fit.
    sparkle.burstCount = 120;
    world.level.Stage3Particle = Burst(scene, "Stage3Particle", carpets.square.center, sparkle);
}

}  // namespace

const std::vector<engine::Color>& DefaultVacuumPaints() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid, also as BuildWorld's default argument.
    static const std::vector<engine::Color> paints = {
        {0.85f, 0.2f, 0.2f, 1}, {0.2f, 0.45f, 0.85f, 1}, {0.95f, 0.75f, 0.15f, 1}, {0.3f, 0.7f, 0.35f, 1}};
    return paints;
}

World BuildWorld(engine::Scene& scene, const content::GameData& data, const content::ContentArt& art,
                 const std::vector<engine::Color>& vacuumPaints) {
    // Runs before the builders because the dirt layers and garbage they make are put on these
    // layers.
    GameLayers::Define();
    World world;
    world.level.baseRoundTexture = art.masks.roundedTemplate;
    world.level.BlankTextures.assign(art.masks.blank.begin(), art.masks.blank.end());
    world.level.BlueTextures.assign(art.masks.blue.begin(), art.masks.blue.end());
    BuildCamera(scene, data.camera, world);
    BuildGenerator(scene, data, art, world);
    BuildGarbage(scene, data.garbage, world);
    // Must stay ahead of BuildPlayer, which reads level.CleanMachine. The other steps here do not
    // read each other's results from the World.
    BuildCarrier(scene, data, art, vacuumPaints, world);
    BuildPlayer(scene, data.machine, world);
    BuildBursts(scene, data.carpets, world);
    return world;
}

}  // namespace Scenes
