#pragma once
// A loaded scene: the root objects built from one build index.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

class Scene {
public:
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
    std::vector<std::shared_ptr<GameObject>> roots_;
};

}  // namespace engine
