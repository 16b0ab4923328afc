#pragma once
// Work handed back to the main thread, run by the frame loop at the start of a later frame.
// Platform services use it to deliver their callbacks the way real SDKs do: never inside the
// call that started the work.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// One engine's posted work, in posting order.
class MainThreadQueue {
public:
    void Post(std::function<void()> fn, int framesLater = 1);
    void RunDue();
    void RunAll();
    std::size_t PendingCount() const { return pending_.size(); }
    void Clear() { pending_.clear(); }
    // Moves `other`'s work behind this queue's, keeping each item's delay.
    void TakeOver(MainThreadQueue& other);

private:
    struct Item {
        int framesLeft;
        std::function<void()> fn;
    };
    std::vector<Item> pending_;
};

// The current engine's queue (see Engine::MadeCurrent). Work posted while no engine lives waits
// for the next engine made, which runs it in its first frames.
class MainThread {
public:
    // Runs `fn` at the start of the frame after the next `framesLater - 1` frames (1 = next frame).
    static void Post(std::function<void()> fn, int framesLater = 1) {
        Queue().Post(std::move(fn), framesLater);
    }
    // Called once per frame by the frame loop: runs what is due, in posting order.
    static void RunDue() { Queue().RunDue(); }
    // Runs everything pending whatever its delay (tests, shutdown).
    static void RunAll() { Queue().RunAll(); }
    static std::size_t PendingCount() { return Queue().PendingCount(); }
    static void Clear() { Queue().Clear(); }

private:
    friend class Engine;
    static MainThreadQueue& Queue() { return *queue_; }
    // The current engine's queue, pointed to by the engine made current; while no engine
    // lives, the process's own, which the next engine made takes over.
    static inline MainThreadQueue withoutEngine_;
    static inline MainThreadQueue* queue_ = &withoutEngine_;
};

}  // namespace engine
