#pragma once
// A loaded scene: the root objects built from one build index, and what the scene has one of.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_registry.h"

namespace engine {

class Engine;
class GameObject;

class Scene {
public:
    // A new scene has no roots and is not yet marked loaded.
    Scene(Engine& engine, std::string name, int buildIndex)
        : name_(std::move(name)), buildIndex_(buildIndex), engine_(&engine) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return *engine_; }
    bool isLoaded() const { return loaded_; }

    GameObject& CreateObject(std::string name);
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* FindRoot(std::string_view name) const;
    // The components the scene has one of, and the plain objects they share. The engine's
    // persistent scene lives as long as the engine, so its registry holds what is one per engine.
    SceneRegistry& registry() { return registry_; }
    const SceneRegistry& registry() const { return registry_; }

private:
    friend class Engine;
    friend class GameObject;
    friend GameObject& Instantiate(const GameObject&, Scene&);
    void AddRoot(const std::shared_ptr<GameObject>& obj);
    std::shared_ptr<GameObject> RemoveRoot(GameObject& obj);

    std::string name_;
    int buildIndex_;
    Engine* engine_;  // owns this scene
    bool loaded_ = false;
    // Before the roots, so that it outlives them: a component leaving it while destroyed finds it.
    SceneRegistry registry_;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

// The T registered in `scene`; null without a scene (an object outside any) or without a T.
template <class T, class Key = T>
T* FindInScene(const Scene* scene) {
    return scene ? scene->registry().Get<T, Key>() : nullptr;
}

}  // namespace engine
