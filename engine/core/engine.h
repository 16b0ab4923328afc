#pragma once
// The engine: loaded scenes, the registry of live components, timed sequences, systems and
// the frame loop. One frame, in order:
//   main-thread work posted earlier → scene loads → systems' BeginFrame (input) → Start of new
//   components → fixed physics steps (FixedUpdate, then systems' PhysicsStep) → Update → timed
//   sequences → OnEndOfFrame and end-of-frame waits → deferred destructions → systems' EndFrame.
// Each engine keeps its own clock, application facts and posted work, which the static facades
// Time, Application and MainThread read while it is the current engine (see MadeCurrent).
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/async_operation.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/main_thread.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "engine/core/system.h"
#include "engine/core/time.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- The current engine ---
    // The engine whose state the facades read: the innermost one made current, else the one
    // made last of those alive; null while none lives. An engine is current while it runs a
    // frame, boots, loads, destroys, sends an application event, starts a sequence or wakes
    // components, so code that drives a second engine between its frames needs MadeCurrent
    // only for its own facade calls.
    static Engine* current();
    // Makes `engine` current for its lifetime, then the one current before (if it still lives).
    class MadeCurrent {
    public:
        explicit MadeCurrent(Engine& engine);
        ~MadeCurrent();
        MadeCurrent(const MadeCurrent&) = delete;
        MadeCurrent& operator=(const MadeCurrent&) = delete;

    private:
        friend class Engine;
        Engine* previous_;
        MadeCurrent* outer_;
    };
    // This engine's own state, whichever engine is current.
    const TimeState& time() const { return time_; }
    const ApplicationState& application() const { return application_; }
    const MainThreadQueue& mainThread() const { return mainThread_; }
    // Tests: the state the facades use while no engine lives, which the next engine made starts
    // from, back to a fresh process's.
    static void ResetStateWithoutEngine();

    // --- Start-up and frames ---
    // Entries run once, in order, before the first scene is loaded (see Boot).
    void AddBeforeSceneLoad(std::function<void()> entry) { beforeSceneLoad_.push_back(std::move(entry)); }
    // Runs the before-first-scene entries, then loads `firstScene` alone.
    void Boot(int firstScene);
    // One frame of `unscaledSeconds` of real time.
    void Step(float unscaledSeconds);

    // The application going to the background or coming back, gaining or losing focus.
    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);
    // The same as one event.
    void SendApplicationEvent(ApplicationEvent event);
    // Told of each of these before the components are (a recorder); an empty one removes it.
    void SetApplicationListener(std::function<void(ApplicationEvent)> listener) {
        applicationListener_ = std::move(listener);
    }

    // --- Scenes ---
    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    Scene& LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Additive);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* ActiveScene() const { return activeScene_; }
    void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
    // The scene whose objects survive scene changes.
    Scene& PersistentScene() { return *persistent_; }
    void DontDestroyOnLoad(GameObject& root);
    std::vector<Scene*> LoadedScenes() const;
    // A scene that is not loaded from a build index, for tests and tools.
    Scene& CreateScene(std::string name);

    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

    // --- Destruction, deferred to the end of the frame ---
    void Destroy(GameObject& obj);
    void Destroy(Component& component);
    // Destroys at once; for scene unloads and engine shutdown.
    void DestroyImmediate(GameObject& obj);

    // --- Systems ---
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systemsByType_[typeid(T)] = s.get();
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        auto it = systemsByType_.find(typeid(T));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // --- Components and sequences (called by GameObject and Component) ---
    void Register(const std::shared_ptr<Component>& c);
    void StartSequence(Component& host, Sequence sequence);
    void StopAllSequences(const Component& host);
    std::size_t RunningSequenceCount() const { return sequences_.size(); }
    // Every live component of kind T, in creation order (for systems that look for their kind).
    template <class T, class F>
    void ForEachLive(F&& fn) const {
        registry_.ForEachLiveOfKind<T>(std::forward<F>(fn));
    }

    // Calls a hook, logging what it throws instead of letting it end the frame.
    template <class F>
    static void Guard(const char* hook, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogHookError(e.what());
        } catch (...) {
            LogHookError(std::string("unknown error in ") + hook);
        }
    }

private:
    // Points the facades at `engine`'s state, or at the process's own for null.
    static void UseState(Engine* engine);

    struct RunningSequence {
        std::weak_ptr<Component> host;
        Sequence::Handle root;
        bool cancelled = false;
    };
    struct PendingLoad {
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
    };
    struct PendingUnload {
        int buildIndex;
        std::shared_ptr<AsyncOperation> op;
    };
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };

    static void LogHookError(const std::string& what);
    template <class F>
    void ForEachSystem(F&& fn);
    void StartNewComponents();
    void RunSequences(bool endOfFrame);
    bool Advance(RunningSequence& s, bool endOfFrame);
    void CleanUpSequences();
    void ProcessLoads();
    void ProcessDestroys();
    void DestroyTree(GameObject& obj);
    void DestroyComponentNow(Component& c);
    Scene& BuildScene(int buildIndex);
    void UnloadNow(Scene& scene);

    // The facades' state first, so that it outlives everything whose hooks read it.
    TimeState time_;
    ApplicationState application_;
    MainThreadQueue mainThread_;
    // Before the scenes, so that it outlives the scenes and objects whose components it lists.
    ComponentRegistry registry_;
    std::vector<std::function<void()>> beforeSceneLoad_;
    std::unordered_map<int, SceneEntry> sceneEntries_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* activeScene_ = nullptr;
    std::vector<PendingLoad> pendingLoads_;
    std::vector<PendingUnload> pendingUnloads_;
    // Boxed, so an entry stays put while sequences started by a running one are added.
    std::vector<std::unique_ptr<RunningSequence>> sequences_;
    bool runningSequence_ = false;
    std::vector<Handle<GameObject>> pendingObjectDestroys_;
    std::vector<Handle<Component>> pendingComponentDestroys_;
    std::vector<std::shared_ptr<System>> systems_;
    std::unordered_map<std::type_index, System*> systemsByType_;
    double fixedAccumulator_ = 0;
    std::function<void(ApplicationEvent)> applicationListener_;
};

}  // namespace engine
