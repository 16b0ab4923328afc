// What a person sees of the first stage, drawn offscreen: dirt over the carpet before the
// built-in player has cleaned it, the carpet's own pattern there afterwards, and the room
// around it unchanged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/physics.h"
#include "game/gameplay/game_layers.h"
#include "tests/game/render/game_screen_fixture.h"

namespace {

using engine::Color32;

int Distance(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

Color32 TextureAt(const engine::MeshRenderer& renderer, engine::Vec2 uv) {
    return renderer.sharedMaterial()->mainTexture()->GetPixelBilinear(uv.x, uv.y).To32();
}

class GameRenderTest : public testing_support::GameScreenTest {
protected:
    // Screen points over the carpet with the texture coordinate under each, found as a player
    // would touch it: a ray from the camera onto the dirt layer. The layer's collider reaches
    // past the carpet, where the coordinates leave 0..1.
    struct Probe {
        int x, y;
        engine::Vec2 uv;
    };
    std::vector<Probe> ProbesOverTheCarpet() {
        std::vector<Probe> probes;
        const auto* camera = engine::Camera::Main(engine);
        for (int y = 100; y < 1334; y += 40)
            for (int x = 20; x < 750; x += 40) {
                engine::Ray ray = camera->ScreenPointToRay({static_cast<float>(x), static_cast<float>(y)});
                engine::RaycastHit hit;
                if (engine::Physics::Raycast(engine, ray.origin, ray.direction, hit, 100,
                                             engine::Layers::Bit(GameLayers::kDirtyObject)) &&
                    hit.textureCoord.x >= 0 && hit.textureCoord.x <= 1 && hit.textureCoord.y >= 0 &&
                    hit.textureCoord.y <= 1)
                    probes.push_back({x, y, hit.textureCoord});
            }
        return probes;
    }

    // Share of probes whose screen colour is nearer `nearer`'s texture than `farther`'s.
    double ShareNearer(const engine::Screenshot& image, const std::vector<Probe>& probes,
                       const engine::MeshRenderer& nearer, const engine::MeshRenderer& farther) {
        int count = 0;
        for (const auto& p : probes)
            if (Distance(image.At(p.x, p.y), TextureAt(nearer, p.uv)) <
                Distance(image.At(p.x, p.y), TextureAt(farther, p.uv)))
                ++count;
        return static_cast<double>(count) / probes.size();
    }
};

}  // namespace

TEST_F(GameRenderTest, TheFirstStageGoesFromDirtToTheCarpetsPattern) {
    engine::RunFrameLoop(engine, platform, 60);  // the camera's stage-start bounce is over
    const auto probes = ProbesOverTheCarpet();
    ASSERT_GT(probes.size(), 100u);
    const auto& carpet = *level->currentCarpet.Carpet->GetComponent<engine::MeshRenderer>();
    const auto& dirt = *level->currentCarpet.Stage1->GetComponent<engine::MeshRenderer>();
    const engine::Screenshot before = renderer->Capture();

    CleanFirstStage();
    const engine::Screenshot after = renderer->Capture();
    if (const char* keep = std::getenv("CARPET_KEEP_SHOTS")) {
        engine::WritePng(before, std::string(keep) + "/before.png");
        engine::WritePng(after, std::string(keep) + "/after.png");
    }

    // Trash, the machine and its dust hide a few probes either way.
    EXPECT_GT(ShareNearer(before, probes, dirt, carpet), 0.85);
    EXPECT_GT(ShareNearer(after, probes, carpet, dirt), 0.85);
    // The room round the carpet, away from anything that moves, has not changed.
    for (auto [x0, y0] : {std::pair{5, 1290}, {725, 1290}, {5, 20}, {725, 20}})
        for (int y = y0; y < y0 + 20; ++y)
            for (int x = x0; x < x0 + 20; ++x)
                ASSERT_TRUE(testing_support::Near(after.At(x, y), before.At(x, y), 2)) << x << "," << y;
}
