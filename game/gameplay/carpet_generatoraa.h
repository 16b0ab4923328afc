#pragma once
// Builds a flat grid mesh of CarpetSize cells on its own object when created.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/sequence.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"

namespace Tarnwick::Ondrell::Generator {

enum class GeneratorTypes { RECT = 0 };

// Columns (x) by rows (y) of cells.
struct Vector2Int {
    int x = 0;
    int y = 0;
};

class CarpetGeneratoraa : public engine::Cloneable<CarpetGeneratoraa> {
public:
    Vector2Int CarpetSize;                                // X columns by Y rows of cells
    engine::MaterialPtr CarpetMaterial;                   // drawn on the grid
    GeneratorTypes GeneratorType = GeneratorTypes::RECT;  // not read
    engine::Handle<engine::GameObject> Carpet;            // not read
    engine::Handle<engine::MeshRenderer> CarpetRenderer;  // not read
    engine::Handle<engine::MeshFilter> CarpetFilter;      // not read

    // Once, when created: starts the sequence that builds the mesh.
    void Awake() override;

private:
    engine::Sequence Generate();
    engine::MeshPtr BuildGrid() const;
};

}  // namespace Tarnwick::Ondrell::Generator
