/*
 * Builds sprites as checked pixel rectangles of a shared texture; the short factory delegates to
 * the full one, and UvRect scales the stored rectangle for drawing.
 */
#include "engine/graphics/sprite.h"

#include <stdexcept>

namespace engine {

SpritePtr Sprite::Create(TexturePtr texture, std::string name) {
    if (!texture) throw std::invalid_argument("sprite needs a texture");
    // Read the size before the texture pointer is moved from below.
    Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), whole, {0.5f, 0.5f}, std::move(name));
}

SpritePtr Sprite::Create(TexturePtr texture, Rect rect, Vec2 pivot, std::string name) {
    if (!texture) throw std::invalid_argument("sprite needs a texture");
    // Touching the far edge is allowed: x 192 plus width 64 fits a texture 256 wide.
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 || rect.xMax() > texture->width() ||
        rect.yMax() > texture->height())
        throw std::invalid_argument("sprite rectangle lies outside its texture");
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    return s;
}

Rect Sprite::UvRect() const {
    // In a texture 256 wide, x 64 and width 32 become 0.25 and 0.125.
    auto w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace engine
