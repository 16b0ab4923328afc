/*
 * Turns the shop's JSON into checked items and tabs, and gives each item an icon drawn from
 * distance shapes. Items are read before tabs because a tab's default is looked up among them. The
 * readers take a raw node together with its JsonFields view, and the two must describe the same
 * entry or errors would name the wrong one. Icon painting is handed to the texture as a callback,
 * so loading a catalogue checks the data without itself drawing pixels.
 */
#include "content/shop_catalogue.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <stdexcept>

#include "content/content_dir.h"
#include "content/json_fields.h"
#include "content/json_file.h"
#include "content/pixel_ops.h"
#include "content/shapes.h"

namespace content {

namespace {

using nlohmann::json;
using Kinds = std::span<const std::string_view>;

// ---------------------------------------------------------------- reading

// JsonFields reads no strings; the raw node is read here and failures still name the entry.
std::string Text(const json& node, const JsonFields& fields, std::string_view key) {
    auto it = node.find(key);
    // Relies on Fail throwing: if it returned, the end iterator would be dereferenced below.
    if (it == node.end()) fields.Fail(key, "is missing");
    if (!it->is_string()) fields.Fail(key, "must be a string");
    return it->get<std::string>();
}

int KindIndex(const json& node, const JsonFields& fields, Kinds kinds) {
    const std::string kind = Text(node, fields, "kind");
    auto it = std::find(kinds.begin(), kinds.end(), kind);
    if (it == kinds.end()) fields.Fail("kind", "names no shop kind: \"" + kind + "\"");
    // The position in the caller's list becomes the kind, so reordering that list changes the
    // stored numbers: with {"a", "b"}, "b" gives 1.
    return static_cast<int>(it - kinds.begin());
}

ShopPicture Picture(const json& node, const JsonFields& fields) {
    const std::string picture = Text(node, fields, "picture");
    if (picture == "machine") return ShopPicture::Machine;
    if (picture == "star") return ShopPicture::Star;
    fields.Fail("picture", R"(must be "machine" or "star")");
}

engine::Color ReadColor(const JsonFields& fields) {
    engine::Vec3 c = fields.Vec3("color");
    for (float v : {c.x, c.y, c.z})
        if (v < 0 || v > 1) fields.Fail("color", "must hold numbers from 0 to 1");
    return {c.x, c.y, c.z, 1};
}

ShopCatalogueItem ReadItem(const json& node, const JsonFields& fields, Kinds kinds, int variant) {
    // Braced initialisers run from left to right, so with several bad fields the first in this
    // order is reported. The icon stays null until the picture and colour it needs are known.
    ShopCatalogueItem item{Text(node, fields, "codeName"),
                           KindIndex(node, fields, kinds),
                           fields.Bool("owned"),
                           Picture(node, fields),
                           ReadColor(fields),
                           nullptr};
    if (item.codeName.empty()) fields.Fail("codeName", "must not be empty");
    item.icon = MakeShopIcon(item.picture, item.color, variant);
    item.icon->name = "shop_icon_" + item.codeName;
    return item;
}

// The pointer leads into the vector and is invalidated when the vector grows, so use it before
// adding another item. Null means no match.
const ShopCatalogueItem* FindItem(const std::vector<ShopCatalogueItem>& items, const std::string& code) {
    auto it = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.codeName == code; });
    return it == items.end() ? nullptr : &*it;
}

std::vector<ShopCatalogueItem> ReadItems(const json& root, const JsonFields& top, Kinds kinds) {
    std::vector<JsonFields> entries = top.Objects("items");
    std::vector<ShopCatalogueItem> items;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ShopCatalogueItem item = ReadItem(root["items"][i], entries[i], kinds, static_cast<int>(i));
        // Compared before the item is added, otherwise it would match itself.
        if (FindItem(items, item.codeName))
            entries[i].Fail("codeName", "repeats the code name \"" + item.codeName + "\"");
        items.push_back(std::move(item));
    }
    return items;
}

// A default must be an item of the tab's kind, or contain "null" for a kind without one.
ShopCatalogueTab ReadTab(const json& node, const JsonFields& fields, Kinds kinds,
                         const std::vector<ShopCatalogueItem>& items) {
    ShopCatalogueTab tab{KindIndex(node, fields, kinds), Text(node, fields, "default")};
    // Matches anywhere in the text, so "null" and "null_hat" are both kept without a lookup.
    if (tab.defaultCode.find("null") != std::string::npos) return tab;
    const ShopCatalogueItem* item = FindItem(items, tab.defaultCode);
    if (!item || item->kind != tab.kind)
        fields.Fail("default", "names no item of kind \"" + std::string(kinds[tab.kind]) + "\": \"" +
                                   tab.defaultCode + "\"");
    return tab;
}

std::vector<ShopCatalogueTab> ReadTabs(const json& root, const JsonFields& top, Kinds kinds,
                                       const std::vector<ShopCatalogueItem>& items) {
    std::vector<JsonFields> entries = top.Objects("tabs");
    if (entries.empty()) top.Fail("tabs", "must not be empty");
    std::vector<ShopCatalogueTab> tabs;
    for (std::size_t i = 0; i < entries.size(); ++i)
        tabs.push_back(ReadTab(root["tabs"][i], entries[i], kinds, items));
    return tabs;
}

// ---------------------------------------------------------------- icons

constexpr float kHalf = kShopIconSize * 0.5f;

// A five-pointed star, point up: the angle is folded into one half-point, then measured
// against the edge from the outer tip to the inner corner.
float Star(float x, float y, float outer, float inner) {
    constexpr float kHalfPoint = std::numbers::pi_v<float> / 5;
    float dx = x - kHalf, dy = y - kHalf;
    float r = std::hypot(dx, dy);
    // Swapping atan2's arguments measures the angle from the upward axis, and the added full turn
    // keeps fmod's input from going negative. Points repeat every 72 degrees and mirror at 36: 100
    // degrees folds to 28, and 60 folds first to 60, then to 12.
    float angle = std::fmod(std::atan2(dx, dy) + 2 * std::numbers::pi_v<float>, 2 * kHalfPoint);
    if (angle > kHalfPoint) angle = 2 * kHalfPoint - angle;
    float px = r * std::cos(angle), py = r * std::sin(angle);
    float ex = inner * std::cos(kHalfPoint) - outer, ey = inner * std::sin(kHalfPoint);
    // A cross product with the edge, divided by its length, gives the signed distance to the
    // edge's line, negative inside. With outer 46 and inner 20 the centre yields about -16.9.
    // Because the line runs on past the tip, an enlarged star keeps sharp points.
    return -(ex * py - ey * (px - outer)) / std::hypot(ex, ey);
}

void Paint(engine::Color32& pixel, engine::Color32 color, float coverage) {
    if (coverage > 0) pixel = Mix(pixel, color, coverage);
}

// An upright cleaner seen from the side: body, handle, two wheels; `variant` sets the stripes.
void PaintMachine(engine::Color32& pixel, float x, float y, engine::Color32 color, int variant) {
    const engine::Color32 dark = Shade(color, 0.35f);
    // Painted first so that the body, spanning 28 to 92 across and 38 to 78 up, hides the handle's
    // lower end at (78, 70).
    Paint(pixel, dark, Cover(Capsule(x, y, 78, 70, 96, 108, 4)));
    Paint(pixel, color, Cover(RoundedBox(x, y, 60, 58, 32, 20, 8)));
    // Cycles through one to three stripes, each 8 pixels below the last: variant 4 gives two,
    // centred at heights 66 and 58.
    const int stripes = variant % 3 + 1;
    for (int s = 0; s < stripes; ++s)
        Paint(pixel, Shade(color, 1.5f), Cover(RoundedBox(x, y, 60, 66 - s * 8.f, 24, 2, 1)));
    for (float wx : {40.f, 80.f}) Paint(pixel, dark, Cover(Circle(x, y, wx, 34, 10)));
}

void PaintStar(engine::Color32& pixel, float x, float y, engine::Color32 color, int variant) {
    // Subtracting 3 from the distance grows the star, so a darker rim remains around the one
    // painted next. The inner radius cycles through 20, 23 and 26; variant 5 gives 26.
    Paint(pixel, Shade(color, 0.6f), Cover(Star(x, y, 46, 20 + variant % 3 * 3.f) - 3));
    Paint(pixel, color, Cover(Star(x, y, 46, 20 + variant % 3 * 3.f)));
}

}  // namespace

engine::TexturePtr MakeShopIcon(ShopPicture picture, engine::Color color, int variant) {
    const engine::Color32 main = color.To32();
    // The painter runs after this function has returned, so it must capture these colours, the
    // picture and the variant by value.
    const engine::Color32 pale = Mix({255, 255, 255, 255}, main, 0.25f);
    // Painted when first drawn (headless, never).
    return std::make_shared<engine::Texture>(kShopIconSize, kShopIconSize, [=](engine::Texture& icon) {
        // Transparent pixels carry the tile's colour, so the tile's soft edge does not darken.
        std::fill(icon.Pixels().begin(), icon.Pixels().end(), engine::Color32{pale.r, pale.g, pale.b, 0});
        for (int y = 0; y < kShopIconSize; ++y) {
            engine::Color32* row = icon.Row(y);
            for (int x = 0; x < kShopIconSize; ++x) {
                // Shapes are measured at pixel centres, which keeps the drawing symmetric about
                // kHalf.
                const float px = x + 0.5f, py = y + 0.5f;
                const float tile = RoundedBox(px, py, kHalf, kHalf, kHalf - 4, kHalf - 4, 18);
                Paint(row[x], Shade(main, 0.55f), Cover(tile));
                // Adding 4 to the distance shrinks the tile by 4 pixels on every side, leaving the
                // darker shade as a border. The order matters: the face covers the border, then
                // the picture covers the face.
                Paint(row[x], pale, Cover(tile + 4));
                if (picture == ShopPicture::Machine)
                    PaintMachine(row[x], px, py, main, variant);
                else
                    PaintStar(row[x], px, py, main, variant);
            }
        }
    });
}

ShopCatalogue ShopCatalogue::Load(const std::filesystem::path& path, Kinds kindNames) {
    const json root = ReadJsonObject(path);
    const JsonFields top(path.string(), root);
    // Tabs start empty and are filled below, once the items they refer to are in place.
    ShopCatalogue catalogue{ReadItems(root, top, kindNames), {}, top.Float("machineCost")};
    if (catalogue.machineCost < 0) top.Fail("machineCost", "must not be negative");
    catalogue.tabs = ReadTabs(root, top, kindNames, catalogue.items);
    return catalogue;
}

ShopCatalogue ShopCatalogue::LoadDefault(Kinds kindNames) {
    return Load(ContentDir() / "shop_catalogue.json", kindNames);
}

}  // namespace content
