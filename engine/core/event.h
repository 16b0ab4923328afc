#pragma once
// Multicast events: an ordered list of subscribers called synchronously. The list is replaced
// whole on every subscribe and unsubscribe, so a change made during a call takes effect from
// the next call. An exception thrown by a subscriber stops the call there and propagates.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    // A copied object starts with no subscribers: subscriptions belong to the original.
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }

    SubscriptionId Subscribe(Callback cb) {
        auto next = std::make_shared<List>(list_ ? *list_ : List{});
        SubscriptionId id = ++lastId_;
        next->push_back({id, std::move(cb)});
        list_ = std::move(next);
        return id;
    }

    void Unsubscribe(SubscriptionId id) {
        if (!list_) return;
        auto next = std::make_shared<List>();
        for (const auto& e : *list_)
            if (e.id != id) next->push_back(e);
        list_ = next->empty() ? nullptr : std::move(next);
    }

    void Clear() { list_.reset(); }
    bool HasSubscribers() const { return list_ && !list_->empty(); }
    std::size_t Count() const { return list_ ? list_->size() : 0; }

    void Invoke(Args... args) const {
        auto snapshot = list_;  // keeps this call's list alive whatever subscribers do
        if (!snapshot) return;
        for (const auto& e : *snapshot) e.cb(args...);
    }

private:
    struct Entry {
        SubscriptionId id;
        Callback cb;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<const List> list_;
    SubscriptionId lastId_ = 0;
};

}  // namespace engine
