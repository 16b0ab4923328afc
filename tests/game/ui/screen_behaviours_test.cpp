// The small components scenes attach to interface objects: the popups' shared opening
// animation, objects that go after a delay or on some devices, the version label and the
// website button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/graphics/animator.h"
#include "engine/ui/text.h"
#include "game/ui/button_go_to_website.h"
#include "game/ui/destroy_after.h"
#include "game/ui/destroy_on_platform.h"
#include "game/ui/popup_effect.h"
#include "game/ui/show_version.h"
#include "services/browser.h"
#include "tests/support/interface_fixture.h"

namespace {

using engine::GameObject;
using engine::RuntimePlatform;

// Adds nothing of its own to InterfaceTest; the tests share its canvas, scene and engine under one
// suite name.
class ScreenBehaviours : public testing_support::InterfaceTest {};

// ---------------------------------------------------------------- PopupEffect

TEST_F(ScreenBehaviours, PopupsLoadTheirOpeningOnceAndPlayItEachTimeTheyAreShown) {
    // Counts runs of the loader below, which is how the test tells one shared controller from one
    // loaded for each popup.
    int loads = 0;
    engine::Resources::Register<engine::AnimatorController>(PopupEffect::kControllerName, [&] {
        ++loads;
        auto clip = std::make_shared<engine::AnimationClip>();
        // Grows from half size to full size over 0.3 s. That is 18 frames at 60 a second, so the
        // 30 frames run further down carry it past its end.
        clip->scale = {{0, {0.5f, 0.5f, 1}}, {0.3f, {1, 1, 1}}};
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddState("Idle").AddState(PopupEffect::kOpeningState, clip);
        return controller;
    });
    std::vector<GameObject*> popups;
    for (int i = 0; i < 3; ++i) {
        auto& o = canvas.CreateChild("Popup" + std::to_string(i));
        // Hidden before the components go on, so the popups open one after another in the loop
        // below and the first has to leave its controller for the other two.
        o.SetActive(false);
        o.AddComponent<engine::Animator>();
        o.AddComponent<PopupEffect>();
        popups.push_back(&o);
    }
    for (auto* o : popups) o->SetActive(true);
    Frames(1);  // their Start gives the controller again: the opening goes on
    EXPECT_EQ(loads, 1);
    for (auto* o : popups) {
        const auto* animator = o->GetComponent<engine::Animator>();
        EXPECT_TRUE(animator->IsInState(PopupEffect::kOpeningState)) << o->name;
        EXPECT_EQ(animator->controller(), PopupEffect::controller(&scene));
    }

    auto& first = *popups.front()->GetComponent<engine::Animator>();
    Frames(30);
    ASSERT_EQ(first.normalizedTime(), 1);
    // No frame runs between hiding, showing and the check, so the animation has to go back to its
    // beginning within SetActive itself.
    popups.front()->SetActive(false);
    popups.front()->SetActive(true);
    EXPECT_LT(first.normalizedTime(), 1) << "shown again, it opens again";
    EXPECT_EQ(loads, 1);

    // Another scene (a rebuilt one) loads its own, never the one of a scene that may be gone.
    engine::Scene& other = engine.CreateScene("other");
    auto& popup = other.CreateObject("Popup");
    popup.AddComponent<engine::Animator>();
    popup.AddComponent<PopupEffect>();
    Frames(1);
    EXPECT_EQ(loads, 2);
    // Null is ruled out first, because a null would also differ from the first scene's controller
    // and let the next check pass.
    ASSERT_NE(PopupEffect::controller(&other), nullptr);
    EXPECT_NE(PopupEffect::controller(&other), PopupEffect::controller(&scene));
}

// ---------------------------------------------------------------- DestroyAfter

TEST_F(ScreenBehaviours, DestroyAfterStartsANewWaitEachTimeTheObjectIsShown) {
    auto& o = canvas.CreateChild("Toast");
    o.SetActive(false);  // as scenes build it: the delay is set before it is first shown
    o.AddComponent<DestroyAfter>().Time = 1;
    o.SetActive(true);
    // The handle turns false once the object is destroyed, when the reference can no longer be
    // used.
    const auto toast = o.handle();
    // At 60 frames a second the wait of 1 s takes 60 frames. The first showing uses 45 and the
    // hidden time adds 60, so a wait that ran on while hidden would be over. After the second
    // showing 50 frames are too few and 62 are enough; had the first 45 been kept, the count at
    // the middle check would be 95.
    Frames(45);
    o.SetActive(false);
    Frames(60);
    ASSERT_TRUE(toast) << "hidden, it does not go";
    o.SetActive(true);
    Frames(50);
    EXPECT_TRUE(toast) << "the earlier wait was dropped";
    Frames(12);
    EXPECT_FALSE(toast);
}

// ---------------------------------------------------------------- DestroyOnPhone/Android/IOS

struct DeviceCase {
    RuntimePlatform device;
    // What must be gone on that device: the phone object goes on Android and iPhone alike, the
    // other two on their own system alone.
    bool phoneGone, androidGone, iosGone;
};

class DevicesTest : public ScreenBehaviours, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DevicesTest, ObjectsForOtherDevicesGo) {
    const DeviceCase& c = GetParam();
    // Set before the components are added, so they find this case's device whenever they look.
    engine::Application::SetRunsOn(c.device);
    // The component type appears only as a template parameter, with no argument to deduce it from,
    // which is why the calls below spell out operator().
    auto add = [&]<class T>(const char* name) {
        auto& o = canvas.CreateChild(name);
        o.AddComponent<T>();
        return o.handle();
    };
    const auto phone = add.operator()<Tarnwick::Utils::Helpers::UI::DestroyOnPhone>("Phone");
    const auto android = add.operator()<DestroyOnAndroid>("Android");
    const auto ios = add.operator()<DestroyOnIOS>("IOS");
    Frames(1);
    EXPECT_EQ(!phone, c.phoneGone);
    EXPECT_EQ(!android, c.androidGone);
    EXPECT_EQ(!ios, c.iosGone);
}

INSTANTIATE_TEST_SUITE_P(Devices, DevicesTest,
                         ::testing::Values(DeviceCase{RuntimePlatform::Desktop, false, false, false},
                                           DeviceCase{RuntimePlatform::Android, true, true, false},
                                           DeviceCase{RuntimePlatform::IPhone, true, false, true}));

// ---------------------------------------------------------------- ShowVersion

TEST_F(ScreenBehaviours, TheVersionLabelFillsInEachPlaceholderThenLosesItsComponent) {
    engine::Application::SetVersion("1.2.3");
    // Every full {0} is replaced, even twice in one text. Another number or a missing brace is no
    // placeholder, so the last text stays as written.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Version {0}", "Version 1.2.3"},
        {"{0} ({0})", "1.2.3 (1.2.3)"},
        {"No version here", "No version here"},
        {"{1} {0", "{1} {0"},
    };
    std::vector<engine::Text*> labels;
    for (const auto& [pattern, shown] : cases) {
        auto& o = canvas.CreateChild("Version");
        labels.push_back(&o.AddComponent<engine::Text>(pattern));
        o.AddComponent<ShowVersion>();
    }
    Frames(1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(labels[i]->text, cases[i].second);
        // The component goes even from a label that had no placeholder, while the label itself
        // stays.
        EXPECT_EQ(labels[i]->gameObject().GetComponent<ShowVersion>(), nullptr);
    }
}

// ---------------------------------------------------------------- Button_GoToWebsite

TEST_F(ScreenBehaviours, TheWebsiteButtonOpensItsPageOnEachTap) {
    struct RecordingBrowser : services::Browser {
        std::vector<std::string> opened;
        void OpenURL(const std::string& address) override { opened.push_back(address); }
    };
    auto browser = std::make_shared<RecordingBrowser>();
    // The instance is shared by the whole process, so it is set back at the end and later tests do
    // not record into this browser.
    services::Browser::SetInstance(browser);
    auto& o = ButtonAt("Button_Website", {100, 100, 300, 100});
    o.AddComponent<Tarnwick::Utils::Helpers::UI::Button_GoToWebsite>().URL = "https://example.org/";
    Tap(o);
    Tap(o);
    EXPECT_EQ(browser->opened, (std::vector<std::string>{"https://example.org/", "https://example.org/"}));
    services::Browser::SetInstance(nullptr);
}

}  // namespace
