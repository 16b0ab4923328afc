/*
 * Runs a tree of scenes and components one frame at a time and keeps the static facades pointed at
 * the engine at work. Step first finishes posted work and scene loads, then moves the clock, and
 * only then calls hooks and systems. Timed sequences are coroutine chains that Advance resumes
 * from their innermost link. Destruction is split in two: Destroy only queues handles, and
 * ProcessDestroys empties the queues near the end of the frame, while scene unloads and
 * DestroyImmediate act at once. Sequences are likewise marked cancelled first and freed only when
 * none is running.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr int kPersistentSceneIndex = -1;
// A simulated load reaches the held-back point (0.9) over a few frames.
constexpr float kLoadProgressPerFrame = 0.3f;

// The facades are used from the main thread only (and from work it waits for).
Engine* currentEngine = nullptr;
// Head of the list of open scopes, linked through outer_. The engine's destructor walks it to
// correct scopes that would return to a dead engine.
Engine::MadeCurrent* innermostMadeCurrent = nullptr;

// Alive engines in the order they were made.
std::vector<Engine*>& LiveEngines() {
    // A function-local static is built on first use, so the list exists even for an engine made
    // during static initialisation.
    static std::vector<Engine*> live;
    return live;
}
}  // namespace

Engine* Engine::current() {
    return currentEngine;
}

// The engine pointer and the three facades must switch together, or hooks would read one engine's
// clock and post to another's queue.
void Engine::UseState(Engine* engine) {
    currentEngine = engine;
    Time::state_ = engine ? &engine->time_ : &Time::withoutEngine_;
    Application::state_ = engine ? &engine->application_ : &Application::withoutEngine_;
    MainThread::queue_ = engine ? &engine->mainThread_ : &MainThread::withoutEngine_;
}

// Both old values are saved before the body overwrites them. Scopes must end in the reverse of the
// order they began, as each one restores what it found.
Engine::MadeCurrent::MadeCurrent(Engine& engine) : previous_(currentEngine), outer_(innermostMadeCurrent) {
    UseState(&engine);
    innermostMadeCurrent = this;
}

Engine::MadeCurrent::~MadeCurrent() {
    UseState(previous_);
    innermostMadeCurrent = outer_;
}

void Engine::ResetStateWithoutEngine() {
    Time::withoutEngine_ = {};
    Application::withoutEngine_ = {};
    MainThread::withoutEngine_.Clear();
}

Engine::Engine()
    : application_(Application::withoutEngine_),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", kPersistentSceneIndex)) {
    // Set by hand because this scene goes through neither BuildScene nor CreateScene.
    persistent_->loaded_ = true;
    // The rest of the application state is taken over from the one without an engine, but an
    // earlier quit request must not end this engine.
    application_.quitRequested = false;
    // Nothing posted before the engine was made is lost: it runs in the engine's first frames.
    mainThread_.TakeOver(MainThread::withoutEngine_);
    LiveEngines().push_back(this);
    UseState(this);
}

Engine::~Engine() {
    {
        // Hooks run during the teardown must read this engine's state. The inner block ends this
        // scope before the engine leaves the live list and the current engine is chosen.
        MadeCurrent current(*this);
        // Coroutine frames go before the scenes, so their locals are destroyed while the
        // components they may refer to still exist.
        for (auto& s : sequences_)
            if (s->root) s->root.destroy();
        sequences_.clear();
        for (auto& scene : scenes_) UnloadNow(*scene);
        UnloadNow(*persistent_);
    }
    // Whoever had this engine current, now or once a scope ends, gets the newest engine left.
    std::erase(LiveEngines(), this);
    Engine* next = LiveEngines().empty() ? nullptr : LiveEngines().back();
    if (currentEngine == this) UseState(next);
    // With engines A, B and C made in that order, destroying C turns each open scope that would
    // have returned to C into one that returns to B.
    for (MadeCurrent* scope = innermostMadeCurrent; scope; scope = scope->outer_)
        if (scope->previous_ == this) scope->previous_ = next;
}

void Engine::LogHookError(const std::string& what) {
    Log::Error(what);
}

// ---------------------------------------------------------------- start-up and frames

void Engine::Boot(int firstScene) {
    MadeCurrent current(*this);
    for (auto& entry : beforeSceneLoad_) entry();
    LoadScene(firstScene, LoadSceneMode::Single);
}

// The size is read again on each turn, so a system added during a pass also gets its call in that
// pass.
template <class F>
void Engine::ForEachSystem(F&& fn) {
    // By index: a system may be added while the others run (physics, on its first collider).
    for (std::size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
}

void Engine::StartNewComponents() {
    registry_.ForEachLiveUnstarted([](Component& c) {
        // Set before the call, so a Start that throws still counts as done and is not tried again
        // each frame.
        c.started_ = true;
        Guard("Start", [&] { c.Start(); });
    });
}

void Engine::Step(float unscaledSeconds) {
    MadeCurrent current(*this);
    mainThread_.RunDue();
    ProcessLoads();

    time_.unscaledDeltaTime = unscaledSeconds;
    // The cap applies before scaling: with a cap of 0.1 and a timeScale of 2, a frame of 1 second
    // gives a deltaTime of 0.2, while unscaledTime still gains the full second.
    time_.deltaTime = std::min(unscaledSeconds, Time::maximumDeltaTime()) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaledSeconds;
    ++time_.frameCount;

    ForEachSystem([](System& s) { s.BeginFrame(); });
    StartNewComponents();

    fixedAccumulator_ += time_.deltaTime;
    // Time left over carries to the next frame: with a fixed step of 0.02, a deltaTime of 0.05
    // runs two steps and keeps 0.01. The small tolerance lets a sum that rounding left just short
    // of a step still run it.
    while (fixedAccumulator_ >= Time::fixedDeltaTime() - 1e-6) {
        fixedAccumulator_ -= Time::fixedDeltaTime();
        time_.inFixedStep = true;
        registry_.ForEachLive(Component::kFixedUpdate,
                              [](Component& c) { Guard("FixedUpdate", [&] { c.FixedUpdate(); }); });
        ForEachSystem([](System& s) { s.PhysicsStep(Time::fixedDeltaTime()); });
        time_.inFixedStep = false;
    }

    registry_.ForEachLive(Component::kUpdate, [](Component& c) { Guard("Update", [&] { c.Update(); }); });
    // After Update, so conditions that sequences wait on see what this frame's updates changed.
    RunSequences(false);
    registry_.ForEachLive(Component::kEndOfFrame,
                          [](Component& c) { Guard("OnEndOfFrame", [&] { c.OnEndOfFrame(); }); });
    RunSequences(true);
    ProcessDestroys();
    ForEachSystem([](System& s) { s.EndFrame(); });
}

void Engine::SetApplicationPaused(bool paused) {
    MadeCurrent current(*this);
    if (applicationListener_)
        applicationListener_(paused ? ApplicationEvent::Pause : ApplicationEvent::Resume);
    registry_.ForEachLive(
        {}, [&](Component& c) { Guard("OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
}

void Engine::SetApplicationFocus(bool focused) {
    MadeCurrent current(*this);
    if (applicationListener_)
        applicationListener_(focused ? ApplicationEvent::FocusGained : ApplicationEvent::FocusLost);
    registry_.ForEachLive(
        {}, [&](Component& c) { Guard("OnApplicationFocus", [&] { c.OnApplicationFocus(focused); }); });
}

void Engine::SendApplicationEvent(ApplicationEvent event) {
    switch (event) {
        case ApplicationEvent::Pause:
            return SetApplicationPaused(true);
        case ApplicationEvent::Resume:
            return SetApplicationPaused(false);
        case ApplicationEvent::FocusLost:
            return SetApplicationFocus(false);
        case ApplicationEvent::FocusGained:
            return SetApplicationFocus(true);
    }
}

void Engine::Register(const std::shared_ptr<Component>& c) {
    registry_.Add(*c);
}

// ---------------------------------------------------------------- timed sequences

void Engine::StartSequence(Component& host, Sequence sequence) {
    // Release hands over the coroutine, so from here the entry in sequences_ is what gets it
    // destroyed.
    auto h = sequence.Release();
    if (!h) return;
    MadeCurrent current(*this);
    sequences_.push_back(std::make_unique<RunningSequence>(RunningSequence{host.weak_from_this(), h}));
    RunningSequence& s = *sequences_.back();
    // Runs at once up to its first wait, as the host asked for it.
    const bool wasRunning = runningSequence_;
    runningSequence_ = true;
    if (Advance(s, false)) s.cancelled = true;
    runningSequence_ = wasRunning;
    // Only the outermost caller cleans up. When a running sequence starts another, erasing entries
    // here could destroy the coroutine that is still executing further up the stack.
    if (!runningSequence_) CleanUpSequences();
}

void Engine::StopAllSequences(const Component& host) {
    // Only marks the entries, since a sequence may stop its own host's sequences while it runs.
    // Entries whose host is already gone are marked too.
    for (auto& s : sequences_)
        if (auto h = s->host.lock(); !h || h.get() == &host) s->cancelled = true;
    if (!runningSequence_) CleanUpSequences();
}

void Engine::CleanUpSequences() {
    std::erase_if(sequences_, [](const std::unique_ptr<RunningSequence>& s) {
        if (!s->cancelled) return false;
        if (s->root) s->root.destroy();
        return true;
    });
}

// Runs the innermost awaited sequence while its wait is over; true when the whole sequence ended.
bool Engine::Advance(RunningSequence& s, bool endOfFrame) {
    for (;;) {
        if (s.cancelled) return true;
        Sequence::Handle leaf = s.root;
        Sequence::Handle parent{};
        // Only the innermost link can be waiting on something real: if the root awaits A and A
        // awaits B, B's wait alone is tested.
        while (leaf.promise().child) {
            parent = leaf;
            leaf = leaf.promise().child;
        }
        auto& p = leaf.promise();
        bool ready = false;
        switch (p.wait) {
            case Sequence::Wait::None:
                ready = true;
                break;
            case Sequence::Wait::Seconds:
                // The tolerance absorbs rounding in the summed clock. Waits other than EndOfFrame
                // are left alone in the end-of-frame pass.
                ready = !endOfFrame && time_.time >= p.resumeAt - 1e-9;
                break;
            case Sequence::Wait::Frame:
                ready = !endOfFrame && time_.frameCount > p.afterFrame;
                break;
            case Sequence::Wait::EndOfFrame:
                ready = endOfFrame;
                break;
            case Sequence::Wait::Until:
                ready = !endOfFrame && p.condition && p.condition();
                break;
            case Sequence::Wait::Child:
                ready = false;
                break;
        }
        if (!ready) return false;
        // Cleared before resuming, because the resumed code sets its next wait; clearing
        // afterwards would wipe that out.
        p.wait = Sequence::Wait::None;
        leaf.resume();
        if (!leaf.done()) {
            if (s.cancelled) return true;
            if (p.wait == Sequence::Wait::Child) continue;  // run the awaited sequence at once
            // The new wait is first tested on a later pass, even if it is already over, so a loop
            // of zero-length waits cannot hold up the frame.
            return false;
        }
        // An error in an awaited sequence is logged and ends the whole chain; it is not passed on
        // to the sequence that awaited it.
        if (p.error) {
            try {
                std::rethrow_exception(p.error);
            } catch (const std::exception& e) {
                Log::Error(e.what());
            } catch (...) {
                Log::Error("unknown error in a timed sequence");
            }
            return true;
        }
        if (!parent) return true;
        // The finished child is freed and unlinked together, so the next turn of the loop stops
        // its descent at the parent and resumes it in the same pass.
        leaf.destroy();
        parent.promise().child = {};
        parent.promise().wait = Sequence::Wait::None;  // resume the awaiting sequence now
    }
}

void Engine::RunSequences(bool endOfFrame) {
    runningSequence_ = true;
    // Sequences started during the pass wait for the next one.
    const std::size_t n = sequences_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RunningSequence& s = *sequences_[i];
        if (s.cancelled) continue;
        // The lock keeps the host alive while its sequence runs. A host can also be destroyed yet
        // still held by someone, hence the separate check of destroyed_.
        auto host = s.host.lock();
        if (!host || host->destroyed_ || Advance(s, endOfFrame)) s.cancelled = true;
    }
    runningSequence_ = false;
    CleanUpSequences();
}

// ---------------------------------------------------------------- destruction

void Engine::Destroy(GameObject& obj) {
    // Queuing the same object twice is harmless: by the second entry the handle gives null or
    // DestroyImmediate sees destroyed_ and returns.
    pendingObjectDestroys_.push_back(obj.handle());
}

void Engine::Destroy(Component& component) {
    pendingComponentDestroys_.push_back(component.handle<Component>());
}

void Engine::DestroyImmediate(GameObject& obj) {
    if (obj.destroyed_) return;
    MadeCurrent current(*this);
    auto keep = obj.shared_from_this();
    // Runs before detaching, so the hooks still find the object under its parent. The reference
    // taken above keeps it alive once the parent lets go.
    DestroyTree(obj);
    obj.DetachFromParent();
    registry_.KeepWhileWalking(std::move(keep));
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    if (c.live_) {
        c.live_ = false;
        Guard("OnDisable", [&] { c.OnDisable(); });
    }
    // Comes after OnDisable, so sequences started by that hook are stopped as well.
    StopAllSequences(c);
    // A component that never woke gets no OnDestroy, but is still marked destroyed.
    if (c.awoken_) Guard("OnDestroy", [&] { c.OnDestroy(); });
    c.destroyed_ = true;
    if (c.registry_) c.registry_->NoteDestroyed();
}

void Engine::DestroyTree(GameObject& obj) {
    // Children go before the object's own components, so a parent's hooks run after those of its
    // whole subtree. Indexing and the copied pointer allow for hooks that change the list.
    // Unlinking the object is left to the caller.
    for (std::size_t i = 0; i < obj.children_.size(); ++i) {
        auto ch = obj.children_[i];
        DestroyTree(*ch);
    }
    for (std::size_t i = 0; i < obj.components_.size(); ++i) {
        auto c = obj.components_[i];
        DestroyComponentNow(*c);
    }
    obj.destroyed_ = true;
}

void Engine::ProcessDestroys() {
    // Destroying may queue more destructions (OnDestroy hooks); finish them in the same frame.
    while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        // The queue is taken whole, so hooks can add to it during the loop; the outer loop then
        // picks up what they added.
        auto comps = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (auto& h : comps) {
            Component* c = h.get();
            if (!c) continue;
            auto keep = c->shared_from_this();
            DestroyComponentNow(*c);
            auto& list = c->owner_->components_;
            list.erase(std::remove(list.begin(), list.end(), keep), list.end());
            c->owner_->ComponentsChanged();
        }
        auto objs = std::move(pendingObjectDestroys_);
        pendingObjectDestroys_.clear();
        for (auto& h : objs)
            if (GameObject* o = h.get()) DestroyImmediate(*o);
    }
    registry_.Compact();
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    sceneEntries_[buildIndex] = {std::move(name), std::move(builder)};
}

Scene& Engine::CreateScene(std::string name) {
    // No real build index: scenes made here all share -2, so they cannot be told apart by index.
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name), -2));
    Scene& s = *scenes_.back();
    s.loaded_ = true;
    if (!activeScene_) activeScene_ = &s;
    return s;
}

Scene& Engine::BuildScene(int buildIndex) {
    auto it = sceneEntries_.find(buildIndex);
    if (it == sceneEntries_.end())
        throw std::invalid_argument("no scene with build index " + std::to_string(buildIndex));
    scenes_.push_back(std::make_unique<Scene>(*this, it->second.name, buildIndex));
    Scene& s = *scenes_.back();
    // The scene is listed, marked loaded and, if there is no other, active before the builder
    // runs, so hooks called while it is being filled can already find it.
    s.loaded_ = true;
    if (!activeScene_) activeScene_ = &s;
    it->second.builder(s);
    return s;
}

Scene& Engine::LoadScene(int buildIndex, LoadSceneMode mode) {
    MadeCurrent current(*this);
    if (mode == LoadSceneMode::Single) {
        while (!scenes_.empty()) {
            UnloadNow(*scenes_.back());
            scenes_.pop_back();
        }
        activeScene_ = nullptr;
    }
    Scene& s = BuildScene(buildIndex);
    // Set again after building, so a Single load ends with its scene active even if the builder
    // chose another.
    if (mode == LoadSceneMode::Single) activeScene_ = &s;
    return s;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    // Checked at the call, so a wrong index throws to the caller and not later in the middle of a
    // frame.
    if (!sceneEntries_.contains(buildIndex))
        throw std::invalid_argument("no scene with build index " + std::to_string(buildIndex));
    auto op = std::make_shared<AsyncOperation>();
    pendingLoads_.push_back({buildIndex, mode, op});
    return op;
}

std::shared_ptr<AsyncOperation> Engine::UnloadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    pendingUnloads_.push_back({buildIndex, op});
    return op;
}

void Engine::ProcessLoads() {
    auto loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (auto& l : loads) {
        auto& op = *l.op;
        if (op.progress < 0.9f) {
            // From 0 the progress reads 0.3, 0.6 and 0.9 on three successive frames, and the scene
            // is loaded on the fourth at the earliest.
            op.progress = std::min(0.9f, op.progress + kLoadProgressPerFrame);
            pendingLoads_.push_back(l);
            continue;
        }
        if (!op.allowSceneActivation) {
            pendingLoads_.push_back(l);  // held back at 0.9
            continue;
        }
        // The scene is complete before the operation reports itself done, so code waiting on
        // isDone or completed can use it at once.
        LoadScene(l.buildIndex, l.mode);
        op.progress = 1;
        op.isDone = true;
        op.completed.Invoke();
    }
    // Unloads follow loads, so a scene whose load finishes in this pass can also be unloaded in
    // it.
    auto unloads = std::move(pendingUnloads_);
    pendingUnloads_.clear();
    for (auto& u : unloads) {
        auto it = std::find_if(scenes_.begin(), scenes_.end(),
                               [&](const auto& s) { return s->buildIndex() == u.buildIndex; });
        if (it != scenes_.end()) {
            Scene* gone = it->get();
            UnloadNow(*gone);
            scenes_.erase(it);
            // By now the scene is freed; its old address is only compared, never followed.
            if (activeScene_ == gone) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
        }
        // An unload of an index that is not loaded still completes, so nobody waits for it
        // forever.
        u.op->progress = 1;
        u.op->isDone = true;
        u.op->completed.Invoke();
    }
}

void Engine::UnloadNow(Scene& scene) {
    // A copy, because hooks may change the scene's roots during the loop. It also holds the
    // objects until they are handed to the registry below.
    auto roots = scene.roots_;
    for (auto& r : roots) DestroyTree(*r);
    scene.roots_.clear();
    scene.loaded_ = false;
    for (auto& r : roots) registry_.KeepWhileWalking(std::move(r));
    registry_.Compact();
}

Scene* Engine::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& s : scenes_)
        if (s->buildIndex() == buildIndex) return s.get();
    return nullptr;
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    // Added last, so a search by tag prefers a match in an ordinary scene to one in the persistent
    // scene.
    out.push_back(persistent_.get());
    return out;
}

void Engine::DontDestroyOnLoad(GameObject& root) {
    if (root.parent()) throw std::invalid_argument("DontDestroyOnLoad works on root objects only");
    if (root.scene() == persistent_.get()) return;
    // Takes the owning pointer out of the old scene, so the object stays alive between leaving one
    // list of roots and joining the other.
    std::shared_ptr<GameObject> keep =
        root.scene() ? root.scene()->RemoveRoot(root) : root.shared_from_this();
    persistent_->AddRoot(keep);
}

namespace {
void CollectTagged(const GameObject& o, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
    // An inactive or destroyed object hides its whole subtree from the search, even children that
    // are active themselves.
    if (!o.activeSelf() || o.IsDestroyed()) return;
    if (o.CompareTag(tag)) {
        out.push_back(const_cast<GameObject*>(&o));
        if (firstOnly) return;
    }
    for (const auto& ch : o.children()) {
        // With firstOnly the list must start empty, since anything in it counts as the match and
        // ends the walk.
        if (firstOnly && !out.empty()) return;
        CollectTagged(*ch, tag, out, firstOnly);
    }
}
}  // namespace

GameObject* Engine::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (Scene* s : LoadedScenes())
        for (const auto& r : s->roots()) {
            CollectTagged(*r, tag, out, true);
            if (!out.empty()) return out.front();
        }
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (Scene* s : LoadedScenes())
        for (const auto& r : s->roots()) CollectTagged(*r, tag, out, false);
    return out;
}

}  // namespace engine
