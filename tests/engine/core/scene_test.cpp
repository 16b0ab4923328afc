/*
 * Drives whole engines through scene loading, copying of templates and the per-scene registry, and
 * checks the results by lookups and by the order of hook lines in a log. Scenes are registered as
 * builder functions under an index; Boot and the load calls run those builders, which fill the
 * scene and attach the spies. LoadScene has its effect by the time it returns, while asynchronous
 * loads, unloads and Destroy are checked only after a Step. Tests therefore clear the log just
 * before the action they measure, and fetch scene pointers again after a reload.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/engine/core/spy.h"
#include "tests/support/frame_step.h"

using engine::Engine;
using testing_support::HookLog;
using testing_support::Spy;

namespace {
using testing_support::kFrame;

void BuildWithTaggedObject(engine::Scene& s) {
    auto& o = s.CreateObject("tagged");
    o.SetTag("Player");
}
}  // namespace

TEST(Scenes, AsyncLoadIsHeldBackAtNinetyPercent) {
    HookLog log;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    e.RegisterScene(0, "loading", [](engine::Scene& s) { s.CreateObject("screen"); });
    e.RegisterScene(1, "game",
                    [&](engine::Scene& s) { s.CreateObject("level").AddComponent<Spy>(log, "level"); });
    e.Boot(0);
    auto op = e.LoadSceneAsync(1);
    // Set before the first Step, so that no frame runs with activation allowed.
    op->allowSceneActivation = false;
    // Half a second of frames shows that the load stays held, and isn't merely slow to finish.
    for (int i = 0; i < 30; ++i) e.Step(kFrame);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    // No hook of the level has run while the load is held, so its objects are not awake behind the
    // loading screen.
    EXPECT_TRUE(log.lines.empty());

    op->allowSceneActivation = true;
    e.Step(kFrame);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(log.lines.front(), "level.Awake");
    ASSERT_NE(e.GetSceneByBuildIndex(0), nullptr);  // additive: the loading scene stays

    auto unload = e.UnloadSceneAsync(0);
    e.Step(kFrame);
    EXPECT_TRUE(unload->isDone);
    EXPECT_EQ(e.GetSceneByBuildIndex(0), nullptr);
}

TEST(Scenes, SurvivorsOutliveASingleLoadAndTagsAreFound) {
    HookLog log;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    e.RegisterScene(0, "a", [&](engine::Scene& s) {
        auto& keeper = s.CreateObject("keeper");
        keeper.AddComponent<Spy>(log, "keeper");
        // Called while the scene is still being built; the object moves to the persistent scene,
        // where it is looked up below.
        s.engine().DontDestroyOnLoad(keeper);
        s.CreateObject("gone").AddComponent<Spy>(log, "gone");
    });
    e.RegisterScene(1, "b", BuildWithTaggedObject);
    e.Boot(0);
    // Drops the waking lines from Boot, so that what remains comes from the load alone.
    log.lines.clear();
    e.LoadScene(1);
    // The exact list also shows that the keeper was neither disabled nor destroyed, nor woken a
    // second time.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"gone.OnDisable", "gone.OnDestroy"}));
    EXPECT_NE(e.PersistentScene().FindRoot("keeper"), nullptr);
    ASSERT_NE(e.FindWithTag("Player"), nullptr);
    EXPECT_EQ(e.FindWithTag("Player")->name, "tagged");
    EXPECT_EQ(e.FindWithTag("Nobody"), nullptr);
}

TEST(Scenes, BeforeSceneLoadEntriesRunFirst) {
    Engine e;
    std::vector<std::string> order;
    e.AddBeforeSceneLoad([&] { order.push_back("entry"); });
    e.RegisterScene(0, "a", [&](engine::Scene&) { order.push_back("scene"); });
    e.Boot(0);
    // Boot runs the entry and then the builder, each once.
    EXPECT_EQ(order, (std::vector<std::string>{"entry", "scene"}));
}

TEST(Templates, InstantiateCopiesTheTreeWithLocalPlacement) {
    HookLog log;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    auto& scene = e.CreateScene("test");
    auto tmpl = engine::GameObject::CreateTemplate("trash");
    tmpl->SetTag("Trash");
    tmpl->SetLayer(3);
    tmpl->transform().SetLocalPosition({1, 2, 3});
    tmpl->AddComponent<Spy>(log, "t");
    tmpl->CreateChild("piece").transform().SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(log.lines.empty());  // templates live outside scenes

    auto& parent = scene.CreateObject("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    // The copy keeps the template's local position and takes the parent's placement on top: 10 + 1
    // gives x = 11. The piece adds its own 1 to the copy's y of 2, which gives (11, 3, 3).
    auto& copy = engine::Instantiate(*tmpl, parent);
    EXPECT_EQ(copy.tag(), "Trash");
    EXPECT_EQ(copy.layer(), 3);
    EXPECT_EQ(copy.transform().localPosition(), (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(copy.transform().position(), (engine::Vec3{11, 2, 3}));
    ASSERT_NE(copy.Find("piece"), nullptr);
    EXPECT_EQ(copy.Find("piece")->transform().position(), (engine::Vec3{11, 3, 3}));
    // One pair of lines: the copy woke once, and the template still hasn't.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
    EXPECT_NE(copy.GetComponent<Spy>(), tmpl->GetComponent<Spy>());
}

TEST(Templates, RefusesComponentsThatCannotBeCopied) {
    // Derives straight from Component and not through engine::Cloneable, so the engine has no way
    // to duplicate it.
    struct Plain : engine::Component {};
    Engine e;
    auto& scene = e.CreateScene("test");
    auto tmpl = engine::GameObject::CreateTemplate("x");
    tmpl->AddComponent<Plain>();
    EXPECT_THROW(engine::Instantiate(*tmpl, scene), std::logic_error);
}

namespace {
struct Single : engine::Component {};
// Not a component: Keep makes one for the scene on first use, with the count at 0.
struct Shared {
    int uses = 0;
};
}  // namespace

// A scene's one-of components are its own: another scene has none of them, a newer one
// replaces an older, a destroyed one reads as none, and a rebuilt scene starts empty.
TEST(SceneRegistry, EachSceneKeepsItsOwnAndARebuiltSceneStartsEmpty) {
    Engine e;
    e.RegisterScene(0, "game", [](engine::Scene& s) {
        auto& one = s.CreateObject("one").AddComponent<Single>();
        s.registry().Set(one);
        // Raises the count once per build. A registry that survived the reload would show 2 at the
        // end of the test instead of 1.
        ++s.registry().Keep<Shared>().uses;
    });
    e.Boot(0);
    engine::Scene& other = e.CreateScene("other");
    engine::Scene* game = e.GetSceneByBuildIndex(0);
    Single* first = engine::FindInScene<Single>(game);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine::FindInScene<Single>(&other), nullptr);
    EXPECT_EQ(engine::FindInScene<Single>(nullptr), nullptr);
    EXPECT_EQ(other.registry().Keep<Shared>().uses, 0);

    auto& newer = game->CreateObject("newer").AddComponent<Single>();
    game->registry().Set(newer);
    game->registry().Forget(*first);  // not the scene's any more: nothing changes
    EXPECT_EQ(engine::FindInScene<Single>(game), &newer);
    // Destruction waits for the frame's end, hence the Step. The slot then reads as empty and
    // doesn't fall back to `first`, although the test never destroyed that one's object.
    e.Destroy(newer.gameObject());
    e.Step(kFrame);
    EXPECT_EQ(engine::FindInScene<Single>(game), nullptr);

    e.LoadScene(0);  // the scene built again
    // Fetched again because the load replaced the scene; `game`, `first` and `newer` must not be
    // used from here on.
    engine::Scene* rebuilt = e.GetSceneByBuildIndex(0);
    ASSERT_NE(engine::FindInScene<Single>(rebuilt), nullptr);
    EXPECT_EQ(rebuilt->registry().Keep<Shared>().uses, 1);
    EXPECT_EQ(engine::FindInScene<Single>(rebuilt)->gameObject().scene(), rebuilt);
}
