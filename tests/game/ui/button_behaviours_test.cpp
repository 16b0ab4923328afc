// Button behaviours driven by real presses through the input queue and the interface's event
// system: ButtonExtended's lists, ButtonDelay, ClickableButton's messages, the haptic and
// vibrating buttons, and HideIfClicked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/ui/button_delay.h"
#include "game/ui/button_extended.h"
#include "game/ui/button_haptic_feedback.h"
#include "game/ui/button_vibrate.h"
#include "game/ui/clickable_button.h"
#include "game/ui/hide_if_clicked.h"
#include "game/ui/messages.h"
#include "game/ui/vibration.h"
#include "services/local_android.h"
#include "tests/support/interface_fixture.h"

namespace {

using engine::GameObject;
using engine::PointerButton;
using Tarnwick::Pellamoor::Helpers::UI::ButtonDelay;
using Tarnwick::Utils::Helpers::UI::ButtonExtended;
using ::testing::ElementsAre;

// Presses a button through the interface and checks what the behaviour attached to it does. A test
// adds its component to the fixture's button, sends touches at points on or off it and runs
// frames, then reads what was heard, logged or changed. The click counter is fed by the button's
// own listener, so it shows whether an ordinary click still arrives beside the behaviour. The
// vibration tests add a local Android bridge whose recorded calls they count.
class ButtonBehaviours : public testing_support::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        MakeButton();
    }
    // A new button in place of the old one.
    void MakeButton() {
        // Removed at once, so the old button is not left under the new one, which takes the same
        // rectangle.
        if (button) engine.DestroyImmediate(*button);
        button = &ButtonAt("Button", {100, 100, 200, 100});
        // The counter belongs to the fixture, not the button, so it has to start over with each
        // new one.
        clicks = 0;
        Widget().onClick.Subscribe([this] { ++clicks; });
    }
    engine::Button& Widget() const { return *button->GetComponent<engine::Button>(); }
    // Frames from now until the button can be pressed.
    int FramesUntilInteractable() {
        // Each pass runs a frame before looking, so the result counts from 1. The limit turns a
        // button that never comes on into -1, which matches no expected count.
        for (int n = 1; n <= 100; ++n) {
            Frames();
            if (Widget().interactable) return n;
        }
        return -1;
    }

    GameObject* button = nullptr;
    int clicks = 0;
    // The first point is the button's centre, 100 + 200/2 by 100 + 100/2. The second lies outside,
    // as the button spans only 100 to 300 across.
    const engine::Vec2 on{200, 150}, off{600, 1000};
};

// ---------------------------------------------------------------- ButtonExtended

TEST_F(ButtonBehaviours, ButtonExtendedRepublishesDownSelectDragAndUpInTheirOrder) {
    auto& extended = button->AddComponent<ButtonExtended>();
    std::vector<std::string> heard;
    extended.OnPointerDown.Subscribe([&] { heard.push_back("down"); });
    extended.OnPointerSelect.Subscribe([&] { heard.push_back("select"); });
    extended.OnBeginDragHandler.Subscribe([&] { heard.push_back("drag"); });
    // The returned token is kept because unsubscribing needs it.
    const auto up = extended.OnPointerUp.Subscribe([&] { heard.push_back("up"); });

    Down(on);
    Move(on + engine::Vec2{5, 0});  // within the drag threshold
    EXPECT_THAT(heard, ElementsAre("down", "select"));
    Move(on + engine::Vec2{30, 0});
    Move(on + engine::Vec2{40, 0});  // one begin-drag per press
    Up(on + engine::Vec2{40, 0});
    EXPECT_THAT(heard, ElementsAre("down", "select", "drag", "up"));

    heard.clear();
    extended.OnPointerUp.Unsubscribe(up);
    Tap(on);
    // The tap still lifts, but the only listener for that is gone, and without movement there is
    // no drag.
    EXPECT_THAT(heard, ElementsAre("down", "select"));
    Tap(off);  // elsewhere: nothing
    EXPECT_THAT(heard, ElementsAre("down", "select"));
}

TEST_F(ButtonBehaviours, ButtonExtendedWithoutSubscribersTakesPressesQuietly) {
    button->AddComponent<ButtonExtended>();
    engine::Log::Capture log;
    Tap(on);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ButtonBehaviours, ButtonExtendedTakesThePressOnAnObjectWithoutAButton) {
    GameObject& pad = ImageAt("Pad", {100, 500, 200, 100});
    int downs = 0;
    pad.AddComponent<ButtonExtended>().OnPointerDown.Subscribe([&] { ++downs; });
    Tap(Centre(pad));
    EXPECT_EQ(downs, 1);
}

// ---------------------------------------------------------------- ButtonDelay

TEST_F(ButtonBehaviours, ButtonDelayKeepsTheButtonOffForItsDelayEachTimeItIsShown) {
    // At 1/60 s a frame, 0.09 s is 5.4 frames: six frames add time and the seventh enables the
    // button. Likewise 0.49 s is 29.4 frames, giving 30 + 1. Neither delay ends on a frame
    // boundary, so rounding cannot shift the count.
    struct Case {
        float delay;
        int frames;  // the first frame only adds time; strictly more than the delay is needed
    } cases[] = {{0, 2}, {0.09f, 7}, {0.49f, 31}};
    for (const auto& c : cases) {
        auto& delay = button->AddComponent<ButtonDelay>();
        // Set after creation has already turned the button off, but before a frame has run, so the
        // whole count uses this delay.
        delay.TimeDelay = c.delay;
        EXPECT_FALSE(Widget().interactable) << "created";
        EXPECT_EQ(FramesUntilInteractable(), c.frames) << c.delay;
        // The frame that enables it adds no time.
        EXPECT_NEAR(delay.Cooldown, static_cast<float>(c.frames - 1) * kFrame, 1e-5f);

        // Shown again: off, and the delay starts over; hidden within it: interactable at once.
        button->SetActive(false);
        button->SetActive(true);
        EXPECT_FALSE(Widget().interactable);
        EXPECT_EQ(delay.Cooldown, 0);
        // One frame is too few even for a delay of 0, which needs two, so the hiding below falls
        // within the delay in every case.
        Frames();
        button->SetActive(false);
        EXPECT_TRUE(Widget().interactable);
        // Time spent hidden must not count: the delay has to start from 0 and take its full number
        // of frames again.
        Frames(3);
        button->SetActive(true);
        EXPECT_FALSE(Widget().interactable);
        EXPECT_EQ(delay.Cooldown, 0);
        EXPECT_EQ(FramesUntilInteractable(), c.frames) << c.delay;
        // Without a new button the next case would add a second ButtonDelay beside this one.
        MakeButton();
    }
}

TEST_F(ButtonBehaviours, AButtonStillInItsDelayIgnoresATap) {
    button->AddComponent<ButtonDelay>().TimeDelay = 1;
    Tap(on);
    EXPECT_EQ(clicks, 0);
    Frames(60);
    Tap(on);
    // One click, not two: the tap made during the delay is dropped, not kept for later.
    EXPECT_EQ(clicks, 1);
}

// ---------------------------------------------------------------- ClickableButton

// Receives both click messages and any other it is told to expect.
class ItemReceiver : public engine::Component, public Tarnwick::Utils::Helpers::MessageReceiver {
public:
    // Holds a reference, so the vector must outlive the component. Receivers given the same vector
    // add to one list.
    explicit ItemReceiver(std::vector<std::string>& heard) : heard_(heard) {}
    bool ReceiveMessage(std::string_view name, GameObject& arg) override {
        if (name != "OnLeftClickItem" && name != "OnRightClickItem") return false;
        // The argument is the clicked object, not the receiver's own, hence
        // "OnLeftClickItem(Button)" although the receiver sits on Inventory.
        heard_.push_back(std::string(name) + "(" + arg.name + ")");
        return true;
    }

private:
    std::vector<std::string>& heard_;
};

TEST_F(ButtonBehaviours, ClickableButtonSendsLeftAndRightClicksToEveryReceiverOfItsTarget) {
    std::vector<std::string> heard;
    GameObject& ui = scene.CreateObject("Inventory");
    ui.AddComponent<ItemReceiver>(heard);
    ui.AddComponent<engine::RectTransform>();  // a component with no such methods is passed over
    // A second receiver after the component that takes no messages: delivery must stop neither at
    // the first receiver nor at the one passed over.
    ui.AddComponent<ItemReceiver>(heard);
    auto& clickable = button->AddComponent<ClickableButton>();
    clickable.ui = ui.handle();

    Tap(on);  // a touch is a left click
    EXPECT_THAT(heard, ElementsAre("OnLeftClickItem(Button)", "OnLeftClickItem(Button)"));

    // The input has no other buttons: the event system's notification as a mouse would send it.
    struct Case {
        PointerButton button;
        std::vector<std::string> heard;
    } cases[] = {
        {PointerButton::Right, {"OnRightClickItem(Button)", "OnRightClickItem(Button)"}},
        {PointerButton::Middle, {}},
    };
    for (const auto& c : cases) {
        // Drops what the tap or the previous case left, which matters most for the middle button,
        // where nothing is expected.
        heard.clear();
        engine::PointerEvent e;
        e.button = c.button;
        clickable.OnPointerClick(e);
        EXPECT_EQ(heard, c.heard) << static_cast<int>(c.button);
    }
}

TEST_F(ButtonBehaviours, ClickableButtonWithoutATargetSendsNothing) {
    std::vector<std::string> heard;
    GameObject& ui = scene.CreateObject("Inventory");
    ui.AddComponent<ItemReceiver>(heard);
    auto& clickable = button->AddComponent<ClickableButton>();
    engine::Log::Capture log;
    Tap(on);
    // The second way to have no target: ui is set, but its object is destroyed before the tap.
    clickable.ui = ui.handle();
    engine.Destroy(ui);
    // Lets the destruction go through before the next press.
    Frames();
    Tap(on);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.Lines().empty());
}

// ---------------------------------------------------------------- haptics and vibration

class VibratingButtons : public ButtonBehaviours {
protected:
    void SetUp() override {
        ButtonBehaviours::SetUp();
        os = std::make_shared<services::android::LocalAndroid>(26);
        // The bridge and the test share this object, so calls made by the buttons can be counted
        // here. It is new for each test and starts with no calls.
        services::android::AndroidBridge::SetInstance(os);
    }
    void TearDown() override {
        ButtonBehaviours::TearDown();
        // The instance is static and would otherwise carry over into the next test.
        services::android::AndroidBridge::SetInstance(nullptr);
    }
    int Vibrations() const {
        int n = 0;
        // The comparison adds 1 for a matching call and 0 for another, so other calls to the
        // bridge do not disturb the count.
        for (const auto& call : os->Calls()) n += call.member == "vibrate";
        return n;
    }
    std::shared_ptr<services::android::LocalAndroid> os;
};

TEST_F(VibratingButtons, ButtonVibrateBuzzesOnEachClickWhileVibrationIsOn) {
    button->AddComponent<Button_Vibrate>().feedback = Tarnwick::Utils::Helpers::ImpactFeedback::Heavy;
    // Keeps its default feedback, and its vibration adds to the same count.
    ButtonAt("Other", {100, 400, 200, 100}).AddComponent<Button_Vibrate>();
    Tap(on);
    Tap({200, 450});
    EXPECT_EQ(Vibrations(), 2);
    Down(on);
    Up(off);  // lifted elsewhere: no click
    EXPECT_EQ(Vibrations(), 2);
    // Switched off after the components exist, so the setting has to be read at each click.
    settings().setValue("vibration_enabled", false);
    Tap(on);
    EXPECT_EQ(Vibrations(), 2);
    // The first and last taps on this button; the tap on Other and the press lifted elsewhere do
    // not count.
    EXPECT_EQ(clicks, 2);  // the button's own listeners still run
}

TEST_F(VibratingButtons, ButtonHapticFeedbackDoesNothingHere) {
    button->AddComponent<Tarnwick::Vossgard::Helpers::UI::Button_HapticFeedback>();
    engine::Log::Capture log;
    Tap(on);
    EXPECT_EQ(clicks, 1);
    // Stricter than counting vibrations: no call of any kind may reach the bridge.
    EXPECT_TRUE(os->Calls().empty());
    EXPECT_TRUE(log.Lines().empty());
}

// ---------------------------------------------------------------- HideIfClicked

TEST_F(ButtonBehaviours, HideIfClickedGoesInTheFirstFrameWithATouchAnywhere) {
    // One touch lands on the button and one on empty space. Both miss the hint, which covers only
    // 0 to 50 each way.
    for (engine::Vec2 at : {on, off}) {
        GameObject& hint = ImageAt("Hint", {0, 0, 50, 50});
        hint.AddComponent<HideIfClicked>();
        // Frames without a touch must leave the hint showing, so time alone does not hide it.
        Frames(5);
        EXPECT_TRUE(hint.activeSelf());
        Down(at);
        EXPECT_FALSE(hint.activeSelf()) << at.x;
        // Ends the touch, or the next pass's hint would meet it still held and hide during its
        // five idle frames.
        Up(at);
        engine.DestroyImmediate(hint);
    }
}

}  // namespace
