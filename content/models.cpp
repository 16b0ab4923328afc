/*
 * Builds the rooms, trash, breakables and machines as template objects whose meshes are computed
 * from a few dimensions. Round shapes are profiles turned by Lathe, box shapes come from MakeBox,
 * and Part hangs a mesh with its paint on a child of the object made by Root. Movable things then
 * get colliders and a Body. Models are laid out with y = 0 as the ground, so an object placed at
 * floor height stands on the floor. Triangle order matters throughout, since it decides which side
 * of a surface is the front.
 */
#include "content/models.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "content/noise.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::MeshPtr;
using engine::Vec2;
using engine::Vec3;

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Takes channels from 0 to 255 and gives an opaque colour with channels from 0 to 1.
constexpr Color Rgb(float r, float g, float b) {
    return {r / 255.f, g / 255.f, b / 255.f, 1};
}
constexpr Color kHandleGrey = Rgb(60, 62, 68);
constexpr Color kRubber = Rgb(30, 30, 32);
constexpr Color kSteel = Rgb(190, 194, 200);

MeshPtr NewMesh(std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    return m;
}

std::uint32_t Index(const Mesh& m) {
    return static_cast<std::uint32_t>(m.vertices.size());
}

// Two triangles a-b-c and a-c-d; the front is the side from which they run counter-clockwise.
void AddQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    // Read before the insertion, while the vertex count is still the index that corner a will get.
    const std::uint32_t i = Index(m);
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.uv.insert(m.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m.triangles.insert(m.triangles.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

// A surface of revolution about y through the profile points (radius, height); points on the
// axis close it there. UVs: u round the axis, v along the profile.
MeshPtr Lathe(std::string name, const std::vector<Vec2>& profile, int segments,
              float (*jitter)(int, int) = nullptr) {
    MeshPtr m = NewMesh(std::move(name));
    // The profile needs at least two points, because v is divided by rows - 1.
    const int rows = static_cast<int>(profile.size());
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j <= segments; ++j) {
            const float angle = kTau * static_cast<float>(j) / static_cast<float>(segments);
            // The seam column repeats column 0, jitter included, so the surface stays closed.
            const float r = profile[i].x * (jitter ? jitter(i, j % segments) : 1.f);
            m->vertices.emplace_back(r * std::cos(angle), profile[i].y, r * std::sin(angle));
            m->uv.emplace_back(static_cast<float>(j) / segments, static_cast<float>(i) / (rows - 1));
        }
    // A row has one vertex more than segments because of the seam, so vertex (i, j) sits at i *
    // stride + j. With 12 segments the stride is 13, and row 2, column 3 is vertex 29.
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (int i = 0; i + 1 < rows; ++i)
        for (int j = 0; j < segments; ++j) {
            const auto a = static_cast<std::uint32_t>(i) * stride + static_cast<std::uint32_t>(j);
            const std::uint32_t b = a + 1, c = a + stride, d = c + 1;
            // This order faces outwards where the profile climbs and towards the axis where it
            // comes back down, which is what gives vessels a visible inside. A profile listed
            // backwards would turn the surface inside out.
            m->triangles.insert(m->triangles.end(), {a, c, b, b, c, d});
        }
    m->RecalculateNormals();
    return m;
}

MeshPtr LowPolySphere(std::string name, float radius, int rings, int segments,
                      float (*jitter)(int, int) = nullptr) {
    std::vector<Vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        const float a = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(rings);
        // Using 1 - cos puts the lowest point at y = 0 instead of the centre: the paper ball of
        // radius 0.16 reaches from 0 to 0.32, and its collider is therefore centred at y = 0.16.
        profile.emplace_back(radius * std::sin(a), radius * (1 - std::cos(a)));
    }
    return Lathe(std::move(name), profile, segments, jitter);
}

// Dents of a crumpled sheet: a fixed pattern, so every copy of the ball is the same mesh.
float Crumple(int ring, int segment) {
    return 0.78f + 0.4f * Grain(0xC0FFEEu, ring, segment);
}

GameObject& Part(GameObject& parent, std::string name, const MeshPtr& mesh, Color color, Vec3 position = {}) {
    GameObject& part = parent.CreateChild(name);
    part.transform().SetLocalPosition(position);
    part.AddComponent<engine::MeshFilter>(mesh);
    // Each part gets a material of its own, so recolouring one leaves the others alone. The name
    // can be moved here because the child was created from it earlier.
    part.AddComponent<engine::MeshRenderer>(MakePaint(color, std::move(name)));
    return part;
}

ModelPtr Root(std::string name, int layer = 0) {
    ModelPtr root = GameObject::CreateTemplate(std::move(name));
    root->SetLayer(layer);
    return root;
}

engine::Rigidbody& Body(GameObject& o, float mass, float drag) {
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.mass = mass;
    body.drag = drag;
    body.angularDrag = drag;
    return body;
}

// ---------------------------------------------------------------- trash

ModelPtr PaperBall(int layer) {
    constexpr float r = 0.16f;
    ModelPtr root = Root("trash_paper", layer);
    Part(*root, "paper", LowPolySphere("paper_ball", r, 5, 7, Crumple), Rgb(236, 232, 220));
    root->AddComponent<engine::SphereCollider>(Vec3{0, r, 0}, r);
    return root;
}

ModelPtr Can(int layer) {
    constexpr float r = 0.1f, h = 0.36f;
    ModelPtr root = Root("trash_can", layer);
    GameObject& can =
        Part(*root, "can",
             Lathe("can", {{0, 0}, {r * 0.85f, 0}, {r, 0.03f}, {r, h - 0.04f}, {r * 0.8f, h}, {0, h}}, 12),
             Rgb(200, 40, 45));
    // Lying on its side, as empty cans do.
    can.transform().SetLocalEulerAngles({0, 0, 90});
    // The turn about z lays the can from its base towards -x, so moving it by h / 2 centres it: it
    // spans -0.18 to 0.18. Raising it by r brings its side down to the floor, inside the collider
    // below.
    can.transform().SetLocalPosition({h / 2, r, 0});
    root->AddComponent<engine::BoxCollider>(Vec3{0, r, 0}, Vec3{h, 2 * r, 2 * r});
    return root;
}

ModelPtr Bottle(int layer) {
    constexpr float r = 0.11f, h = 0.6f;
    ModelPtr root = Root("trash_bottle", layer);
    GameObject& bottle =
        Part(*root, "bottle",
             Lathe("bottle", {{0, 0}, {r, 0}, {r, 0.36f}, {0.045f, 0.48f}, {0.04f, h}, {0, h}}, 10),
             Rgb(70, 150, 90));
    bottle.transform().SetLocalEulerAngles({0, 0, 90});
    // Laid down and centred like the can, here spanning -0.3 to 0.3 along x.
    bottle.transform().SetLocalPosition({h / 2, r, 0});
    // The box keeps the full body width along the whole length, so the narrow neck collides as if
    // it were as thick as the body.
    root->AddComponent<engine::BoxCollider>(Vec3{0, r, 0}, Vec3{h, 2 * r, 2 * r});
    return root;
}

// ---------------------------------------------------------------- breakables

struct BreakableLook {
    const char* name;
    std::vector<Vec2> profile;  // lathe profile, open at the top for vessels
    Color color;
    float radius, height;  // of the collider
    // Number of shards MakeBroken creates.
    int pieces;
};

// Shared by MakeBreakable and MakeBroken, so the whole object and its shards agree in colour and
// size.
BreakableLook Look(BreakableKind kind) {
    switch (kind) {
        case BreakableKind::Vase:
            // The first six points climb the outside to the rim at 0.8 and the last three return
            // down the inside. The wall is 0.02 thick at the rim, and the hollow ends 0.05 above
            // the base.
            return {"vase",
                    {{0, 0},
                     {0.14f, 0},
                     {0.24f, 0.25f},
                     {0.2f, 0.55f},
                     {0.1f, 0.7f},
                     {0.14f, 0.8f},
                     {0.12f, 0.8f},
                     {0.08f, 0.7f},
                     {0, 0.05f}},
                    Rgb(70, 110, 190),
                    0.22f,
                    0.8f,
                    7};
        case BreakableKind::Mug:
            return {"mug",
                    {{0, 0}, {0.16f, 0}, {0.17f, 0.34f}, {0.15f, 0.34f}, {0.14f, 0.03f}, {0, 0.03f}},
                    Rgb(240, 200, 70),
                    0.17f,
                    0.34f,
                    4};
        case BreakableKind::Plate:
            return {"plate",
                    {{0, 0}, {0.2f, 0}, {0.34f, 0.05f}, {0.33f, 0.07f}, {0.18f, 0.025f}, {0, 0.025f}},
                    Rgb(245, 245, 240),
                    0.34f,
                    0.07f,
                    5};
    }
    return {};
}

}  // namespace

// ---------------------------------------------------------------- public meshes and paint

MeshPtr MakeCarpetQuad(Vec2 size) {
    return MakeCarpetQuad(size, size * -0.5f, size * 0.5f);
}

// Makes the part of a carpet between two corners, given relative to the carpet's centre. The UVs
// come from the place within the whole size, so pieces cut from one carpet each show their own
// share of its picture. Neither component of size may be zero.
MeshPtr MakeCarpetQuad(Vec2 size, Vec2 from, Vec2 to) {
    MeshPtr m = NewMesh("carpet_quad");
    // Sorting the corners lets them come in either order; unsorted, a swapped pair could turn the
    // quad's front downwards.
    const float x0 = std::min(from.x, to.x), x1 = std::max(from.x, to.x);
    const float z0 = std::min(from.y, to.y), z1 = std::max(from.y, to.y);
    m->vertices = {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}};
    // Both UV axes run against the world axes: on a carpet 8 wide, x = -4 gives u = 1, x = 0 gives
    // 0.5 and x = 4 gives 0.
    for (const Vec3& v : m->vertices) m->uv.emplace_back(0.5f - v.x / size.x, 0.5f - v.z / size.y);
    m->triangles = {0, 1, 2, 0, 2, 3};
    m->RecalculateNormals();
    return m;
}

// A fan round a centre vertex, with the same UV mapping as the quad. It takes at least three
// segments to enclose an area.
MeshPtr MakeCarpetOval(Vec2 size, int segments) {
    MeshPtr m = NewMesh("carpet_oval");
    m->vertices.emplace_back();
    m->uv.emplace_back(0.5f, 0.5f);
    for (int i = 0; i < segments; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const float x = std::cos(a) * size.x / 2, z = std::sin(a) * size.y / 2;
        m->vertices.emplace_back(x, 0, z);
        m->uv.emplace_back(0.5f - x / size.x, 0.5f - z / size.y);
    }
    const auto n = static_cast<std::uint32_t>(segments);
    // Vertex 0 is the centre and rim point i is vertex i + 1; the modulo closes the ring, so with
    // 24 segments the last triangle is 0, 1, 24. The next rim point comes before the current one
    // to make the front face up.
    for (std::uint32_t i = 0; i < n; ++i)
        m->triangles.insert(m->triangles.end(), {0, (i + 1) % n + 1, i + 1});
    m->RecalculateNormals();
    return m;
}

MeshPtr MakeBox(Vec3 size, Vec3 center) {
    MeshPtr m = NewMesh("box");
    const Vec3 h = size / 2;
    // Each side: its normal n and an edge direction v; u = n x v completes the frame.
    const Vec3 sides[6][2] = {{{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 1, 0}},
                              {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}};
    // Each side gets four vertices of its own, 24 in all, so no vertex is shared across an edge
    // and each one belongs to a single flat side.
    for (const auto& side : sides) {
        const Vec3 n = side[0], v = side[1], u = Vec3::Cross(n, v);
        // Scale multiplies component by component, so each direction picks out its own half
        // extent. For a box of 2 by 4 by 6, the +x side has its centre 1 along x, du = (0, 0, 3)
        // and dv = (0, 2, 0).
        const Vec3 c = center + Vec3::Scale(n, h), du = Vec3::Scale(u, h), dv = Vec3::Scale(v, h);
        AddQuad(*m, c - du - dv, c - du + dv, c + du + dv, c + du - dv);
    }
    m->RecalculateNormals();
    return m;
}

engine::MaterialPtr MakePaint(Color color, std::string name) {
    auto material = std::make_shared<engine::Material>("Standard");
    material->name = std::move(name);
    material->SetMainColor(color);
    return material;
}

// ---------------------------------------------------------------- rooms

ModelPtr MakeRoom(const RoomArt& art, const RoomShape& shape) {
    ModelPtr room = Root("room_" + art.name);
    GameObject& floor = room->CreateChild("Floor");
    floor.SetTag("Floor");
    // The quad's UVs run from 0 to 1 and are multiplied into tile counts: a floor 12 wide with
    // tiles of 3 repeats its picture four times.
    MeshPtr plane = MakeCarpetQuad(shape.floorSize);
    for (auto& uv : plane->uv)
        uv = {uv.x * shape.floorSize.x / art.floorTileSize, uv.y * shape.floorSize.y / art.floorTileSize};
    floor.AddComponent<engine::MeshFilter>(plane);
    auto floorPaint = std::make_shared<engine::Material>("Standard");
    floorPaint->name = "floor_" + art.name;
    floorPaint->SetMainTexture(art.floor);
    floor.AddComponent<engine::MeshRenderer>(floorPaint);
    constexpr float kSlab = 1;
    // The slab hangs below floorTop, from floorTop - 1 up to floorTop, so its upper face is what
    // objects land on. The drawn floor stays at y = 0 whatever floorTop is.
    floor.AddComponent<engine::BoxCollider>(Vec3{0, shape.floorTop - kSlab / 2, 0},
                                            Vec3{shape.floorSize.x, kSlab, shape.floorSize.y});

    const float hx = shape.floorSize.x / 2, hz = shape.floorSize.y / 2, hh = shape.wallHeight / 2;
    constexpr float kThick = 0.3f;
    const struct {
        const char* name;
        Vec3 size, position;
    } walls[] = {{"wall_px", {kThick, shape.wallHeight, shape.floorSize.y}, {hx, hh, 0}},
                 {"wall_nx", {kThick, shape.wallHeight, shape.floorSize.y}, {-hx, hh, 0}},
                 {"wall_pz", {shape.floorSize.x, shape.wallHeight, kThick}, {0, hh, hz}},
                 {"wall_nz", {shape.floorSize.x, shape.wallHeight, kThick}, {0, hh, -hz}}};
    // Walls are for show only: Part adds no collider. They are placed on the floor's edges, at
    // half their height so that they stand on the ground.
    for (const auto& w : walls) Part(*room, w.name, MakeBox(w.size), art.wall, w.position);
    return room;
}

// ---------------------------------------------------------------- trash and breakables

ModelPtr MakeTrash(TrashKind kind, int layer) {
    ModelPtr trash = kind == TrashKind::PaperBall ? PaperBall(layer)
                     : kind == TrashKind::Can     ? Can(layer)
                                                  : Bottle(layer);
    // The visible part was added after Root set the layer, so the layer is applied again to the
    // whole tree.
    trash->SetLayerRecursively(layer);
    Body(*trash, 0.2f, 1.5f);
    return trash;
}

ModelPtr MakeBreakable(BreakableKind kind) {
    const BreakableLook look = Look(kind);
    ModelPtr whole = Root(look.name);
    Part(*whole, look.name, Lathe(look.name, look.profile, 14), look.color);
    if (kind == BreakableKind::Mug)
        Part(*whole, "handle", MakeBox({0.05f, 0.2f, 0.04f}), look.color, {0.19f, 0.08f, 0});
    whole->AddComponent<engine::BoxCollider>(Vec3{0, look.height / 2, 0},
                                             Vec3{2 * look.radius, look.height, 2 * look.radius});
    // Much less drag than trash or shards get, so a breakable is hardly slowed while it falls.
    Body(*whole, 0.6f, 0.05f);
    return whole;
}

// The root carries neither body nor collider; every shard has its own, so the shards move
// independently once the object is in the scene.
ModelPtr MakeBroken(BreakableKind kind, int pieceLayer) {
    const BreakableLook look = Look(kind);
    ModelPtr broken = Root(std::string(look.name) + "_broken", pieceLayer);
    // Shards scale with the object: 0.099 for the vase, about 0.077 for the mug and 0.153 for the
    // plate. The lower limit of 0.06 would matter only for a radius below about 0.13.
    const float shard = std::max(0.06f, look.radius * 0.45f);
    for (int i = 0; i < look.pieces; ++i) {
        // Round the centre and up the height, so each piece flies off along its own offset.
        const float a = kTau * static_cast<float>(i) / static_cast<float>(look.pieces);
        const float y = shard / 2 + 0.5f * look.height * Grain(0xB40CE5u, i, static_cast<int>(kind));
        // The ring lies at 0.7 of the collider radius, so the shards start within the outline of
        // the object they replace.
        const Vec3 offset{std::cos(a) * look.radius * 0.7f, y, std::sin(a) * look.radius * 0.7f};
        const Vec3 size{shard, shard * 0.5f, shard * (0.7f + 0.5f * Grain(0x5EA7u, i, 1))};
        GameObject& piece = Part(*broken, "piece" + std::to_string(i), MakeBox(size), look.color, offset);
        // Part sets no layer, so each shard has to be given its own.
        piece.SetLayer(pieceLayer);
        // The angle is in radians and Euler angles are in degrees: the second of the mug's four
        // pieces is turned by 90.
        piece.transform().SetLocalEulerAngles({0, a * 360.f / kTau, 0});
        piece.AddComponent<engine::BoxCollider>(Vec3{}, size);
        Body(piece, 0.1f, 4.f);  // comes to rest about a unit out, within the machine's reach
    }
    return broken;
}

// ---------------------------------------------------------------- machines

ModelPtr MakeMachine(MachineKind kind, Color bodyColor, float gripHeight) {
    ModelPtr machine = Root("machine");
    // Runs the handle from the top of the body, at from, up to the grip, slightly behind the
    // centre. With gripHeight 1.2 and the vacuum's 0.36 the bar is 0.84 long. gripHeight must be
    // above from, or the bar's length would be zero or negative.
    auto handle = [&](float from) {
        Part(*machine, "handle", MakeBox({0.06f, gripHeight - from, 0.06f}, {0, (gripHeight - from) / 2, 0}),
             kHandleGrey, {0, from, -0.25f});
        Part(*machine, "grip", MakeBox({0.4f, 0.07f, 0.07f}), kRubber, {0, gripHeight, -0.25f});
    };
    switch (kind) {
        case MachineKind::Vacuum:
            machine->name = "machine_vacuum";
            Part(*machine, "body", MakeBox({0.55f, 0.32f, 0.7f}, {0, 0.2f, 0}), bodyColor);
            Part(*machine, "nozzle", MakeBox({0.9f, 0.08f, 0.22f}, {0, 0.04f, 0}), kRubber, {0, 0, 0.45f});
            Part(*machine, "wheels", MakeBox({0.62f, 0.12f, 0.12f}, {0, 0.06f, 0}), kRubber, {0, 0, -0.28f});
            // 0.36 is the top of the body box: its centre at 0.2 plus half of 0.32.
            handle(0.36f);
            break;
        case MachineKind::Scrubber:
            machine->name = "machine_scrubber";
            Part(*machine, "pad", Lathe("pad", {{0, 0}, {0.5f, 0}, {0.5f, 0.08f}, {0, 0.08f}}, 20), kRubber);
            // The motor's profile starts at 0.08, the top of the pad, so the two meet without a
            // gap.
            Part(*machine, "body",
                 Lathe("motor", {{0, 0.08f}, {0.36f, 0.08f}, {0.3f, 0.38f}, {0, 0.42f}}, 16), bodyColor);
            handle(0.4f);
            break;
        case MachineKind::Steamer:
            machine->name = "machine_steamer";
            Part(*machine, "head", MakeBox({0.8f, 0.1f, 0.35f}, {0, 0.05f, 0}), kSteel);
            // The tank likewise starts at 0.1, where the head ends.
            Part(*machine, "tank",
                 Lathe("tank", {{0, 0.1f}, {0.16f, 0.1f}, {0.16f, 0.75f}, {0.08f, 0.85f}, {0, 0.85f}}, 14),
                 bodyColor, {0, 0, -0.25f});
            handle(0.85f);
            break;
        case MachineKind::Roller: {
            machine->name = "machine_roller";
            // Across the whole carpet, so one pass clears whole columns of the mask.
            constexpr float kLength = 8.4f, kRadius = 0.28f;
            GameObject& drum = Part(
                *machine, "drum",
                Lathe("drum",
                      {{0, -kLength / 2}, {kRadius, -kLength / 2}, {kRadius, kLength / 2}, {0, kLength / 2}},
                      18),
                bodyColor, {0, kRadius, 0});
            // Lathe builds the drum upright and centred on its origin; this turn lays it along z,
            // from -4.2 to 4.2. Its position at a height of kRadius makes it touch the floor.
            drum.transform().SetLocalEulerAngles({90, 0, 0});
            // Rests on the drum: the drum's top is at 0.56, and the frame's centre at 0.61 less
            // half its thickness is 0.56 too. It sticks out by 0.1 at each end.
            Part(*machine, "frame", MakeBox({0.1f, 0.1f, kLength + 0.2f}, {0, 0, 0}), kSteel,
                 {0, 2 * kRadius + 0.05f, 0});
            Part(*machine, "handle", MakeBox({0.06f, 0.06f, 1.2f}), kHandleGrey, {0, gripHeight, 0});
            // Fills the height between the drum's top and the handle, so gripHeight must be more
            // than 0.56 here.
            Part(*machine, "stem",
                 MakeBox({0.06f, gripHeight - 2 * kRadius, 0.06f}, {0, (gripHeight - 2 * kRadius) / 2, 0}),
                 kHandleGrey, {0, 2 * kRadius, 0});
            break;
        }
    }
    return machine;
}

}  // namespace content
