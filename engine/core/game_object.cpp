/*
 * Builds and edits the tree of scene objects and keeps component hooks in step with it. Edits
 * first change plain state (the links, the scene pointer, the active flag); then
 * RefreshActiveRecursively compares the state each component should have with its live_ flag and
 * runs Awake, OnEnable or OnDisable where they differ. Copies are assembled with no scene, where
 * that refresh returns at once, so no hook sees a half-built tree.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
// Shared by all objects, so no number is handed out twice: the first object built gets 1, and the
// next change to any object gets 2.
std::atomic<std::uint64_t> lastComponentsVersion{0};
}  // namespace

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(*this) {
    ComponentsChanged();
}

void GameObject::ComponentsChanged() {
    // Only uniqueness matters here, no other data is published through the counter, so relaxed
    // ordering is enough.
    componentsVersion_ = lastComponentsVersion.fetch_add(1, std::memory_order_relaxed) + 1;
}
GameObject::~GameObject() = default;

std::shared_ptr<GameObject> GameObject::CreateTemplate(std::string name) {
    return std::make_shared<GameObject>(std::move(name));
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::invalid_argument("layer index out of range: " + std::to_string(layer));
    layer_ = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto& ch : children_) ch->SetLayerRecursively(layer);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

// Outside a scene only the flag changes; the hooks wait until the object enters one.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveRecursively();
}

Engine* GameObject::engine() const {
    return scene_ ? &scene_->engine() : nullptr;
}

// The first match wins among duplicates. Destroyed children may still be in the list, so they are
// skipped.
GameObject* GameObject::Find(std::string_view childName) const {
    for (const auto& ch : children_)
        if (ch->name == childName && !ch->destroyed_) return ch.get();
    return nullptr;
}

GameObject& GameObject::CreateChild(std::string childName) {
    auto child = std::make_shared<GameObject>(std::move(childName));
    child->parent_ = this;
    child->scene_ = scene_;
    children_.push_back(child);
    return *child;
}

// Leaves scene_ as it was; the caller sets it if the object ends up elsewhere. The result may be
// the only remaining owner.
std::shared_ptr<GameObject> GameObject::DetachFromParent() {
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [this](const auto& p) { return p.get() == this; });
        if (it == sib.end()) return nullptr;
        // Copied before the erase, which could otherwise drop the last reference to this object.
        auto self = *it;
        sib.erase(it);
        parent_ = nullptr;
        return self;
    }
    if (scene_) return scene_->RemoveRoot(*this);
    return shared_from_this();
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Checked before anything changes, so a throw leaves the tree intact. Moving A under its
    // grandchild C walks C, B, A and throws at A.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) throw std::invalid_argument("SetParent: an object cannot become its own descendant");
    // Read while the old parent is still linked, as the detach below changes parent_.
    Vec3 worldPos = transform_.position();
    Quat worldRot = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();
    Scene* oldScene = scene_;
    auto self = DetachFromParent();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(self);
        if (newParent->scene_ != oldScene) SetSceneRecursively(newParent->scene_);
    } else if (oldScene) {
        oldScene->AddRoot(self);
    }
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3::One();
        // A world scale of 6 under a parent scale of 2 gives a local 3; under a parent scale of 0
        // it stays 6 rather than dividing by zero.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_.SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    RefreshActiveRecursively();
}

// In a scene, registration comes before the refresh, so Awake runs on a component already passed
// to the engine. Without one, both wait until the object enters a scene.
void GameObject::Attach(const std::shared_ptr<Component>& c) {
    c->owner_ = this;
    components_.push_back(c);
    ComponentsChanged();
    if (Engine* e = engine()) {
        e->Register(c);
        RefreshActiveRecursively();
    }
}

void GameObject::SetSceneRecursively(Scene* scene) {
    // Must be read before scene_ is overwritten. Components register only on going from no scene
    // to some scene, so a move between scenes does not register them again.
    bool entering = scene && !scene_;
    scene_ = scene;
    if (entering)
        for (auto& c : components_) scene->engine().Register(c);
    for (auto& ch : children_) ch->SetSceneRecursively(scene);
}

void GameObject::RefreshActiveRecursively() {
    if (!scene_ || destroyed_) return;
    // The hooks run as their engine's frames do, whichever engine is current.
    Engine::MadeCurrent current(scene_->engine());
    // Hooks may add components; index loops see them without invalidated iterators.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // The shared pointer is copied to keep the component alive even if its own hook changes
        // the list.
        auto c = components_[i];
        if (c->destroyed_) continue;
        // A hook may have hidden the object (a component waiting to be shown): the rest wait too.
        const bool active = activeInHierarchy();
        if (active && !c->awoken_) {
            // Set before the call, because a hook that adds a component re-enters this function
            // for the same object and would otherwise run Awake twice. live_ below is set early
            // for the same reason.
            c->awoken_ = true;
            Engine::Guard("Awake", [&] { c->Awake(); });
        }
        // Evaluated after Awake, so a component that disables itself there gets no OnEnable.
        bool shouldLive = active && c->enabled_ && !c->destroyed_;
        if (shouldLive == c->live_) continue;
        c->live_ = shouldLive;
        if (shouldLive) {
            if (c->registry_) c->registry_->NoteLive(*c);
            Engine::Guard("OnEnable", [&] { c->OnEnable(); });
        } else {
            Engine::Guard("OnDisable", [&] { c->OnDisable(); });
            // Sequences belong to an active object; deactivating it ends them.
            if (!active) c->StopAllSequences();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        auto ch = children_[i];
        ch->RefreshActiveRecursively();
    }
}

namespace {
// Copies one object's own settings only; CloneTree adds components and children.
std::shared_ptr<GameObject> CopyTree(const GameObject& src) {
    auto copy = std::make_shared<GameObject>(src.name);
    copy->SetTag(src.tag());
    copy->SetLayer(src.layer());
    copy->SetActive(src.activeSelf());
    copy->transform().SetLocalPosition(src.transform().localPosition());
    copy->transform().SetLocalRotation(src.transform().localRotation());
    copy->transform().SetLocalScale(src.transform().localScale());
    return copy;
}
}  // namespace

// Builds the whole copy outside any scene, then lets it enter: hooks run once the tree is complete.
std::shared_ptr<GameObject> CloneTree(const GameObject& src) {
    auto copy = CopyTree(src);
    for (const auto& c : src.components())
        if (!c->IsDestroyed()) copy->AddComponentCopy(c->Clone());
    for (const auto& ch : src.children()) {
        if (ch->IsDestroyed()) continue;
        auto childCopy = CloneTree(*ch);
        copy->AdoptChild(std::move(childCopy));
    }
    return copy;
}

// Unlike Attach, this neither registers nor runs hooks; SetSceneRecursively registers the
// component later.
void GameObject::AddComponentCopy(std::shared_ptr<Component> c) {
    c->owner_ = this;
    components_.push_back(std::move(c));
    ComponentsChanged();
}

// Leaves the child's scene_ alone, so the caller must follow with SetSceneRecursively when the
// parent is in a scene.
void GameObject::AdoptChild(std::shared_ptr<GameObject> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
}

GameObject& Instantiate(const GameObject& original, GameObject& parent) {
    auto copy = CloneTree(original);
    GameObject& ref = *copy;
    parent.AdoptChild(copy);
    if (parent.scene()) {
        // The whole copy gets its scene and registers before the first hook runs; the refresh
        // would return at once while scene_ is null.
        ref.SetSceneRecursively(parent.scene());
        ref.RefreshActiveRecursively();
    }
    return ref;
}

GameObject& Instantiate(const GameObject& original, Scene& scene) {
    auto copy = CloneTree(original);
    GameObject& ref = *copy;
    scene.AddRoot(copy);
    ref.RefreshActiveRecursively();
    return ref;
}

}  // namespace engine
