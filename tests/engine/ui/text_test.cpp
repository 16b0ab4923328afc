// Rich-text parsing, line layout over a glyph source, and the quads a Text gives.
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/utf8.h"
#include "ui_fixture.h"

using engine::Rect;
using engine::TextRun;
using Runs = std::vector<TextRun>;

namespace {

TextRun T(std::string s) {
    return {std::move(s), -1};
}
TextRun S(int index) {
    return {{}, index};
}

struct ParseCase {
    const char* text;
    Runs runs;
};

class ParseRichText : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseRichText, SplitsTextAndSprites) {
    EXPECT_EQ(engine::ParseRichText(GetParam().text), GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(
    RichText, ParseRichText,
    ::testing::Values(
        ParseCase{"", {}}, ParseCase{"Next Stage", {T("Next Stage")}},
        ParseCase{"<sprite=0> 1,250", {S(0), T(" 1,250")}},
        ParseCase{"x<sprite=12>y<sprite=3>", {T("x"), S(12), T("y"), S(3)}},
        ParseCase{"<sprite=1><sprite=01>", {S(1), S(1)}}, ParseCase{"<<sprite=2>>", {T("<"), S(2), T(">")}},
        // Malformed tags stay as they are written.
        ParseCase{"a<sprite=>b", {T("a<sprite=>b")}}, ParseCase{"<sprite=x>", {T("<sprite=x>")}},
        ParseCase{"<sprite=3", {T("<sprite=3")}}, ParseCase{"<sprite= 3>", {T("<sprite= 3>")}},
        ParseCase{"<sprite=-1>", {T("<sprite=-1>")}}, ParseCase{"<Sprite=1>", {T("<Sprite=1>")}},
        ParseCase{"<sprite=1234567>", {T("<sprite=1234567>")}}, ParseCase{"<b>bold</b>", {T("<b>bold</b>")}},
        ParseCase{"<sprite", {T("<sprite")}}));

TEST(Utf8, MalformedBytesDecodeAsReplacementsAndPopRemovesWholeCharacters) {
    EXPECT_EQ(engine::DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::u32string{U'a', 0xE9, 0x20AC, 0x1F600}));
    EXPECT_EQ(engine::DecodeUtf8("\xC3"), std::u32string{0xFFFD});
    EXPECT_EQ(engine::DecodeUtf8("\xC0\xAF"), std::u32string{0xFFFD});  // overlong
    EXPECT_EQ(engine::DecodeUtf8("\x80x"), (std::u32string{0xFFFD, U'x'}));
    EXPECT_EQ(engine::Utf8Length("h\xC3\xA9\xF0\x9F\x98\x80"), 3u);
    std::string s = "a\xF0\x9F\x98\x80";
    engine::PopUtf8(s);
    EXPECT_EQ(s, "a");
    std::string out;
    engine::AppendUtf8(out, 0x20AC);
    EXPECT_EQ(out, "\xE2\x82\xAC");
}

// Layout at 10 px with the fake glyphs: advance 5, bitmap 4 x 6 at 1 right of the pen and 4
// below the line's top, lines 12 apart.
class TextLayoutTest : public ::testing::Test {
public:
    engine::TextLayout Lay(std::string_view text, engine::TextStyle style, engine::Vec2 box = {100, 50}) {
        runs = engine::ParseRichText(text);
        return engine::LayoutText(runs, style, box, glyphs, sheet);
    }
    static std::vector<float> Xs(const engine::TextLayout& l) {
        std::vector<float> xs;
        for (const auto& i : l.items) xs.push_back(i.rect.x);
        return xs;
    }
    static std::vector<float> Ys(const engine::TextLayout& l) {
        std::vector<float> ys;
        for (const auto& i : l.items) ys.push_back(i.rect.y);
        return ys;
    }
    ui_test::FakeGlyphs glyphs;
    std::vector<engine::SpritePtr> sheet{engine::Sprite::Create(std::make_shared<engine::Texture>(20, 10))};
    Runs runs;
    engine::TextStyle style{.pixelSize = 10};
};

TEST_F(TextLayoutTest, SpritesSitInLineAsTallAsTheLine) {
    auto l = Lay("ab<sprite=0>c", style);
    ASSERT_EQ(l.items.size(), 4u);
    EXPECT_EQ(Xs(l), (std::vector<float>{1, 6, 10, 35}));
    EXPECT_EQ(l.items[0].rect, (Rect{1, 4, 4, 6}));
    EXPECT_EQ(l.items[2].rect, (Rect{10, 0, 24, 12}));  // a 2:1 sprite on a 12 px line
    EXPECT_EQ(l.items[2].sprite, 0);
    EXPECT_EQ(l.items[0].sprite, -1);
    EXPECT_EQ(l.items[0].uv.x, 0.097f);  // the glyph's own place in the atlas ('a' = 97)
    EXPECT_EQ(l.width, 39);
    EXPECT_EQ(l.lineCount, 1);
}

TEST_F(TextLayoutTest, AnIndexTheSheetLacksKeepsASquarePlace) {
    auto l = Lay("<sprite=5>a", style);
    EXPECT_EQ(l.items[0].rect, (Rect{0, 0, 12, 12}));
    EXPECT_EQ(Xs(l)[1], 13);
}

TEST_F(TextLayoutTest, WrapBreaksBetweenWordsAndAlignsEachLine) {
    style.wrap = true;
    auto l = Lay("aaa bbb ccc", style, {40, 50});  // "aaa bbb" is 35 wide
    EXPECT_EQ(l.lineCount, 2);
    EXPECT_EQ(Ys(l), (std::vector<float>{4, 4, 4, 4, 4, 4, 16, 16, 16}));
    EXPECT_EQ(Xs(l)[6], 1);  // the space before "ccc" is dropped with the break

    style.alignment = engine::HorizontalAlignment::Center;
    style.verticalAlignment = engine::VerticalAlignment::Bottom;
    l = Lay("aaa bbb ccc", style, {40, 50});
    EXPECT_EQ(Xs(l)[0], 1 + 2.5f);   // 35 of 40
    EXPECT_EQ(Xs(l)[6], 1 + 12.5f);  // 15 of 40
    EXPECT_EQ(Ys(l)[0], 4 + 26);     // two lines, 24 of 50
}

TEST_F(TextLayoutTest, RightAndMiddleAlignmentIgnoreTrailingBlanks) {
    style.alignment = engine::HorizontalAlignment::Right;
    style.verticalAlignment = engine::VerticalAlignment::Middle;
    auto l = Lay("ab  ", style);
    EXPECT_EQ(Xs(l), (std::vector<float>{91, 96}));
    EXPECT_EQ(Ys(l)[0], 4 + 19);
}

TEST_F(TextLayoutTest, WithoutWrapOnlyNewlinesBreak) {
    auto l = Lay("aaaa bbbb cccc\nd", style, {20, 50});
    EXPECT_EQ(l.lineCount, 2);
    EXPECT_EQ(l.width, 70);
    EXPECT_EQ(Ys(l).back(), 16);
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxKeepsALineOfItsOwn) {
    style.wrap = true;
    auto l = Lay("aaaaaaaaaa b aaaaaaaaaa", style, {20, 50});
    EXPECT_EQ(l.lineCount, 3);
    EXPECT_EQ(l.width, 50);
    EXPECT_EQ(Ys(l).front(), 4);  // no empty line before it
    EXPECT_EQ(Ys(l)[10], 16);
}

TEST_F(TextLayoutTest, NothingToLayOut) {
    EXPECT_EQ(Lay("", style).lineCount, 0);
    EXPECT_TRUE(Lay("   ", style).items.empty());
    style.pixelSize = 0;
    EXPECT_TRUE(Lay("abc", style).items.empty());
}

// A label of size 20 at (100, 200) 400 x 100 on a canvas, whose sprite 0 is `coin`.
engine::Text& LabelWithCoin(ui_test::UiScene& s, const engine::SpritePtr& coin, const std::string& text) {
    engine::Text::SetDefaultSpriteSheet({coin});
    auto& label = s.Child(s.MakeCanvas("Canvas"), "Label", {100, 200, 400, 100});
    auto& t = label.AddComponent<engine::Text>(text);
    t.fontSize = 20;
    return t;
}

// A Text on a half-size screen: glyphs are asked for at their screen size and placed in
// screen pixels (origin bottom left); its sprites come from the default sheet.
TEST(TextQuads, PlacedOnTheScreenAtTheirScreenSize) {
    ui_test::UiScene s;
    engine::Application::SetScreenSize(375, 667);  // the scene's engine's screen
    auto coin = engine::Sprite::Create(std::make_shared<engine::Texture>(10, 10));
    auto& text = LabelWithCoin(s, coin, "<sprite=0>a");
    auto& label = text.gameObject();
    text.color = {1, 0, 0, 0.5f};
    label.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    label.transform().SetLocalScale({2, 2, 1});  // around the centre: (-100, 150) 800 x 200

    std::vector<engine::UiQuad> quads;
    engine::BuildUiDrawList(s.engine, s.glyphs, quads);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(s.glyphs.requestedSizes.back(), 20);  // 20 reference px x 2 (scale) x 0.5 (screen)
    const float top = (1334 - 150) * 0.5f;          // the box's top on the screen
    EXPECT_EQ(quads[0].texture, coin->texture);
    EXPECT_EQ(quads[0].screen, (Rect{-50, top - 24, 24, 24}));
    EXPECT_EQ(quads[0].color, (engine::Color{1, 1, 1, 0.5f}));  // own colours, the text's alpha
    EXPECT_EQ(quads[1].texture, s.glyphs.atlas);
    EXPECT_EQ(quads[1].screen, (Rect{-50 + 24 + 2, top - 8 - 12, 8, 12}));  // 8 = ascent 20 - bearing 12
    EXPECT_EQ(quads[1].color, text.color);
}

// An outline: eight copies of each letter in the edge colour round it, all before any face,
// none for sprites; the edge fades with the text.
TEST(TextQuads, AnOutlineRingsEachLetterBeforeTheFacesAndLeavesSpritesAlone) {
    ui_test::UiScene s;
    auto coin = engine::Sprite::Create(std::make_shared<engine::Texture>(10, 10));
    auto& text = LabelWithCoin(s, coin, "<sprite=0>ab");
    text.color = {1, 0.8f, 0.2f, 0.5f};
    text.outlineColor = {0.2f, 0.1f, 0, 1};
    text.outlineWidth = 3;

    std::vector<engine::UiQuad> quads;
    engine::BuildUiDrawList(s.engine, s.glyphs, quads);
    ASSERT_EQ(quads.size(), 2u * 8 + 3);
    const engine::Color edge{0.2f, 0.1f, 0, 0.5f};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(quads[i].color, edge) << i;
    EXPECT_EQ(quads[16].texture, coin->texture);
    EXPECT_EQ(quads[17].color, text.color);
    EXPECT_EQ(quads[18].color, text.color);
    // Round the first letter, 3 pixels out each way.
    float left = 1e9f, right = -1e9f, low = 1e9f, high = -1e9f;
    for (int i = 0; i < 8; ++i) {
        left = std::min(left, quads[i].screen.x);
        right = std::max(right, quads[i].screen.x);
        low = std::min(low, quads[i].screen.y);
        high = std::max(high, quads[i].screen.y);
    }
    EXPECT_EQ(left, quads[17].screen.x - 3);
    EXPECT_EQ(right, quads[17].screen.x + 3);
    EXPECT_EQ(low, quads[17].screen.y - 3);
    EXPECT_EQ(high, quads[17].screen.y + 3);

    text.outlineWidth = 0;
    quads.clear();
    engine::BuildUiDrawList(s.engine, s.glyphs, quads);
    EXPECT_EQ(quads.size(), 3u) << "no width, no edge";
}

}  // namespace
