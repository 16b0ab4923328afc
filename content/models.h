#pragma once
// Procedural models: carpet surfaces, rooms, trash, breakables with their broken versions, and
// the cleaning machines. Meshes are in local space with y up; object models are templates
// (outside any scene) to be copied into one. Every lit part uses the "Standard" shader with its
// colour in "_Color".
#include <memory>
#include <string>

#include "content/rooms.h"
#include "engine/core/game_object.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace content {

using ModelPtr = std::shared_ptr<engine::GameObject>;

// --- Carpet surfaces: flat on the local XZ plane, facing +y, centred on the origin. Texture
// coordinates run 0..1 over the bounds, u along x (growing towards -x) and v along z (growing
// towards -z), so the pattern reads upright from the game camera and u follows the roller.

// A size.x by size.y rectangle.
engine::MeshPtr MakeCarpetQuad(engine::Vec2 size);
// The same rectangle's texture mapping carried on over a larger one, from `from` to `to` (x, z
// corners, holding the first): past the first rectangle the coordinates leave 0..1.
engine::MeshPtr MakeCarpetQuad(engine::Vec2 size, engine::Vec2 from, engine::Vec2 to);
// The oval inscribed in a size.x by size.y rectangle, as a fan of `segments` triangles.
engine::MeshPtr MakeCarpetOval(engine::Vec2 size, int segments = 72);

// --- Primitives, built with their base on y = 0 where they stand.

// A box of `size` centred on `center`, one flat quad per side.
engine::MeshPtr MakeBox(engine::Vec3 size, engine::Vec3 center = {});

// A lit material of one colour.
engine::MaterialPtr MakePaint(engine::Color color, std::string name);

// --- Rooms

struct RoomShape {
    engine::Vec2 floorSize{44, 34};  // x by z
    float floorTop = 0.1f;           // the floor collider's top, where fallen things rest
    float wallHeight = 7;
};

// A floor plane named and tagged "Floor" with a box collider whose top is at floorTop, and four
// walls round it in the room's paint. The floor texture tiles every art.floorTileSize units.
ModelPtr MakeRoom(const RoomArt& art, const RoomShape& shape = {});

// --- Trash, lying where it is put: a collider (its base at the origin) and a light body, on
// `layer`, so that suction can pull it in.

enum class TrashKind { PaperBall, Can, Bottle };
inline constexpr int kTrashKinds = 3;
ModelPtr MakeTrash(TrashKind kind, int layer);

// --- Breakables: a whole object with a collider and a falling body (the game adds what breaks
// it), and its broken version: pieces as direct children around the origin, each with its own
// small collider and body, all on `pieceLayer`.

enum class BreakableKind { Vase, Mug, Plate };
inline constexpr int kBreakableKinds = 3;
ModelPtr MakeBreakable(BreakableKind kind);
ModelPtr MakeBroken(BreakableKind kind, int pieceLayer);

// --- Cleaning machines, standing on y = 0 with their handle rising to `gripHeight`, where the
// carrier holds them. No colliders: they never get in the way of the ray or the debris.

enum class MachineKind { Vacuum, Scrubber, Steamer, Roller };
ModelPtr MakeMachine(MachineKind kind, engine::Color bodyColor, float gripHeight);

}  // namespace content
