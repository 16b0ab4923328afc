/*
 * Feeds finger events and typed text into Input and checks what the game sees frame by frame.
 * Events wait in a FingerQueue, one of the input's sources, until an engine step drains them. A
 * TouchRecorder keeps the touches of each frame for looking back, while the input's own getters
 * tell about the latest frame.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/finger_queue.h"
#include "tests/engine/input/touch_recorder.h"
#include "tests/support/frame_step.h"

using engine::FingerQueue;
using engine::Input;
using engine::TouchPhase;
using engine::Vec2;
using testing_support::TouchRecorder;
using Phases = std::vector<TouchPhase>;
using P = TouchPhase;

namespace {

using testing_support::kFrame;

// Fingers fed through a platform queue, one engine frame at a time.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        input = &e.AddSystem<Input>();
        // The queue is shared: the test goes on filling it while the input drains it.
        input->AddSource(queue);
        recorder = &e.CreateScene("test").CreateObject("recorder").AddComponent<TouchRecorder>();
    }
    void Frame() { e.Step(kFrame); }

    engine::Engine e;
    std::shared_ptr<FingerQueue> queue = std::make_shared<FingerQueue>();
    Input* input = nullptr;
    TouchRecorder* recorder = nullptr;
};

TEST_F(InputTest, ATapInsideOneFrameStillShowsBeganThenEnded) {
    queue->FingerDown(0, {10, 10});
    queue->FingerUp(0, {12, 10});
    Frame();
    Frame();
    Frame();
    // Both events were queued before the first step, but the lift is held for the second, so code
    // that looks once a frame sees the press.
    EXPECT_EQ(recorder->Phases(0), (Phases{P::Began, P::Ended}));
    EXPECT_EQ(recorder->frames[1].at(0).deltaPosition, (Vec2{2, 0}));
    EXPECT_TRUE(recorder->frames[2].empty());
}

TEST_F(InputTest, FingersAreKeptApartAndInPressOrder) {
    queue->FingerDown(5, {100, 100});
    Frame();
    queue->FingerDown(2, {300, 300});
    queue->FingerMove(5, {110, 90});
    Frame();
    ASSERT_EQ(input->touchCount(), 2);
    // The index follows the order of pressing, not the finger's id: 5 went down first and stays
    // ahead of 2.
    EXPECT_EQ(input->GetTouch(0).fingerId, 5);
    EXPECT_EQ(input->GetTouch(0).phase, P::Moved);
    EXPECT_EQ(input->GetTouch(0).deltaPosition, (Vec2{10, -10}));
    EXPECT_EQ(input->GetTouch(1).fingerId, 2);
    EXPECT_EQ(input->GetTouch(1).phase, P::Began);
    EXPECT_THROW(input->GetTouch(2), std::invalid_argument);
    // GetTouch takes an index below touchCount, so with two touches 2 and -1 are refused.
    EXPECT_THROW(input->GetTouch(-1), std::invalid_argument);

    queue->FingerCancel(5, {110, 90});
    queue->FingerUp(2, {300, 300});
    Frame();
    EXPECT_EQ(recorder->Phases(5), (Phases{P::Began, P::Moved, P::Canceled}));
    EXPECT_EQ(recorder->Phases(2), (Phases{P::Began, P::Ended}));
}

TEST_F(InputTest, EventsOfUnknownFingersAreIgnoredAndPressesAfterALiftWait) {
    queue->FingerMove(3, {1, 1});
    queue->FingerUp(3, {1, 1});
    Frame();
    EXPECT_EQ(input->touchCount(), 0);

    queue->FingerDown(1, {0, 0});
    Frame();
    queue->FingerUp(1, {0, 0});
    // The second step shows only the lift; the new press has to wait for the third, or the first
    // touch would never be seen to end.
    queue->FingerDown(1, {50, 50});  // pressed again before the next frame
    Frame();
    Frame();
    EXPECT_EQ(recorder->Phases(1), (Phases{P::Began, P::Ended, P::Began}));
    EXPECT_EQ(input->GetTouch(0).position, (Vec2{50, 50}));
}

TEST_F(InputTest, PointerOverUIAsksTheInterfaceForFingersOnTheScreen) {
    queue->FingerDown(0, {20, 20});
    queue->FingerDown(1, {500, 500});
    Frame();
    EXPECT_FALSE(input->IsPointerOverUI(0));  // no interface yet

    // The test says yes to finger 9 as well, so the false for it below comes from the input's own
    // check that the finger is on the screen.
    input->SetFingerOverUITest([](int fingerId) { return fingerId == 1 || fingerId == 9; });
    EXPECT_FALSE(input->IsPointerOverUI(0));
    EXPECT_TRUE(input->IsPointerOverUI(1));
    EXPECT_FALSE(input->IsPointerOverUI(9));  // not on the screen
}

// Types into the input once, from inside its drain, as a scripted source would.
class TypingSource : public engine::InputSource {
public:
    TypingSource(Input& input, std::string text) : input_(&input), text_(std::move(text)) {}
    void Drain(double, std::vector<engine::FingerEvent>&) override {
        // Nothing here stops a second typing. The empty text at the end of the test relies on the
        // input no longer draining a source once Finished is true.
        input_->AddText(text_);
        done_ = true;
    }
    bool Finished() const override { return done_; }

private:
    Input* input_;
    std::string text_;
    bool done_ = false;
};

TEST_F(InputTest, TypedTextShowsForOneFrame) {
    input->AddText("ab");
    input->AddText("\b");
    Frame();
    // Texts added before a step are joined in order, and the backspace stays in as a character
    // instead of deleting the b.
    EXPECT_EQ(input->TextThisFrame(), "ab\b");
    input->AddSource(std::make_shared<TypingSource>(*input, "c\n"));
    Frame();
    EXPECT_EQ(input->TextThisFrame(), "c\n");  // added while the sources drained: this frame
    Frame();
    EXPECT_EQ(input->TextThisFrame(), "");
}

}  // namespace
