#pragma once
// Work handed back to the main thread, run by the frame loop at the start of a later frame.
// Platform services use it to deliver their callbacks the way real SDKs do: never inside the
// call that started the work.
#include <functional>
#include <vector>

namespace engine {

class MainThread {
public:
    // Runs `fn` at the start of the frame after the next `framesLater - 1` frames (1 = next frame).
    static void Post(std::function<void()> fn, int framesLater = 1);
    // Called once per frame by the frame loop: runs what is due, in posting order.
    static void RunDue();
    // Runs everything pending whatever its delay (tests, shutdown).
    static void RunAll();
    static std::size_t PendingCount() { return pending_.size(); }
    static void Clear() { pending_.clear(); }

private:
    struct Item {
        int framesLeft;
        std::function<void()> fn;
    };
    static inline std::vector<Item> pending_;
};

}  // namespace engine
