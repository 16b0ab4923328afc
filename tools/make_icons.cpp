// Draws the game's icons at build time, as PNG files:
//   make-icons OUT_DIR APP_ID [--sheet FILE]
// OUT_DIR/hicolor/NxN/apps/APP_ID.png   the desktop icon theme's sizes (rounded square)
// OUT_DIR/web/...                       the page's icons: any-purpose, maskable, apple-touch
// --sheet FILE                          the whole set on one picture, the maskable one under the
//                                       outlines phones crop it to (for the documentation)
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "content/app_icon.h"
#include "content/shapes.h"
#include "engine/platform/sdl/screenshot.h"

namespace fs = std::filesystem;
using content::IconShape;

namespace {

constexpr int kThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

struct WebIcon {
    const char* file;
    int size;
    IconShape shape;
};
// What the page's manifest and head name; the manifest's sizes follow these.
constexpr WebIcon kWebIcons[] = {
    {"icon-192.png", 192, IconShape::Rounded},           {"icon-512.png", 512, IconShape::Rounded},
    {"icon-maskable-192.png", 192, IconShape::Maskable}, {"icon-maskable-512.png", 512, IconShape::Maskable},
    {"apple-touch-icon.png", 180, IconShape::Square},    {"favicon-32.png", 32, IconShape::Rounded},
};

engine::Screenshot ImageOf(const engine::Texture& t) {
    engine::Screenshot image{t.width(), t.height(), {}};
    const auto pixels = t.Pixels();
    image.pixels.assign(pixels.begin(), pixels.end());
    return image;
}

void Write(const engine::Texture& icon, const fs::path& file) {
    fs::create_directories(file.parent_path());
    engine::WritePng(ImageOf(icon), file.string());
}

// The sheet: a wallpaper with the set laid out on it, rows top down.
class Sheet {
public:
    Sheet(int width, int height)
        : image_{width, height, std::vector<engine::Color32>(std::size_t(width) * height)} {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const float t = static_cast<float>(y) / height;
                image_.pixels[Index(x, y)] = {static_cast<std::uint8_t>(58 + 40 * t),
                                              static_cast<std::uint8_t>(84 + 30 * t),
                                              static_cast<std::uint8_t>(96 + 20 * t), 255};
            }
    }

    // Places `icon` with its top left at (left, top), keeping only what `mask` (a signed
    // distance over the icon's unit square, y down) leaves.
    template <class Mask>
    void Place(const engine::Texture& icon, int left, int top, Mask mask) {
        const int n = icon.width();
        for (int row = 0; row < n; ++row)
            for (int col = 0; col < n; ++col) {
                const engine::Color32 c = icon.Row(n - 1 - row)[col];
                const float keep = content::Cover(mask((col + 0.5f) / n, (row + 0.5f) / n) * n);
                const float a = keep * c.a / 255.f;
                engine::Color32& out = image_.pixels[Index(left + col, top + row)];
                auto mix = [a](std::uint8_t under, std::uint8_t over) {
                    return static_cast<std::uint8_t>(std::lround(under + (over - under) * a));
                };
                out = {mix(out.r, c.r), mix(out.g, c.g), mix(out.b, c.b), 255};
            }
    }
    void Place(const engine::Texture& icon, int left, int top) {
        Place(icon, left, top, [](float, float) { return -1.f; });
    }

    void Save(const fs::path& file) const { engine::WritePng(image_, file.string()); }

private:
    // Screenshots keep the bottom row first.
    std::size_t Index(int x, int y) const { return std::size_t(image_.height - 1 - y) * image_.width + x; }
    engine::Screenshot image_;
};

void DrawSheet(const content::AppIconPainter& painter, const fs::path& file) {
    constexpr int kGap = 24;
    Sheet sheet(1370, 780);
    // The desktop theme's sizes, side by side at their own size, bottoms aligned.
    int x = kGap;
    for (int size : kThemeSizes) {
        sheet.Place(*painter.Draw(size, IconShape::Rounded), x, kGap + 512 - size);
        x += size + kGap;
    }
    // The phones' icons at 192: the maskable one as launchers cut it (circle, rounded square,
    // the tightest circle its safe zone allows), and the apple-touch one as that phone rounds it.
    const int top = kGap * 2 + 512;
    const auto maskable = painter.Draw(192, IconShape::Maskable);
    x = kGap;
    sheet.Place(*painter.Draw(192, IconShape::Rounded), x, top);
    x += 192 + kGap;
    sheet.Place(*maskable, x, top);
    x += 192 + kGap;
    sheet.Place(*maskable, x, top, [](float u, float v) { return content::Circle(u, v, 0.5f, 0.5f, 0.5f); });
    x += 192 + kGap;
    sheet.Place(*maskable, x, top,
                [](float u, float v) { return content::RoundedBox(u, v, 0.5f, 0.5f, 0.5f, 0.5f, 0.2f); });
    x += 192 + kGap;
    sheet.Place(*maskable, x, top, [](float u, float v) {
        return content::Circle(u, v, 0.5f, 0.5f, content::kMaskableSafeZone / 2);
    });
    x += 192 + kGap;
    sheet.Place(*painter.Draw(192, IconShape::Square), x, top,
                [](float u, float v) { return content::RoundedBox(u, v, 0.5f, 0.5f, 0.5f, 0.5f, 0.225f); });
    sheet.Save(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--sheet")) {
        std::fprintf(stderr, "usage: make-icons OUT_DIR APP_ID [--sheet FILE]\n");
        return 2;
    }
    try {
        const fs::path out = argv[1];
        const std::string id = argv[2];
        const content::AppIconPainter painter;
        for (int size : kThemeSizes) {
            const std::string dir = std::to_string(size) + "x" + std::to_string(size);
            Write(*painter.Draw(size, IconShape::Rounded), out / "hicolor" / dir / "apps" / (id + ".png"));
        }
        for (const WebIcon& icon : kWebIcons)
            Write(*painter.Draw(icon.size, icon.shape), out / "web" / icon.file);
        if (argc == 5) DrawSheet(painter, argv[4]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make-icons: %s\n", e.what());
        return 1;
    }
    return 0;
}
