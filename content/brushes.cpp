#include "content/brushes.h"

#include <cmath>
#include <string>

#include "content/pixel_ops.h"

namespace content {

engine::TexturePtr MakeBrush(int size, float core) {
    auto brush = std::make_shared<engine::Texture>(size, size);
    const float radius = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        engine::Color32* row = brush->Row(y);
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius) / radius;
            std::uint8_t v = ToByte(255 * (1 - Smoothstep(core, 1.f, d)));
            row[x] = {v, v, v, v};
        }
    }
    brush->MarkAllDirty();
    return brush;
}

std::array<engine::TexturePtr, kToolCount> MakeBrushes() {
    // The vacuum's nozzle is small, the washer's and polisher's pads broad. Every stamp rewrites
    // the alpha under it, so a wide soft rim would leave faint dirt along each stroke it
    // crosses: the rims stay narrow, just enough for soft edges. The roller's brush only sets
    // the spacing of its gap-filling sweeps.
    struct Shape {
        const char* name;
        int size;
        float core;
    };
    constexpr std::array<Shape, kToolCount> shapes{
        {{"vacuum", 64, 0.92f}, {"washer", 96, 0.9f}, {"polisher", 96, 0.9f}, {"roller", 64, 0.92f}}};
    std::array<engine::TexturePtr, kToolCount> brushes;
    for (int i = 0; i < kToolCount; ++i) {
        brushes[i] = MakeBrush(shapes[i].size, shapes[i].core);
        brushes[i]->name = std::string("brush_") + shapes[i].name;
    }
    return brushes;
}

}  // namespace content
