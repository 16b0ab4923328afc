#include "game/autoplay/autoplay_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "game/gameplay/cleaning_rules.h"
#include "game/gameplay/game_layers.h"

namespace autoplay {

namespace {

constexpr int kMaxVisits = 3;  // a spot the brush cannot reach is given up after this
constexpr int kMinDirtyInCell = 4;

std::optional<engine::Vec2> PixelUnder(engine::Engine& engine, engine::Vec2 floor, float height,
                                       const engine::Texture& mask) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(engine, {floor.x, height, floor.y}, engine::Vec3::Down(), hit, height + 1,
                                  engine::Layers::Bit(GameLayers::kDirtyObject)))
        return std::nullopt;
    return engine::Vec2(hit.textureCoord.x * mask.width(), hit.textureCoord.y * mask.height());
}

bool Dirty(engine::Color32 c) {
    return CleaningRules::ReadMaskPixel(c) == CleaningRules::MaskPixel::Dirty;
}

}  // namespace

engine::Vec2 MaskMap::ToPixel(engine::Vec2 floor) const {
    const engine::Vec2 d = floor - origin;
    return pixel0 + perX * d.x + perZ * d.y;
}

engine::Vec2 MaskMap::ToFloor(engine::Vec2 pixel) const {
    const engine::Vec2 p = pixel - pixel0;
    const float det = perX.x * perZ.y - perZ.x * perX.y;
    return origin + engine::Vec2((p.x * perZ.y - perZ.x * p.y) / det, (perX.x * p.y - p.x * perX.y) / det);
}

float MaskMap::FloorAcrossLanes(float pixels) const {
    return pixels / perZ.Length();
}

std::optional<MaskMap> MeasureMask(engine::Engine& engine, engine::Vec2 center, float height,
                                   const engine::Texture& mask) {
    auto at = PixelUnder(engine, center, height, mask);
    auto atX = PixelUnder(engine, center + engine::Vec2(1, 0), height, mask);
    auto atZ = PixelUnder(engine, center + engine::Vec2(0, 1), height, mask);
    if (!at || !atX || !atZ) return std::nullopt;
    return MaskMap{center, *at, *atX - *at, *atZ - *at};
}

engine::Vec2 FloorBounds::Clamp(engine::Vec2 p) const {
    return {std::clamp(p.x, minX, maxX), std::clamp(p.y, minZ, maxZ)};
}

std::vector<engine::Vec2> Lanes(const FloorBounds& bounds, float step) {
    std::vector<engine::Vec2> points;
    bool forward = true;
    for (float z = bounds.minZ;; z = std::min(z + step, bounds.maxZ)) {
        const float from = forward ? bounds.maxX : bounds.minX, to = forward ? bounds.minX : bounds.maxX;
        points.push_back({from, z});
        points.push_back({to, z});
        forward = !forward;
        if (z >= bounds.maxZ) break;
    }
    return points;
}

DirtySearch::DirtySearch(const engine::Texture& mask, int cellPixels)
    : cell_(std::max(cellPixels, 1)),
      columns_((mask.width() + cell_ - 1) / cell_),
      rows_((mask.height() + cell_ - 1) / cell_),
      visits_(static_cast<std::size_t>(columns_) * rows_, 0) {}

std::optional<engine::Vec2> DirtySearch::Next(const engine::Texture& mask, const MaskMap& map,
                                              const FloorBounds& bounds, engine::Vec2 from) {
    std::vector<int> dirty(visits_.size(), 0);
    for (int y = 0; y < mask.height(); ++y) {
        const engine::Color32* row = mask.Row(y);
        for (int x = 0; x < mask.width(); ++x)
            if (Dirty(row[x])) ++dirty[static_cast<std::size_t>(y / cell_) * columns_ + x / cell_];
    }
    const engine::Vec2 here = map.ToPixel(from);
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(dirty.size()); ++i) {
        if (dirty[i] < kMinDirtyInCell || visits_[i] >= kMaxVisits) continue;
        const engine::Vec2 centre((i % columns_ + 0.5f) * cell_, (i / columns_ + 0.5f) * cell_);
        const float d = engine::Vec2::Distance(centre, here);
        if (d < bestDistance) bestDistance = d, best = i;
    }
    if (best < 0) return std::nullopt;
    ++visits_[best];
    const engine::Vec2 centre((best % columns_ + 0.5f) * cell_, (best / columns_ + 0.5f) * cell_);
    return bounds.Clamp(map.ToFloor(centre));
}

}  // namespace autoplay
