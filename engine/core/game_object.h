#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform, components and
// children. Parents own their children, scenes own the roots, objects own their components.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class Engine;
class Scene;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // An object outside any scene, used as a template to copy from (see Instantiate).
    static std::shared_ptr<GameObject> CreateTemplate(std::string name);

    std::string name;
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    // The loaded scene this object is in, or null for templates.
    Scene* scene() const { return scene_; }
    Engine* engine() const;
    GameObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    GameObject* Find(std::string_view childName) const;  // direct child by name
    GameObject& CreateChild(std::string childName);
    // Moves this object under another parent (or to its scene's roots when null).
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    Handle<GameObject> handle() { return {shared_from_this()}; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && scene_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component joins or leaves this object, and is never the same for two
    // objects: a lookup among the components stays good while it reads the same.
    std::uint64_t componentsVersion() const { return componentsVersion_; }

private:
    friend class Component;
    friend class Engine;
    friend class Scene;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && scene_ && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        for (const auto& ch : children_) ch->template CollectInChildren<T>(out, includeInactive);
    }

    friend GameObject& Instantiate(const GameObject&, GameObject&);
    friend GameObject& Instantiate(const GameObject&, Scene&);
    friend std::shared_ptr<GameObject> CloneTree(const GameObject& src);
    void Attach(const std::shared_ptr<Component>& c);
    // Template copies are assembled outside any scene, with no hooks run.
    void AddComponentCopy(std::shared_ptr<Component> c);
    void AdoptChild(std::shared_ptr<GameObject> child);
    void SetSceneRecursively(Scene* scene);
    // Brings every component's awake/enabled state in line with the hierarchy.
    void RefreshActiveRecursively();
    std::shared_ptr<GameObject> DetachFromParent();
    void ComponentsChanged();

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    Transform transform_;
    Scene* scene_ = nullptr;        // the scene holding this object's root; it outlives it
    GameObject* parent_ = nullptr;  // owns this object; it outlives it
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    std::uint64_t componentsVersion_ = 0;
};

// Copies a template's object tree (components, children, tags, layers, local placement) under
// `parent`, or as a root of `scene`. References between components are not remapped.
GameObject& Instantiate(const GameObject& original, GameObject& parent);
GameObject& Instantiate(const GameObject& original, Scene& scene);

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
