/*
 * Checks how an Event calls its subscribers and how a Connection holds a subscription. A
 * subscription lasts until its Connection is disconnected or destroyed, so the tests keep each one
 * in a variable.
 */
#include "platform/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using ww::Connection;
using ww::Event;

TEST(EventTest, CallsSubscribersInSubscriptionOrderUntilTheirConnectionGoes) {
    Event<int> e;
    std::vector<std::string> calls;
    auto a = e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    std::optional<Connection> b = e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    auto c = e.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
    e.Invoke(1);
    b.reset(); // the subscriber went away
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
    EXPECT_EQ(e.SubscriberCount(), 2u);
}

TEST(EventTest, SubscribingAndUnsubscribingWhileRaisingIsSafe) {
    Event<> e;
    std::vector<std::string> calls;
    Connection late, second;
    auto first = e.Subscribe([&] {
        calls.push_back("first");
        second.Disconnect(); // removed during the raise: not called any more
        // Without this check the second raise would replace late with a new subscription.
        if (!late.Connected())
            late = e.Subscribe([&] { calls.push_back("late"); }); // called from the next raise on
    });
    second = e.Subscribe([&] { calls.push_back("second"); });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(EventTest, ConnectionOutlivingItsEventIsHarmless) {
    Connection c;
    {
        Event<> e;
        c = e.Subscribe([] {});
    }
    // The event is already gone, so neither this call nor the destructor of c may reach into it.
    c.Disconnect();
    SUCCEED();
}
