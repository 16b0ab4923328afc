// The window stack: only its top is shown; going back shows the one under it again.
#include "game/ui/ui_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/interface_fixture.h"

namespace {

using Tarnwick::Utils::Helpers::UI::UIManager;

class WindowStack : public testing_support::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        Prepare();
    }
    // A new manager and new windows, as the scenes leave them: A shown, B and C hidden.
    void Prepare() {
        if (manager) engine.DestroyImmediate(manager->gameObject());
        for (auto& [name, w] : windows) engine.DestroyImmediate(*w);
        answers.clear();
        manager = &scene.CreateObject("UIManager").AddComponent<UIManager>();
        for (const char* name : {"A", "B", "C"}) {
            windows[name] = &canvas.CreateChild(name);
            windows[name]->SetActive(std::string(name) == "A");
        }
    }

    // Runs "go A", "open B", "back", "close" and "click" (whose answer is recorded).
    void Run(const std::vector<std::string>& ops) {
        for (const auto& op : ops) {
            std::istringstream words(op);
            std::string verb, window;
            words >> verb >> window;
            if (verb == "go") manager->GoToScreen(*windows.at(window));
            if (verb == "open") manager->OpenWindow(*windows.at(window));
            if (verb == "back") manager->GoBack();
            if (verb == "close") manager->CloseWindow();
            if (verb == "click") answers.push_back(manager->CanClick());
        }
    }
    std::string Stack() const {
        std::string s;
        for (const auto& w : manager->screens) s += w ? w->name : "?";
        return s;
    }
    std::string Shown() const {
        std::string s;
        for (const auto& [name, w] : windows)
            if (w->activeSelf()) s += name;
        return s;
    }

    UIManager* manager = nullptr;
    std::map<std::string, engine::GameObject*> windows;
    std::vector<bool> answers;
};

TEST_F(WindowStack, OperationsShowOnlyTheTopWindow) {
    struct Case {
        std::vector<std::string> ops;
        std::string stack, shown;
        std::vector<bool> answers;
    } cases[] = {
        // Nothing to go back from or close: the windows stay as they were.
        {{"back"}, "", "A", {}},
        {{"close"}, "", "A", {}},
        {{"click"}, "", "A", {true}},
        {{"go B"}, "B", "AB", {}},  // A was never on the stack, so nothing hid it
        {{"go A", "go B"}, "AB", "B", {}},
        {{"go A", "open B", "back"}, "A", "A", {}},
        // The same window twice: it stays shown, and going back once shows the lower copy.
        {{"go B", "go B"}, "BB", "AB", {}},
        {{"go A", "go A", "back"}, "A", "A", {}},
        {{"go A", "go A", "back", "back"}, "", "", {}},
        {{"go A", "go B", "click"}, "A", "A", {false}},
        {{"go B", "click"}, "", "A", {true}},
        {{"go A", "go B", "go C", "close"}, "", "", {}},
        {{"go A", "go B", "go C", "back", "go C"}, "ABC", "C", {}},
    };
    for (const auto& c : cases) {
        Prepare();
        Run(c.ops);
        std::string trace;
        for (const auto& op : c.ops) trace += op + "; ";
        EXPECT_EQ(Stack(), c.stack) << trace;
        EXPECT_EQ(Shown(), c.shown) << trace;
        EXPECT_EQ(answers, c.answers) << trace;
    }
}

TEST_F(WindowStack, TheNewestManagerIsTheInstanceUntilItIsGone) {
    EXPECT_EQ(UIManager::Instance(&scene), manager);
    auto& newer = scene.CreateObject("Another").AddComponent<UIManager>();
    EXPECT_EQ(UIManager::Instance(&scene), &newer);
    engine.Destroy(newer.gameObject());
    Frames();
    EXPECT_EQ(UIManager::Instance(&scene), nullptr);  // the older one does not come back
}

TEST_F(WindowStack, AWindowDestroyedOnTheStackIsSkipped) {
    Run({"go A", "go B"});
    engine.Destroy(*windows["B"]);
    Frames();
    windows.erase("B");
    Run({"back"});
    EXPECT_EQ(Stack(), "A");
    EXPECT_EQ(Shown(), "A");
}

}  // namespace
