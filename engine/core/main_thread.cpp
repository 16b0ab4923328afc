/*
 * Holds callbacks with a countdown in frames; each RunDue call lowers every countdown by one and
 * runs those that reach zero, in queue order.
 */
#include "engine/core/main_thread.h"

#include <utility>

namespace engine {

void MainThreadQueue::Post(std::function<void()> fn, int framesLater) {
    pending_.push_back({framesLater < 1 ? 1 : framesLater, std::move(fn)});
}

void MainThreadQueue::RunDue() {
    std::vector<Item> due;
    std::vector<Item> later;
    for (auto& item : pending_) {
        if (--item.framesLeft <= 0)
            due.push_back(std::move(item));
        else
            later.push_back(std::move(item));
    }
    // Replaced before any callback runs, so a Post from inside one lands in the new list.
    pending_ = std::move(later);
    // Work posted by these callbacks waits for a later frame.
    for (auto& item : due) item.fn();
}

// Ignores the countdowns, and repeats until callbacks post nothing more.
void MainThreadQueue::RunAll() {
    while (!pending_.empty()) {
        auto items = std::move(pending_);
        pending_.clear();
        for (auto& item : items) item.fn();
    }
}

void MainThreadQueue::TakeOver(MainThreadQueue& other) {
    for (auto& item : other.pending_) pending_.push_back(std::move(item));
    other.pending_.clear();
}

}  // namespace engine
