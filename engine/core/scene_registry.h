#pragma once
// What a scene has one of, by kind: a component its scene keeps a single one of (the account,
// the window stack) registers itself here, and code of the scene finds it here rather than
// through a process-wide handle. The registry goes with its scene, so a rebuilt scene never
// answers with a component of the one before, and two scenes (two test fixtures in one
// process) never share one. It also keeps the few plain objects a scene shares among its
// components. Main thread only.
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

// A component is filed under its own kind, or under a Key type that tells apart two of one
// kind (a scene's coin burst and its token burst).
class SceneRegistry {
public:
    // `component` becomes the scene's T, in place of any earlier one.
    template <class T, class Key = T>
    void Set(T& component) {
        components_[typeid(Key)] = component.template handle<Component>();
    }
    // The scene's T; null when none was set or it has been destroyed since.
    template <class T, class Key = T>
    T* Get() const {
        const auto it = components_.find(typeid(Key));
        return it == components_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // Forgets `component` when it is the scene's T; a newer one stays.
    template <class T, class Key = T>
    void Forget(const T& component) {
        const auto it = components_.find(typeid(Key));
        if (it != components_.end() && it->second.get() == &component) components_.erase(it);
    }

    // The scene's plain T, made on first need and kept for the scene's life.
    template <class T>
    T& Keep() {
        auto& slot = kept_[typeid(T)];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    // The same when it has been made; null before.
    template <class T>
    T* Kept() const {
        const auto it = kept_.find(typeid(T));
        return it == kept_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    std::unordered_map<std::type_index, Handle<Component>> components_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> kept_;
};

}  // namespace engine
