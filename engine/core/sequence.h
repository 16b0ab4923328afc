#pragma once
// Timed sequences: C++20 coroutines hosted by a component. Inside one, `co_await` a wait:
//   co_await WaitSeconds{2};     // game seconds: does not advance while the time scale is 0
//   co_await WaitFrame{};        // resume next frame, after the per-frame updates
//   co_await WaitEndOfFrame{};   // resume at the end of this frame
//   co_await WaitUntil{pred};    // resume on the first frame pred() is true
//   co_await OtherSequence();    // run another sequence to its end first
// A sequence stops when its host's StopAllSequences runs or its host is destroyed. An error
// thrown inside one ends it and is written to the engine log.
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/coroutine.h"

namespace engine {

struct WaitSeconds {
    float seconds;
};
struct WaitFrame {};
struct WaitEndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

class Sequence {
public:
    enum class Wait { None, Seconds, Frame, EndOfFrame, Until, Child };

    struct promise_type {
        Wait wait = Wait::None;
        double resumeAt = 0;       // game time, for Seconds
        long long afterFrame = 0;  // frame count, for Frame
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        static std::suspend_always initial_suspend() noexcept { return {}; }
        static std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitFrame);
        std::suspend_always await_transform(WaitEndOfFrame) {
            wait = Wait::EndOfFrame;
            return {};
        }
        std::suspend_always await_transform(WaitUntil w) {
            wait = Wait::Until;
            condition = std::move(w.condition);
            return {};
        }
        std::suspend_always await_transform(Sequence s) {
            wait = Wait::Child;
            child = s.Release();
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Sequence() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }

private:
    explicit Sequence(Handle h) : h_(h) {}
    Handle h_;
};

}  // namespace engine
