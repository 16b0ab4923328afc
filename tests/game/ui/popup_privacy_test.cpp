// The privacy-consent popup as the game scene holds it: hidden until LoadedSceneScript opens it
// when the scene starts, worked by taps through the input queue.
#include "game/ui/popup_privacy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/loaded_scene_script.h"
#include "services/browser.h"
#include "tests/support/interface_fixture.h"

namespace {

using engine::GameObject;

// Builds a privacy window with its two buttons, a hidden tutorial and the script that opens the
// window, then plays the user's part with taps. A recording browser stands in for the real one,
// consent is read back from the fixture's settings, and removal is seen through a handle taken
// while building. Build() only assembles the objects: a test has to run frames before the window
// is open.
struct RecordingBrowser : services::Browser {
    std::vector<std::string> opened;
    void OpenURL(const std::string& address) override { opened.push_back(address); }
};

class PrivacyPopupTest : public testing_support::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        services::Browser::SetInstance(browser);
    }
    void TearDown() override {
        services::Browser::SetInstance(nullptr);
        InterfaceTest::TearDown();
    }

    void Build() {
        window = &ImageAt("Popup_Privacy", {0, 0, 750, 1334});
        // Hidden before the popup component is added, so the popup cannot start until its buttons,
        // tutorial and address are in place.
        window->SetActive(false);
        read = &ImageAt("Button_ReadPrivacy", {150, 700, 450, 100}, window);
        accept = &ImageAt("Button_AcceptPrivacy", {150, 850, 450, 100}, window);
        tutorial = &canvas.CreateChild("Tutorial");
        tutorial->SetActive(false);
        auto& popup = window->AddComponent<Popup_Privacy>();
        popup.ReadPrivacy = read->AddComponent<engine::Button>().handle<engine::Button>();
        popup.AcceptPrivacy = accept->AddComponent<engine::Button>().handle<engine::Button>();
        popup.Tutorial = tutorial->handle();
        popup.PrivacyURL = kAddress;
        scene.CreateObject("LoadedSceneScript").AddComponent<LoadedSceneScript>().WindowPrivacy =
            window->handle();
        // The plain window pointer must not be used once the popup is removed; the handle turns
        // false instead.
        windowHandle = window->handle();
    }
    bool Accepted() { return settings().getBool("accepted_privacy"); }

    static constexpr const char* kAddress = "https://example.org/privacy";
    std::shared_ptr<RecordingBrowser> browser = std::make_shared<RecordingBrowser>();
    GameObject* window = nullptr;
    GameObject* read = nullptr;
    GameObject* accept = nullptr;
    GameObject* tutorial = nullptr;
    engine::Handle<GameObject> windowHandle;
};

TEST_F(PrivacyPopupTest, OnTheFirstStartReadingLeavesItOpenAndAcceptingStoresConsentAndRemovesIt) {
    Build();
    // The script opens the window as the scene starts, and the popup then needs a frame of its own
    // to start.
    Frames(2);
    ASSERT_TRUE(window->activeSelf()) << "the scene's start opens it";

    Tap(*read);
    EXPECT_EQ(browser->opened, std::vector<std::string>{kAddress});
    EXPECT_TRUE(windowHandle);
    EXPECT_FALSE(tutorial->activeSelf());
    EXPECT_FALSE(Accepted());

    Tap(*accept);
    EXPECT_TRUE(Accepted());
    EXPECT_TRUE(tutorial->activeSelf());
    EXPECT_FALSE(windowHandle) << "the popup is removed";
    // Still the single entry from the read button: accepting opens no page.
    EXPECT_EQ(browser->opened.size(), 1u);
}

TEST_F(PrivacyPopupTest, OnceAcceptedItRemovesItselfAsItStartsAndLeavesTheTutorialAlone) {
    // Stored before any frame runs, so the popup already finds it when it starts.
    settings().setValue("accepted_privacy", true);
    Build();
    Frames(2);  // opened as the scene starts, it starts in the next frame
    EXPECT_FALSE(windowHandle);
    EXPECT_FALSE(tutorial->activeSelf());
}

}  // namespace
