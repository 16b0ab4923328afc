/*
 * Checks how an event treats its list of subscribers: the order of calls, changes made while a
 * call is running, an exception on the way, and copying.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

TEST(Event, SubscribersRunInOrderAndChangesDuringACallWaitForTheNext) {
    engine::Event<int> ev;
    std::vector<std::string> calls;
    // Declared ahead of the first subscriber, which captures it by reference before the second
    // subscription has given it an id.
    engine::SubscriptionId second = 0;
    ev.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        ev.Subscribe([&](int w) { calls.push_back("late " + std::to_string(w)); });
        ev.Unsubscribe(second);
    });
    second = ev.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });

    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
    calls.clear();
    ev.Invoke(2);
    EXPECT_EQ(calls[0], "first 2");
    EXPECT_EQ(calls[1], "late 2");
    // The first subscriber adds another "late" one during Invoke(2), and that one has to wait too:
    // two calls, not three.
    EXPECT_EQ(calls.size(), 2u);
}

TEST(Event, AThrowingSubscriberStopsTheCall) {
    engine::Event<> ev;
    int after = 0;
    ev.Subscribe([] { throw std::runtime_error("stop"); });
    ev.Subscribe([&] { ++after; });
    EXPECT_THROW(ev.Invoke(), std::runtime_error);
    EXPECT_EQ(after, 0);
}

TEST(Event, CopiesStartEmpty) {
    engine::Event<> ev;
    ev.Subscribe([] {});
    engine::Event<> copy = ev;
    EXPECT_TRUE(ev.HasSubscribers());
    EXPECT_FALSE(copy.HasSubscribers());
}
