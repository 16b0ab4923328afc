// What each render-pipeline quality shows, drawn offscreen: blob shadows on the floor under an
// object (Medium and up), the colour grading of the scene (High) with the interface drawn over
// it ungraded, and the shader level the platforms report.
#include "engine/graphics/render_pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>

#include "engine/core/application.h"
#include "engine/graphics/blob_shadow.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/platform/render_fixture.h"

using engine::Color32;
using engine::RenderPipeline;
using engine::RenderPipelineSettings;
using engine::Vec3;

namespace {

int Brightness(Color32 c) {
    return c.r + c.g + c.b;
}

// Largest minus smallest channel: how coloured a pixel is.
int Chroma(Color32 c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

// Every test leaves the process on the default pipeline for the next one.
class PipelineTest : public testing_support::RenderTest {
protected:
    ~PipelineTest() override { RenderPipeline::Use(RenderPipelineSettings::Low()); }

    engine::Screenshot FrameWith(const RenderPipelineSettings& settings) {
        RenderPipeline::Use(settings);
        return Frame();
    }
};

// ------------------------------------------------------------------ blob shadows

// A grey floor at y = 0 seen from 10 units straight above.
class BlobShadowTest : public PipelineTest {
protected:
    static constexpr Color32 kFloor{180, 180, 180, 255};

    BlobShadowTest() {
        camera.transform().SetPosition({0, 10, 0});
        camera.transform().SetRotation(engine::Quat::Euler(90, 0, 0));
        auto& floor = scene.CreateObject("floor");
        floor.AddComponent<engine::MeshFilter>(Flat(20, 20));
        floor.AddComponent<engine::MeshRenderer>(Unlit(testing_support::Solid(kFloor)));
    }

    // A horizontal rectangle of `x` by `z` round the origin, facing up.
    static engine::MeshPtr Flat(float x, float z) {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->vertices = {{-x / 2, 0, -z / 2}, {x / 2, 0, -z / 2}, {x / 2, 0, z / 2}, {-x / 2, 0, z / 2}};
        mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        mesh->triangles = {0, 2, 1, 0, 3, 2};
        return mesh;
    }

    // The top and four sides of a box of `size` standing on the origin.
    static engine::MeshPtr Box(Vec3 size) {
        auto mesh = std::make_shared<engine::Mesh>();
        const float x = size.x / 2, y = size.y, z = size.z / 2;
        mesh->vertices = {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z},
                          {-x, y, -z}, {x, y, -z}, {x, y, z}, {-x, y, z}};
        mesh->uv = std::vector<engine::Vec2>(8);
        mesh->triangles = {4, 6, 5, 4, 7, 6, 0, 1, 5, 0, 5, 4, 1, 2, 6,
                           1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};
        return mesh;
    }

    // An object with a flat `x` by `z` mesh at `height` over the floor, casting a blob shadow,
    // drawn fully clear so the floor under it shows.
    engine::GameObject& Caster(float height, float x = 2, float z = 2) {
        return CasterOf(Flat(x, z), height, {1, 1, 1, 0});
    }

    engine::GameObject& CasterOf(engine::MeshPtr mesh, float height, engine::Color tint) {
        auto& obj = scene.CreateObject("caster");
        obj.transform().SetPosition({0, height, 0});
        obj.AddComponent<engine::MeshFilter>(std::move(mesh));
        auto material = Unlit(testing_support::Solid({200, 40, 60, 255}));
        material->SetMainColor(tint);
        obj.AddComponent<engine::MeshRenderer>(material);
        obj.AddComponent<engine::BlobShadow>();
        return obj;
    }

    // Brightness of the floor at a world point, as a share of the bare floor's.
    double Light(const engine::Screenshot& image, Vec3 world) const {
        return static_cast<double>(Brightness(PixelAt(image, world))) / Brightness(kFloor);
    }
};

class BlobShadowByQuality : public BlobShadowTest,
                            public ::testing::WithParamInterface<std::tuple<const char*, bool>> {};

TEST_P(BlobShadowByQuality, DarkensTheFloorUnderTheObjectOnlyWithBlobShadows) {
    const auto [name, shadows] = GetParam();
    Caster(0.5f);
    const RenderPipelineSettings settings = name == std::string("Low")      ? RenderPipelineSettings::Low()
                                            : name == std::string("Medium") ? RenderPipelineSettings::Medium()
                                            : name == std::string("High")
                                                ? RenderPipelineSettings::High()
                                                : RenderPipelineSettings::HighNoGrading();
    const engine::Screenshot image = FrameWith(settings);
    // Against the floor beside it in the same picture, which the grading changes alike.
    const double under = Light(image, {}), beside = Light(image, {3, 0, 0});
    if (shadows) {
        EXPECT_LT(under, beside * 0.6) << name;
        EXPECT_EQ(renderer.blobShadowsDrawn(), 1);
    } else {
        EXPECT_NEAR(under, beside, 0.02) << name;
        EXPECT_EQ(renderer.blobShadowsDrawn(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Qualities, BlobShadowByQuality,
                         ::testing::Values(std::tuple{"Low", false}, std::tuple{"Medium", true},
                                           std::tuple{"High", true}, std::tuple{"HighNoGrading", true}),
                         [](const auto& info) { return std::get<0>(info.param); });

TEST_F(BlobShadowTest, IsSoftFromTheMiddleToNothingPastTheRim) {
    auto& caster = Caster(0.5f);
    const engine::BlobShadow& shadow = *caster.GetComponent<engine::BlobShadow>();
    const float rim = shadow.Shape()->radii.x;
    const engine::Screenshot image = FrameWith(RenderPipelineSettings::Medium());
    // Under the middle, the full darkness for the height, once: 0.5 of the reach is gone.
    EXPECT_NEAR(Light(image, {}), 1 - shadow.opacity * (1 - 0.5f / shadow.reach), 0.03);
    double previous = 0;
    for (float share : {0.f, 0.55f, 0.75f, 0.85f}) {
        const double light = Light(image, {share * rim, 0, 0});
        EXPECT_GT(light, previous + 0.03) << share;  // lighter step by step: no hard edge
        EXPECT_LT(light, 0.97) << share;
        previous = light;
    }
    EXPECT_NEAR(Light(image, {1.1f * rim, 0, 0}), 1, 0.02);
    EXPECT_NEAR(Light(image, {0, 0, 1.1f * rim}), 1, 0.02);
}

TEST_F(BlobShadowTest, TurnsWithTheObjectsHeading) {
    auto& caster = Caster(0.3f, 4, 1);  // long along its own x
    const Vec3 alongX{1.6f, 0, 0}, alongZ{0, 0, 1.6f};
    const engine::Screenshot straight = FrameWith(RenderPipelineSettings::Medium());
    caster.transform().SetRotation(engine::Quat::Euler(0, 90, 0));
    const engine::Screenshot turned = Frame();
    EXPECT_LT(Light(straight, alongX), 0.9);
    EXPECT_NEAR(Light(straight, alongZ), 1, 0.02);
    EXPECT_NEAR(Light(turned, alongX), 1, 0.02);
    EXPECT_LT(Light(turned, alongZ), 0.9);
}

TEST_F(BlobShadowTest, FadesAsTheObjectRisesAndIsGoneBeyondItsReach) {
    auto& caster = Caster(0.2f);
    const float reach = caster.GetComponent<engine::BlobShadow>()->reach;
    RenderPipeline::Use(RenderPipelineSettings::Medium());
    double previous = 0;
    for (float height : {0.2f, 1.2f, 2.2f}) {
        caster.transform().SetPosition({0, height, 0});
        const double light = Light(Frame(), {});
        EXPECT_GT(light, previous + 0.1) << height;
        previous = light;
    }
    caster.transform().SetPosition({0, reach + 0.2f, 0});
    EXPECT_NEAR(Light(Frame(), {}), 1, 0.02);
}

// The boxes stop under the lowest surface in the scene: a shelf just under the caster
// elsewhere must not cut them short over the floor, which the camera sees from aside, through
// the space under the box a shelf-high floor would leave.
TEST_F(BlobShadowTest, ReachesTheLowestSurfaceWhereverTheOthersLie) {
    camera.transform().SetPosition({0, 10, -10});
    camera.transform().SetRotation(engine::Quat::Euler(45, 0, 0));
    auto& shelf = scene.CreateObject("shelf");
    shelf.transform().SetPosition({6, 1.9f, 6});
    shelf.AddComponent<engine::MeshFilter>(Flat(1, 1));
    shelf.AddComponent<engine::MeshRenderer>(Unlit(testing_support::Solid(kFloor)));
    auto& caster = Caster(2.0f);
    const engine::BlobShadow& shadow = *caster.GetComponent<engine::BlobShadow>();
    const engine::Screenshot image = FrameWith(RenderPipelineSettings::Medium());
    EXPECT_NEAR(Light(image, {}), 1 - shadow.opacity * (1 - 2.0f / shadow.reach), 0.03);
}

TEST_F(BlobShadowTest, FallsOnTheGroundNotOnTheObjectCastingIt) {
    CasterOf(Box({2, 1, 2}), 0.2f, {1, 1, 1, 1});
    const engine::Screenshot plain = FrameWith(RenderPipelineSettings::Low());
    const engine::Screenshot shadowed = FrameWith(RenderPipelineSettings::Medium());
    for (Vec3 top : {Vec3{0, 1.2f, 0}, Vec3{0.8f, 1.2f, 0.8f}})
        EXPECT_TRUE(testing_support::Near(PixelAt(shadowed, top), PixelAt(plain, top)));
    // Round the object's foot (its top's edge hides the floor up to 1.14) the floor is darker.
    EXPECT_LT(Light(shadowed, {1.25f, 0, 0}), Light(plain, {1.25f, 0, 0}) - 0.08);
}

TEST_F(BlobShadowTest, ObjectsWithoutAMeshOrWithTheShadowOffCastNone) {
    scene.CreateObject("empty").AddComponent<engine::BlobShadow>();
    Caster(0.5f).GetComponent<engine::BlobShadow>()->SetEnabled(false);
    const engine::Screenshot image = FrameWith(RenderPipelineSettings::Medium());
    EXPECT_EQ(renderer.blobShadowsDrawn(), 0);
    EXPECT_NEAR(Light(image, {}), 1, 0.02);
}

// ------------------------------------------------------------------ colour grading

// Patches of known colours facing the fixture's camera.
class ColorGradingTest : public PipelineTest {
protected:
    static constexpr Color32 kRed{200, 60, 70, 255}, kDark{60, 60, 60, 255}, kLight{190, 190, 190, 255},
        kGrey{128, 128, 128, 255};
    static constexpr Vec3 kRedAt{-1.5f, 1.5f, 0}, kDarkAt{1.5f, 1.5f, 0}, kLightAt{-1.5f, -1.5f, 0},
        kGreyAt{1.5f, -1.5f, 0};

    ColorGradingTest() {
        camera.backgroundColor = engine::Color::From32(kGrey);
        for (auto [color, at] :
             {std::pair{kRed, kRedAt}, {kDark, kDarkAt}, {kLight, kLightAt}, {kGrey, kGreyAt}})
            AddQuad(Unlit(testing_support::Solid(color)), at);
    }
};

TEST_F(ColorGradingTest, MediumLeavesThePictureAsLowDrawsIt) {
    const engine::Screenshot low = FrameWith(RenderPipelineSettings::Low());
    const engine::Screenshot medium = FrameWith(RenderPipelineSettings::Medium());
    for (int y = 0; y < low.height; y += 37)
        for (int x = 0; x < low.width; x += 37)
            ASSERT_TRUE(testing_support::Near(medium.At(x, y), low.At(x, y), 1)) << x << "," << y;
}

TEST_F(ColorGradingTest, HighIsMoreVividContrastyWarmerAndDarkerInTheCorners) {
    const engine::Screenshot medium = FrameWith(RenderPipelineSettings::Medium());
    const engine::Screenshot high = FrameWith(RenderPipelineSettings::High());
    EXPECT_GT(Chroma(PixelAt(high, kRedAt)), Chroma(PixelAt(medium, kRedAt)) + 15);
    EXPECT_LT(Brightness(PixelAt(high, kDarkAt)), Brightness(PixelAt(medium, kDarkAt)) - 15);
    EXPECT_GT(Brightness(PixelAt(high, kLightAt)), Brightness(PixelAt(medium, kLightAt)) + 15);
    const Color32 grey = PixelAt(high, kGreyAt);
    EXPECT_GT(grey.r, grey.b + 5);
    // The background is the same grey everywhere before grading.
    const Color32 middle = high.At(375, 667), corner = high.At(5, 5);
    EXPECT_TRUE(testing_support::Near(medium.At(5, 5), medium.At(375, 667), 1));
    EXPECT_LT(Brightness(corner), Brightness(middle) * 0.85);
}

TEST_F(ColorGradingTest, NeutralGradingKeepsThePicture) {
    RenderPipelineSettings neutral = RenderPipelineSettings::Low();
    neutral.colorGrading = true;
    const engine::Screenshot graded = FrameWith(neutral);
    const engine::Screenshot plain = FrameWith(RenderPipelineSettings::Low());
    for (int y = 0; y < plain.height; y += 37)
        for (int x = 0; x < plain.width; x += 37)
            ASSERT_TRUE(testing_support::Near(graded.At(x, y), plain.At(x, y), 1)) << x << "," << y;
}

TEST_F(ColorGradingTest, TheInterfaceIsDrawnOverTheGradingUngraded) {
    RenderPipeline::Use(RenderPipelineSettings::High());
    // A grey panel over the top left corner, where the grading darkens the picture most.
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& panel = canvas.CreateChild("Panel");
    panel.AddComponent<engine::RectTransform>().Place({0, 0}, {0, 0}, {0, 0}, {200, 200});
    panel.AddComponent<engine::Image>().color = {0.5f, 0.5f, 0.5f, 1};
    const engine::Screenshot shot = Frame();  // bottom row first
    EXPECT_TRUE(testing_support::RegionNear(shot, 30, shot.height - 30, {128, 128, 128, 255}, 2));
}

// ------------------------------------------------------------------ shader level

TEST(GraphicsShaderLevel, OffscreenContextIsAboveFortyFourAndHeadlessIsNot) {
    {
        engine::SdlPlatform platform{testing_support::Offscreen()};
        EXPECT_GT(engine::Application::GraphicsShaderLevel(), 44);
        EXPECT_EQ(engine::Application::GraphicsShaderLevel(), platform.window()->shaderLevel());
    }
    engine::HeadlessPlatform headless;
    EXPECT_LE(engine::Application::GraphicsShaderLevel(), 44);
}

TEST(GraphicsShaderLevel, FollowsTheContextVersion) {
    const struct {
        int version;
        bool desktop;
        int level;
    } cases[] = {{45, true, 45},  {46, true, 46},  {33, true, 33},
                 {30, false, 33}, {31, false, 43}, {32, false, 45}};
    for (const auto& c : cases)
        EXPECT_EQ(engine::ShaderLevelOf(c.version, c.desktop), c.level)
            << c.version << (c.desktop ? " GL" : " ES");
}

}  // namespace
