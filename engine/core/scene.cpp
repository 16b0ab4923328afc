/*
 * Keeps a scene's root objects in the order they were added, sharing ownership of each; new
 * objects enter through the same AddRoot that takes existing ones.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name) {
    auto obj = std::make_shared<GameObject>(std::move(name));
    GameObject& ref = *obj;
    AddRoot(obj);
    return ref;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots_)
        if (r->name == name && !r->IsDestroyed()) return r.get();
    return nullptr;
}

void Scene::AddRoot(const std::shared_ptr<GameObject>& obj) {
    obj->parent_ = nullptr;
    roots_.push_back(obj);
    if (obj->scene_ != this) obj->SetSceneRecursively(this);
}

std::shared_ptr<GameObject> Scene::RemoveRoot(GameObject& obj) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == &obj; });
    if (it == roots_.end()) return nullptr;
    // This copy keeps the object alive once the list's own pointer is erased. The object's scene
    // pointer is left as it was, so adding it back here skips the recursive update.
    auto keep = *it;
    roots_.erase(it);
    return keep;
}

}  // namespace engine
