// Offscreen, drawing only what is captured, the renderer makes its GL objects on a thread of
// their own while the game plays, and draws there once in every state a frame draws in. What it
// captures is what a renderer made at once captures, to the byte, whenever the capture comes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/blob_shadow.h"
#include "engine/graphics/render_pipeline.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/engine/platform/render_fixture.h"

namespace {

using engine::Color32;
using engine::GlRenderer;
using engine::RenderPipelineSettings;

// A picture whose texels all differ, so that any sampling that strays shows.
engine::TexturePtr Pattern(int w, int h, engine::WrapMode wrap) {
    auto texture = std::make_shared<engine::Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            texture->Row(y)[x] = {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                                  static_cast<std::uint8_t>((x ^ y) * 3), 255};
    texture->filterMode = engine::FilterMode::Bilinear;
    texture->wrapMode = wrap;
    return texture;
}

engine::GameObject& AddQuad(engine::Scene& scene, engine::MaterialPtr material, engine::Vec3 at) {
    auto& obj = scene.CreateObject("quad");
    obj.transform().SetPosition(at);
    obj.AddComponent<engine::MeshFilter>(testing_support::Quad());
    obj.AddComponent<engine::MeshRenderer>(std::move(material));
    return obj;
}

struct Shot {
    engine::Screenshot picture;
    int blobShadows = 0;
};

// A frame of every kind of drawing: opaque and clear meshes, a dirt layer through its mask, a
// blob shadow, and the interface's pictures and text. Captured after `frames` frames, on
// `pipeline`.
Shot Shoot(GlRenderer::Drawing drawing, const RenderPipelineSettings& pipeline, int frames) {
    engine::RenderPipeline::Use(pipeline);
    engine::SdlPlatform platform{testing_support::Offscreen()};
    engine::Engine engine;
    engine::Scene& scene = engine.CreateScene("aside");
    GlRenderer& renderer =
        engine.AddSystem<GlRenderer>(engine, platform, engine::GlyphAtlas::kDefaultFont, drawing);

    auto& cameraObject = scene.CreateObject("camera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.transform().SetPosition({0, 3, -10});
    cameraObject.transform().SetRotation(engine::Quat::Euler(15, 0, 0));
    cameraObject.AddComponent<engine::Camera>().backgroundColor = {0.2f, 0.3f, 0.45f, 1};

    auto floor = std::make_shared<engine::Material>();
    floor->SetMainTexture(Pattern(37, 29, engine::WrapMode::Repeat));
    AddQuad(scene, floor, {0, 0, 1}).transform().SetLocalScale({4, 4, 1});
    auto carpet = std::make_shared<engine::Material>();
    carpet->SetMainTexture(Pattern(64, 64, engine::WrapMode::Clamp));
    AddQuad(scene, carpet, {-1, 0.5f, 0}).AddComponent<engine::BlobShadow>();
    auto glass = std::make_shared<engine::Material>();
    glass->SetMainTexture(Pattern(16, 16, engine::WrapMode::Clamp));
    glass->SetMainColor({1, 1, 1, 0.5f});
    AddQuad(scene, glass, {1, 0, -1});
    auto mask = std::make_shared<engine::Texture>(50, 50);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            mask->Row(y)[x] = {0, 0, 0, static_cast<std::uint8_t>(std::hypot(x - 25, y - 25) < 18 ? 255 : 0)};
    auto dirt = std::make_shared<engine::Material>(engine::Material::kMaskedShader);
    dirt->SetMainTexture(Pattern(40, 40, engine::WrapMode::Clamp));
    dirt->SetTexture(engine::Material::kMaskTex, mask);
    AddQuad(scene, dirt, {-1, 0.5f, -0.1f});

    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& panel = canvas.CreateChild("Panel");
    panel.AddComponent<engine::RectTransform>().Place({0, 0}, {0, 0}, {40, 40}, {300, 120});
    panel.AddComponent<engine::Image>().sprite =
        engine::Sprite::Create(Pattern(24, 10, engine::WrapMode::Clamp));
    auto& label = canvas.CreateChild("Label");
    label.AddComponent<engine::RectTransform>().Place({0, 0}, {0, 0}, {60, 200}, {600, 120});
    auto& text = label.AddComponent<engine::Text>("Cash 1234 %");
    text.fontSize = 48;
    text.color = {1, 0.9f, 0.3f, 1};

    engine::RunFrameLoop(engine, platform, frames);
    Shot shot{renderer.Capture(), renderer.blobShadowsDrawn()};
    engine::RenderPipeline::Use(RenderPipelineSettings::Low());
    return shot;
}

TEST(RendererMadeAside, CapturesWhatARendererMadeAtOnceCaptures) {
    for (const RenderPipelineSettings& pipeline :
         {RenderPipelineSettings::High(), RenderPipelineSettings::Low()})
        // The first frame's capture finds the thread still at work; the later one, done.
        for (int frames : {1, 40}) {
            SCOPED_TRACE(pipeline.name + " after " + std::to_string(frames) + " frames");
            const Shot made = Shoot(GlRenderer::Drawing::OnlyCaptured, pipeline, frames);
            const Shot madeAside = Shoot(GlRenderer::Drawing::OnlyCapturedMadeAside, pipeline, frames);
            const engine::Screenshot &now = made.picture, &aside = madeAside.picture;
            EXPECT_EQ(madeAside.blobShadows, made.blobShadows);
            EXPECT_EQ(made.blobShadows, pipeline.shadows == engine::ShadowMode::Blob ? 1 : 0);
            ASSERT_EQ(aside.width, now.width);
            ASSERT_EQ(aside.height, now.height);
            int differing = 0;
            for (std::size_t i = 0; i < now.pixels.size(); ++i)
                differing += now.pixels[i].r != aside.pixels[i].r || now.pixels[i].g != aside.pixels[i].g ||
                             now.pixels[i].b != aside.pixels[i].b;
            EXPECT_EQ(differing, 0);
            // Something of each was drawn: the background does not fill the picture.
            const Color32 corner = now.At(0, now.height - 1);
            int other = 0;
            for (const Color32& p : now.pixels)
                other += p.r != corner.r || p.g != corner.g || p.b != corner.b;
            EXPECT_GT(other, now.width * now.height / 20);
        }
}

}  // namespace
