// The interface toolkit drawn by the window renderer: placement through the reference scale,
// text and inline sprites, hidden objects, draw calls and glyph uploads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/sdl/gl_render_target.h"
#include "engine/platform/sdl/gl_renderer.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/sdl/ui_layer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/reference_space.h"
#include "engine/ui/text.h"
#include "tests/engine/platform/render_fixture.h"

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using testing_support::Near;
using testing_support::RegionNear;

namespace {

constexpr Color32 kBlack{0, 0, 0, 255};  // no camera: the screen is cleared black

// A pixel box on the screen, origin bottom left, inclusive.
struct Box {
    // Starts inside out: the low sides lie beyond any screen and the high sides at -1, so the
    // first Add sets all four. Adding (5, 7) to a new box makes it left 5, right 5, bottom 7, top
    // 7.
    int left = 1 << 20, bottom = 1 << 20, right = -1, top = -1;
    bool empty() const { return right < 0; }
    void Add(int x, int y) {
        left = std::min(left, x), right = std::max(right, x);
        bottom = std::min(bottom, y), top = std::max(top, y);
    }
    // The 1 is there because both ends are inclusive: columns 10 to 13 cover four pixels, and
    // their centre is (10 + 13 + 1) / 2 = 12.
    float centreX() const { return (left + right + 1) / 2.f; }
    float centreY() const { return (bottom + top + 1) / 2.f; }
};

// Holds an engine with the window renderer and one canvas. Tests add elements in reference pixels,
// counted from the top left, take a Shot, and look at screen pixels, counted from the bottom left;
// Px and ScreenBox convert between the two.
class UiDrawTest : public ::testing::Test {
protected:
    // A window `scale` times the reference size, so interface pixels are scaled by it.
    explicit UiDrawTest(float scale = 1) : platform(Settings(scale)) {}

    // Static because the constructor calls it to build platform, before any member exists.
    static engine::SdlWindowSettings Settings(float scale) {
        engine::SdlWindowSettings s = testing_support::Offscreen();
        s.referenceWidth = static_cast<int>(engine::kReferenceWidth * scale);
        s.referenceHeight = static_cast<int>(engine::kReferenceHeight * scale);
        return s;
    }

    // The order of these members matters: the renderer is given the engine and the platform, and
    // MakeCanvas uses the scene, so each must be built after what it needs.
    engine::SdlPlatform platform;
    engine::Engine engine;
    engine::GlRenderer& renderer = engine.AddSystem<engine::GlRenderer>(engine, platform);
    engine::Scene& scene = engine.CreateScene("ui");
    GameObject& canvas = MakeCanvas();

    GameObject& MakeCanvas() {
        GameObject& o = scene.CreateObject("Canvas");
        o.AddComponent<engine::Canvas>();
        return o;
    }
    // A child at `r` (reference pixels, top left) in its parent.
    static GameObject& Element(GameObject& parent, std::string name, Rect r) {
        GameObject& o = parent.CreateChild(std::move(name));
        o.AddComponent<engine::RectTransform>().Place({0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
        return o;
    }
    static engine::Image& AddImage(GameObject& parent, Rect r, Color color) {
        auto& image = Element(parent, "Image", r).AddComponent<engine::Image>();
        image.color = color;
        return image;
    }
    // The size of 48 is what the line height and the smallest text widths in the tests are
    // measured against. The reference returned lets a test change the text between shots.
    static engine::Text& AddText(GameObject& parent, Rect r, std::string text, Color color) {
        auto& t = Element(parent, "Text", r).AddComponent<engine::Text>(std::move(text));
        t.fontSize = 48;
        t.color = color;
        return t;
    }

    // Runs one frame and then reads the picture, so the renderer's draw-call count read afterwards
    // is that of the frame just shot. Changes to the tree show from the next call.
    engine::Screenshot Shot() {
        engine::RunFrameLoop(engine, platform, 1);
        return renderer.Capture();
    }
    // The screen pixel of a reference point.
    static std::pair<int, int> Px(Vec2 reference) {
        Vec2 s = engine::ReferenceToScreen(reference);
        return {static_cast<int>(s.x), static_cast<int>(s.y)};
    }
    static Color32 At(const engine::Screenshot& image, Vec2 reference) {
        auto [x, y] = Px(reference);
        return image.At(x, y);
    }
    static ::testing::AssertionResult RegionAt(const engine::Screenshot& image, Vec2 reference,
                                               Color32 want) {
        auto [x, y] = Px(reference);
        return RegionNear(image, x, y, want, 3, 2);
    }
    // The box of pixels that pass `ink`.
    template <typename F>
    static Box InkBox(const engine::Screenshot& image, F ink) {
        // Looks at the whole picture, so one stray pixel that passes `ink` stretches the box. A
        // test has to give the element it measures a colour that nothing else on the screen has.
        Box box;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (ink(image.At(x, y))) box.Add(x, y);
        return box;
    }
    // The screen box of a reference rect: left, bottom, right, top (exclusive ends).
    static Box ScreenBox(Rect r) {
        // Unlike a box filled by Add, right and top here lie one past the last pixel. Callers
        // therefore compare with r.right - 1, and take the middle as (left + right) / 2 rather
        // than from centreX.
        Rect s = engine::ReferenceRectToScreen(r);
        return {static_cast<int>(s.xMin()), static_cast<int>(s.yMin()), static_cast<int>(s.xMax()),
                static_cast<int>(s.yMax())};
    }
};

// The limits of 128 let in the smoothed edges of glyphs once they are bright enough, and the one
// on blue keeps out white and the blue panel.
bool Yellow(Color32 c) {
    return c.r > 128 && c.g > 128 && c.b < 100;
}
// Stricter than Yellow and Red, as it looks for the solid pixels of a sprite, whose box is then
// compared to within a pixel.
bool Green(Color32 c) {
    return c.g > 200 && c.r < 60 && c.b < 60;
}
bool Red(Color32 c) {
    return c.r > 128 && c.g < 60 && c.b < 60;
}
// Also strict, so a panel pixel partly covered by a glyph's edge does not count as bare panel.
bool Blue(Color32 c) {
    return c.b > 200 && c.r < 60 && c.g < 60;
}

// Hands the scale to the base, which sizes the window while it is being built. GetParam can be
// read that early because it is static and gtest sets the parameter before it creates the fixture.
class UiPlacementTest : public UiDrawTest, public ::testing::WithParamInterface<float> {
protected:
    UiPlacementTest() : UiDrawTest(GetParam()) {}
};

TEST_P(UiPlacementTest, ImagesAndFilledImagesDrawWhereTheirRectsSay) {
    // Every point below is in reference pixels and so the same at each scale; this makes sure that
    // the window really has the scale under test.
    ASSERT_FLOAT_EQ(engine::ReferenceScale(), GetParam());
    AddImage(canvas, {100, 200, 300, 100}, {1, 0, 0, 1});
    auto& bar = AddImage(canvas, {100, 400, 400, 100}, {0, 0, 1, 1});
    // Half of the 400 width is filled from the left, so the blue ends at 100 + 200 = 300: 290 is
    // inside and 310 past it.
    bar.filled = true;
    bar.fillAmount = 0.5f;
    // Spans x from -50 to 100, so 5 and 90 are on the part that shows and 110 is beyond it.
    AddImage(canvas, {-50, 600, 150, 50}, {0, 1, 0, 1});  // partly off the screen
    engine::Screenshot image = Shot();

    EXPECT_TRUE(RegionAt(image, {250, 250}, {255, 0, 0, 255}));
    EXPECT_TRUE(RegionAt(image, {110, 210}, {255, 0, 0, 255}));
    EXPECT_TRUE(RegionAt(image, {390, 290}, {255, 0, 0, 255}));
    // Ten pixels out from each side of the red image, which covers 100 to 400 across and 200 to
    // 300 down.
    for (Vec2 outside : {Vec2{90, 250}, Vec2{410, 250}, Vec2{250, 190}, Vec2{250, 310}})
        EXPECT_TRUE(RegionAt(image, outside, kBlack)) << outside.x << "," << outside.y;

    EXPECT_TRUE(RegionAt(image, {200, 450}, {0, 0, 255, 255}));
    EXPECT_TRUE(RegionAt(image, {290, 450}, {0, 0, 255, 255}));
    EXPECT_TRUE(RegionAt(image, {310, 450}, kBlack)) << "past the fill";
    EXPECT_TRUE(RegionAt(image, {450, 450}, kBlack));

    EXPECT_TRUE(RegionAt(image, {5, 625}, {0, 255, 0, 255}));
    EXPECT_TRUE(RegionAt(image, {90, 625}, {0, 255, 0, 255}));
    EXPECT_TRUE(RegionAt(image, {110, 625}, kBlack));
}

INSTANTIATE_TEST_SUITE_P(Scales, UiPlacementTest, ::testing::Values(1.f, 0.5f));

TEST_F(UiDrawTest, TextDrawsItsGlyphsInsideItsRectAsItIsAligned) {
    using H = engine::HorizontalAlignment;
    using V = engine::VerticalAlignment;
    // Much larger than the word, so that each alignment puts the ink in a clearly different place.
    const Rect rect{100, 600, 500, 160};
    const Box r = ScreenBox(rect);
    struct Case {
        H h;
        V v;
    };
    engine::Text& text = AddText(canvas, rect, "Hello", {1, 1, 0, 1});
    // Three pairs cover each horizontal and each vertical alignment once, without all nine
    // combinations. The same text is realigned between shots, so a layout kept from the previous
    // case would fail.
    for (Case c : {Case{H::Left, V::Top}, Case{H::Center, V::Middle}, Case{H::Right, V::Bottom}}) {
        SCOPED_TRACE(static_cast<int>(c.h));
        text.alignment = c.h;
        text.verticalAlignment = c.v;
        Box ink = InkBox(Shot(), Yellow);
        ASSERT_FALSE(ink.empty());
        // The ink's ends are inclusive and the rect's right and top exclusive, hence GE on the low
        // sides and LT on the high ones.
        EXPECT_GE(ink.left, r.left);
        EXPECT_LT(ink.right, r.right);
        EXPECT_GE(ink.bottom, r.bottom);
        EXPECT_LT(ink.top, r.top);
        EXPECT_GT(ink.right - ink.left, 80) << "five letters at 48 px";
        EXPECT_GT(ink.top - ink.bottom, 25);
        switch (c.h) {
            case H::Left:
                EXPECT_LE(ink.left - r.left, 8);
                break;
            case H::Center:
                EXPECT_NEAR(ink.centreX(), (r.left + r.right) / 2.f, 4);
                break;
            case H::Right:
                EXPECT_LE(r.right - 1 - ink.right, 8);
                break;
        }
        // Top and bottom get more slack than the sides: a line is taller than its capitals, and
        // "Hello" has no letter that goes below the baseline.
        switch (c.v) {
            case V::Top:
                EXPECT_LE(r.top - 1 - ink.top, 20);
                break;
            case V::Middle:
                EXPECT_NEAR(ink.centreY(), (r.bottom + r.top) / 2.f, 8);
                break;
            case V::Bottom:
                EXPECT_LE(ink.bottom - r.bottom, 20);
                break;
        }
    }
}

TEST_F(UiDrawTest, AnInlineSpriteDrawsInItsOwnColourInLineWithTheText) {
    auto green = engine::Sprite::Create(testing_support::Solid({0, 255, 0, 255}, 8, 8));
    const Rect rect{100, 800, 500, 100};
    // The text is red so that a sprite wrongly tinted by it would show: green times red is black,
    // and the Green box would be empty. It also lets Red pick out the digits alone.
    engine::Text& text = AddText(canvas, rect, "<sprite=0>99", {1, 0, 0, 1});
    text.spriteSheet = {green};
    engine::Screenshot image = Shot();

    const Box r = ScreenBox(rect);
    const Box sprite = InkBox(image, Green), digits = InkBox(image, Red);
    ASSERT_FALSE(sprite.empty());
    ASSERT_FALSE(digits.empty());
    // The window has the reference size here, so a line height for size 48 can be compared with
    // screen pixels directly.
    const int line = static_cast<int>(renderer.ui().glyphs().LineHeight(48));
    EXPECT_NEAR(sprite.left, r.left, 1);
    EXPECT_NEAR(sprite.top, r.top - 1, 1);
    EXPECT_NEAR(sprite.top - sprite.bottom + 1, line, 1) << "as tall as the line";
    EXPECT_NEAR(sprite.right - sprite.left + 1, line, 1) << "square, as its picture";
    EXPECT_GT(digits.left, sprite.right) << "the text follows the sprite";
    EXPECT_GE(digits.bottom, sprite.bottom);
    EXPECT_LE(digits.top, sprite.top);
}

// A panel with a fill bar and a label with an inline sprite on it: each keeps its region's colour,
// and the label's glyphs blend over the panel, which shows between the letters.
TEST_F(UiDrawTest, APanelShowsItsFillBarAndLabelOverIt) {
    constexpr Color32 kBlue{0, 0, 255, 255}, kRed{255, 0, 0, 255};
    AddImage(canvas, {50, 100, 650, 300}, {0, 0, 1, 1});
    auto& bar = AddImage(canvas, {100, 150, 400, 60}, {1, 0, 0, 1});
    bar.filled = true;
    // A quarter of 400 is 100, so the red ends at x = 200; the checks at 190 and 210 lie either
    // side of it.
    bar.fillAmount = 0.25f;
    const Rect label{100, 250, 500, 120};
    AddText(canvas, label, "<sprite=0>42", {1, 1, 0, 1}).spriteSheet = {
        engine::Sprite::Create(testing_support::Solid({0, 255, 0, 255}, 8, 8))};
    engine::Screenshot image = Shot();

    EXPECT_TRUE(RegionAt(image, {70, 120}, kBlue));
    EXPECT_TRUE(RegionAt(image, {680, 380}, kBlue));
    EXPECT_TRUE(RegionAt(image, {30, 250}, kBlack)) << "outside the panel";
    EXPECT_TRUE(RegionAt(image, {110, 180}, kRed));
    EXPECT_TRUE(RegionAt(image, {190, 180}, kRed));
    EXPECT_TRUE(RegionAt(image, {210, 180}, kBlue)) << "past the fill, the panel";
    EXPECT_TRUE(RegionAt(image, {490, 180}, kBlue));

    const Box r = ScreenBox(label);
    // The label's rect lies wholly on the panel and below the bar, so a pixel in it should be
    // panel, sprite, glyph or a blend of these.
    Box sprite, text;
    int letters = 0, between = 0, dark = 0;
    for (int y = r.bottom; y < r.top; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const Color32 c = image.At(x, y);
            if (Green(c)) sprite.Add(x, y);
            if (Yellow(c)) text.Add(x, y), ++letters;
            // Panel, sprite and glyph each have a channel at full strength, so a pixel dark in all
            // three means that something overwrote the panel instead of blending with it.
            dark += c.r < 60 && c.g < 60 && c.b < 60;
        }
    ASSERT_FALSE(sprite.empty());
    ASSERT_FALSE(text.empty());
    EXPECT_NEAR(sprite.left, r.left, 1);
    EXPECT_GT(text.left, sprite.right) << "the digits follow the sprite";
    EXPECT_GT(text.right - text.left, 30) << "two digits at 48 px";
    // Counts bare panel inside the digits' own box; glyphs drawn as solid rectangles would leave
    // next to none.
    for (int y = text.bottom; y <= text.top; ++y)
        for (int x = text.left; x <= text.right; ++x) between += Blue(image.At(x, y));
    EXPECT_GT(letters, 150);
    EXPECT_GT(between, letters / 2) << "glyphs, not blocks: the panel shows between the strokes";
    EXPECT_EQ(dark, 0) << "the label blends over the panel";
}

TEST_F(UiDrawTest, HiddenObjectsAndDisabledGraphicsDrawNothing) {
    // Has no graphic of its own, so it adds nothing to the picture and serves just to hide its
    // children.
    GameObject& panel = Element(canvas, "Panel", {0, 0, 750, 1334});
    engine::Image& image = AddImage(panel, {100, 100, 200, 200}, {1, 1, 1, 1});
    engine::Text& text = AddText(panel, {100, 400, 400, 100}, "Hidden", {1, 1, 0, 1});
    struct Case {
        const char* name;
        std::function<void(bool)> show;
    };
    const Case cases[] = {
        {"inactive parent", [&](bool on) { panel.SetActive(on); }},
        {"inactive objects",
         [&](bool on) {
             image.gameObject().SetActive(on);
             text.gameObject().SetActive(on);
         }},
        {"disabled graphics",
         [&](bool on) {
             image.SetEnabled(on);
             text.SetEnabled(on);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show(true);
        engine::Screenshot shown = Shot();
        EXPECT_TRUE(RegionAt(shown, {200, 200}, {255, 255, 255, 255}));
        EXPECT_FALSE(InkBox(shown, Yellow).empty());
        c.show(false);
        engine::Screenshot hidden = Shot();
        // The test is turned round: ink is any pixel that is not near black, so an empty box means
        // a wholly black screen.
        EXPECT_TRUE(InkBox(hidden, [](Color32 p) { return !testing_support::Within(p, kBlack); }).empty());
        // A black screen alone would also pass if the graphics were drawn fully clear; the count
        // shows that they were skipped.
        EXPECT_EQ(renderer.uiDrawCalls(), 0);
        // The cases share one image and one text, so what this case hid must be back before the
        // next.
        c.show(true);
    }
}

TEST_F(UiDrawTest, PlainImagesAndTextsShareDrawCallsUntilAPictureComesBetween) {
    // A HUD-like tree: panels of rows, each row a plain background, a label and a value.
    for (int p = 0; p < 3; ++p) {
        // Panels start at 20, 440 and 860 and are 400 high, so they do not overlap. The last row
        // starts at 10 + 4 * 78 = 322 and ends at 392, inside its panel.
        GameObject& panel = Element(canvas, "Panel", {20, 20.f + p * 420, 710, 400});
        panel.AddComponent<engine::Image>().color = {0.2f, 0.2f, 0.3f, 0.8f};
        for (int row = 0; row < 5; ++row) {
            GameObject& r = Element(panel, "Row", {10, 10.f + row * 78, 690, 70});
            r.AddComponent<engine::Image>().color = {0.4f, 0.4f, 0.5f, 1};
            AddText(r, {10, 5, 300, 60}, "Row " + std::to_string(row), {1, 1, 1, 1});
            AddText(r, {400, 5, 280, 60}, std::to_string(p * 1000 + row * 17), {1, 1, 0, 1});
        }
    }
    Shot();
    EXPECT_EQ(renderer.uiDrawCalls(), 1);
    // Three panels and 15 rows make 18 backgrounds, and four visible characters in each "Row n"
    // label add 60, so 78 quads are due before the values are counted.
    EXPECT_GT(renderer.ui().quadsDrawn(), 60);

    // A picture in the middle splits the run; two in a row share theirs.
    GameObject& middle = *canvas.children()[1];
    auto picture = testing_support::Solid({0, 255, 0, 255});
    // Both sprites use one texture, so they can share a call. Added last to the second panel, they
    // come after its rows and before the third panel, which gives three calls: the run before, the
    // pictures, the run after.
    for (int i = 0; i < 2; ++i)
        AddImage(middle, {600, 10.f + i * 40, 30, 30}, {1, 1, 1, 1}).sprite = engine::Sprite::Create(picture);
    Shot();
    EXPECT_EQ(renderer.uiDrawCalls(), 3);
}

TEST_F(UiDrawTest, TheAtlasRasterisesAGlyphOnceAndSendsOnlyNewOnes) {
    engine::Text& text = AddText(canvas, {100, 100, 500, 100}, "Score 123", {1, 1, 1, 1});
    Shot();
    // A reference, so later reads see the current count, while `before` is a copy that keeps the
    // figures of the first frame.
    const engine::GlyphAtlas& atlas = renderer.ui().glyphs();
    const std::uint64_t rasterised = atlas.glyphsRasterised();
    const engine::TextureUploadStats before = renderer.textureStats();
    EXPECT_EQ(rasterised, 8u) << "S c o r e 1 2 3, each once";

    // First the same text again, then its characters in another order: neither needs a glyph the
    // atlas lacks, so no count may move.
    Shot();
    text.text = "Score 321";
    Shot();
    EXPECT_EQ(atlas.glyphsRasterised(), rasterised);
    EXPECT_EQ(renderer.textureStats().wholeUploads, before.wholeUploads);
    EXPECT_EQ(renderer.textureStats().partialUploads, before.partialUploads);
    EXPECT_EQ(renderer.textureStats().texelsUploaded, before.texelsUploaded);

    // A new glyph goes up as the rectangle it took, not the whole atlas.
    text.text = "Score 4";
    Shot();
    EXPECT_EQ(atlas.glyphsRasterised(), rasterised + 1);
    EXPECT_EQ(renderer.textureStats().wholeUploads, before.wholeUploads);
    EXPECT_EQ(renderer.textureStats().partialUploads, before.partialUploads + 1);
    // Of "Score 4" just the 4 is new, and at size 48 it should take less than a 48 by 48 square,
    // 2304 texels.
    EXPECT_LT(renderer.textureStats().texelsUploaded - before.texelsUploaded, 48u * 48u);
}

// The layer on its own, into a target of our own: a text that outgrows a small atlas in its
// first frame draws as it does from a roomy one.
TEST_F(UiDrawTest, TextThatOutgrowsTheAtlasMidFrameStillDrawsRight) {
    AddText(canvas, {20, 20, 710, 400}, "The quick brown fox jumps over the lazy dog 0123456789",
            {1, 1, 1, 1})
        .wrap = true;
    // The scene is not changed after this frame, so both layers below draw the same tree.
    engine::RunFrameLoop(engine, platform, 1);
    auto draw = [&](engine::UiLayer& layer) {
        // Textures and target are made anew for each call, so nothing uploaded for one layer can
        // help the other. The target has to be bound before the clear, which acts on whatever is
        // bound.
        engine::GlTextures textures;
        engine::GlRenderTarget target;
        target.Bind(platform.window()->viewport().Width(), platform.window()->viewport().Height());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        layer.Draw(engine, textures, target.width(), target.height());
        return target.Read();
    };
    engine::UiLayer roomy, small(engine::GlyphAtlas::kDefaultFont, 64, 1024);
    const engine::Screenshot want = draw(roomy), got = draw(small);
    // Without this the small atlas might have held every glyph, and equal pictures would prove
    // nothing about outgrowing it.
    ASSERT_GT(small.glyphs().generation(), 0u);
    int inked = 0, wrong = 0;
    for (std::size_t i = 0; i < want.pixels.size(); ++i) {
        inked += want.pixels[i].r > 128;
        wrong += !testing_support::Within(got.pixels[i], want.pixels[i], 8);
    }
    // Two blank pictures would match as well, so there must be bright text in the one compared
    // against.
    EXPECT_GT(inked, 1000);
    EXPECT_EQ(wrong, 0);
}

}  // namespace
