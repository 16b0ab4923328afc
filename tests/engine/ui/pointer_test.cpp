// What the UiEventSystem delivers for presses, lifts and drags, and what it tells Input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "ui_fixture.h"

using engine::GameObject;
using engine::PointerEvent;
using engine::Vec2;

namespace {

using Log = std::vector<std::string>;

// Records every pointer notification as "<object> <hook>".
class PointerSpy : public engine::Component {
public:
    // The log is kept by address, so several spies can write into one list and their relative
    // order shows.
    explicit PointerSpy(Log& log) : log_(&log) {}
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnSelect(const PointerEvent& e) override { Note("select", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
    void OnBeginDrag(const PointerEvent& e) override { Note("begin-drag", e); }
    void OnDrag(const PointerEvent& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Note("end-drag", e); }
    PointerEvent last;

private:
    // Copies the event, so a test can still read its fields after the hook has returned. Only the
    // latest event is kept, whichever hook brought it.
    void Note(const char* what, const PointerEvent& e) {
        log_->push_back(gameObject().name + " " + what);
        last = e;
    }
    Log* log_;
};

// Two images on one canvas, in reference pixels from the top left: A covers x 100 to 300 and y 100
// to 200, B the same x and y 400 to 500. So {150, 150} hits A, {150, 450} hits B and {600, 1000}
// hits neither.
class Pointer : public ui_test::UiFixture {
public:
    Pointer() {
        GameObject& canvas = MakeCanvas("Canvas");
        a = &ImageChild(canvas, "A", {100, 100, 200, 100});
        spyA = &a->AddComponent<PointerSpy>(log);
        b = &ImageChild(canvas, "B", {100, 400, 200, 100});
        b->AddComponent<PointerSpy>(log);
    }
    // Empties the log as it returns it, so the next expectation sees just what was delivered since
    // this call.
    Log Take() { return std::exchange(log, {}); }

    Log log;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    PointerSpy* spyA = nullptr;
};

TEST_F(Pointer, DownAndUpOnTheSameElementClicks) {
    Down({150, 150});
    EXPECT_EQ(Take(), (Log{"A down", "A select"}));
    Frames(3);
    EXPECT_EQ(Take(), Log{});
    Up({156, 154});  // moved less than the drag threshold
    EXPECT_EQ(Take(), (Log{"A up", "A click"}));
}

TEST_F(Pointer, DownOnOneUpOnAnotherClicksNothing) {
    Down({150, 150});
    Move({150, 450});
    Up({150, 450});
    // The lift goes to the object that took the press, not to the one under the finger, so B hears
    // nothing. The lift comes before the end of the drag.
    EXPECT_EQ(Take(), (Log{"A down", "A select", "A begin-drag", "A drag", "A up", "A end-drag"}));
}

TEST_F(Pointer, ComingBackOverThePressedElementStillClicks) {
    Down({150, 150});
    Move({150, 450});
    Move({150, 160});
    Up({150, 160});
    // A click depends on where the finger lifts, not on whether a drag took place. It falls
    // between the lift and the end of the drag.
    EXPECT_EQ(Take(), (Log{"A down", "A select", "A begin-drag", "A drag", "A drag", "A up", "A click",
                           "A end-drag"}));
}

TEST_F(Pointer, DragBeginsPastTheThresholdAndFollowsEveryMove) {
    Down({150, 150});
    Move({158, 150});  // 8 px
    EXPECT_EQ(Take(), (Log{"A down", "A select"}));
    Move({162, 150});  // 12 px from where it went down
    EXPECT_EQ(Take(), (Log{"A begin-drag", "A drag"}));
    EXPECT_EQ(spyA->last.delta, Screen({162, 150}) - Screen({150, 150}));  // since the press: none between
    Frames(2);                                                             // held still: no drag
    Move({170, 150});
    EXPECT_EQ(Take(), (Log{"A drag"}));
    // The delta runs from the last delivered drag, here 8 reference px. The two still frames
    // neither send an event nor change that starting point.
    EXPECT_EQ(spyA->last.delta, Screen({170, 150}) - Screen({162, 150}));
    EXPECT_EQ(spyA->last.referencePosition, (Vec2{170, 150}));
    EXPECT_EQ(spyA->last.position, Screen({170, 150}));
    EXPECT_EQ(spyA->last.button, engine::PointerButton::Left);
}

TEST_F(Pointer, APressOutsideEveryElementDeliversNothing) {
    Down({600, 1000});
    // The receiver is chosen when the finger goes down; sliding onto A later does not hand it the
    // press.
    Move({150, 150});
    Up({150, 150});
    EXPECT_EQ(Take(), Log{});
}

TEST_F(Pointer, ACancelledTouchLiftsWithoutAClick) {
    Down({150, 150});
    // The cancel lies 150 px from the press, well past the drag threshold, yet it counts as a lift
    // alone. It is only queued here, so the frame below has to run before anything is delivered.
    fingers->FingerCancel(0, Screen({150, 300}));  // taken away elsewhere: no drag either
    Frames();
    EXPECT_EQ(Take(), (Log{"A down", "A select", "A up"}));
}

TEST_F(Pointer, AHandlerHiddenDuringThePressGetsNoLift) {
    Down({150, 150});
    a->SetActive(false);
    Up({150, 150});
    EXPECT_EQ(Take(), (Log{"A down", "A select"}));
}

TEST_F(Pointer, EveryLiveComponentOfTheHandlerHearsInOrderAndAThrowIsLogged) {
    class Thrower : public engine::Component {
    public:
        bool HandlesPointer() const override { return true; }
        void OnPointerDown(const PointerEvent&) override { throw std::runtime_error("thrower failed"); }
    };
    a->AddComponent<Thrower>();
    a->AddComponent<PointerSpy>(log).SetEnabled(false);
    a->AddComponent<PointerSpy>(log);
    engine::Log::Capture errors;
    Down({150, 150});
    // The down reaches the whole object before the first select. The two entries come from the
    // first and last spies: the disabled one is silent, and the throw between them does not keep
    // the last from hearing.
    EXPECT_EQ(Take(), (Log{"A down", "A down", "A select", "A select"}));
    EXPECT_EQ(errors.Lines(), std::vector<std::string>{"thrower failed"});
}

TEST_F(Pointer, ButtonClicksOnlyWhenInteractable) {
    auto& button = a->AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    button.interactable = false;
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    button.interactable = true;
    Down({150, 150});
    Up({150, 450});
    EXPECT_EQ(clicks, 1);
    // Called directly, past the event system, to test the button's own check. It is interactable
    // at this point, so the right mouse button is the one reason to refuse.
    button.OnPointerClick({.button = engine::PointerButton::Right});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, APressThatBeganOverTheInterfaceStaysOverItWhileHeld) {
    EXPECT_FALSE(input.IsPointerOverUI(0));
    Down({150, 150});
    EXPECT_TRUE(input.IsPointerOverUI(0));
    Move({600, 1000});  // off every element
    EXPECT_TRUE(input.IsPointerOverUI(0));
    Up({600, 1000});
    EXPECT_TRUE(input.IsPointerOverUI(0));  // the lift's frame still belongs to the press
    Frames();
    EXPECT_FALSE(input.IsPointerOverUI(0));
}

TEST_F(Pointer, APressThatBeganOverTheGameIsOverTheInterfaceOnlyWhileOverIt) {
    // With no element under the first touch, the answer follows the finger's current place from
    // frame to frame, unlike a press that began on an element.
    Down({600, 1000});
    EXPECT_FALSE(input.IsPointerOverUI(0));
    Move({150, 150});
    EXPECT_TRUE(input.IsPointerOverUI(0));
    Move({600, 900});
    EXPECT_FALSE(input.IsPointerOverUI(0));
    EXPECT_FALSE(input.IsPointerOverUI(1));  // not on the screen
}

TEST_F(Pointer, TwoFingersPressTwoElements) {
    Down({150, 150}, 0);
    Down({150, 450}, 1);
    EXPECT_EQ(events.PressedObject(0), a);
    EXPECT_EQ(events.PressedObject(1), b);
    // Lifted in the opposite order to the presses. Each finger has its own pressed object, so both
    // still click.
    Up({150, 450}, 1);
    Up({150, 150}, 0);
    EXPECT_EQ(Take(),
              (Log{"A down", "A select", "B down", "B select", "B up", "B click", "A up", "A click"}));
}

TEST(UiEventSystemSetUp, NeedsInputFirst) {
    engine::Engine e;
    // The engine has no Input yet, so adding the event system throws. UiScene meets this rule by
    // declaring its input member before events.
    EXPECT_THROW(e.AddSystem<engine::UiEventSystem>(e), std::logic_error);
}

}  // namespace
