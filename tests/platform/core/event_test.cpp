/*
 * Pins down how Event dispatches: callbacks run in subscription order over a snapshot taken when
 * Invoke starts. Most of the cases that follow from this change the event from inside a callback,
 * by subscribing, unsubscribing, clearing, invoking again or destroying it. Each callback records
 * its run in a local counter or list, and the test compares that record with the expected order.
 */
#include "platform/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

TEST(EventTest, InvokesInSubscriptionOrderWithArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    event.Subscribe([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Invoke(7, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "b7x"}));
}

TEST(EventTest, ReferenceArgumentsReachTheCaller) {
    Event<int&> event;
    event.Subscribe([](int& n) { n += 1; });
    event.Subscribe([](int& n) { n *= 10; });
    int value = 1;
    event.Invoke(value);
    // (1 + 1) * 10 is 20. The other order would give 11, and passing copies would leave 1.
    EXPECT_EQ(value, 20);
}

TEST(EventTest, TokensAreDistinctAndUnsubscribeRemovesOnlyThatOne) {
    Event<> event;
    int a = 0, b = 0;
    const auto ta = event.Subscribe([&] { ++a; });
    const auto tb = event.Subscribe([&] { ++b; });
    const auto tc = event.Subscribe([&] { ++a; });  // same behaviour as ta, separate identity
    // Zero is not handed out as a token, so it can stand for "no subscription".
    EXPECT_NE(ta, 0u);
    EXPECT_NE(ta, tb);
    EXPECT_NE(tb, tc);
    EXPECT_EQ(event.Count(), 3u);

    event.Unsubscribe(ta);
    event.Unsubscribe(ta);    // twice: no-op
    event.Unsubscribe(9999);  // unknown: no-op
    EXPECT_EQ(event.Count(), 2u);
    event.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    // Tokens are not reused after an unsubscribe.
    EXPECT_GT(event.Subscribe([] {}), tc);
}

TEST(EventTest, ClearAndEmpty) {
    Event<int> event;
    EXPECT_TRUE(event.Empty());
    event.Invoke(1);  // nothing subscribed
    int hits = 0;
    event.Subscribe([&](int) { ++hits; });
    EXPECT_FALSE(event.Empty());
    event.Clear();
    EXPECT_TRUE(event.Empty());
    EXPECT_EQ(event.Count(), 0u);
    event.Invoke(1);
    EXPECT_EQ(hits, 0);
}

// Changes made by a callback apply from the next dispatch, whichever change it is.
TEST(EventTest, ChangesDuringDispatchApplyFromTheNextOne) {
    Event<> event;
    std::vector<std::string> calls;
    // Captured by reference, because the first callback is written before the second one has a
    // token.
    Event<>::Token second = 0;
    bool subscribed = false;
    event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(second);
        // The first callback runs in both dispatches, so without this flag it would add another
        // subscriber each time.
        if (!subscribed) {
            subscribed = true;
            event.Subscribe([&] { calls.push_back("added"); });
        }
    });
    second = event.Subscribe([&] { calls.push_back("second"); });

    event.Invoke();
    // "second" still runs although it was unsubscribed a moment earlier, and "added" does not run
    // yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, ClearDuringDispatchStillFinishesTheCurrentOne) {
    Event<> event;
    int later = 0;
    event.Subscribe([&] { event.Clear(); });
    event.Subscribe([&] { ++later; });
    event.Invoke();
    EXPECT_EQ(later, 1);
    event.Invoke();
    EXPECT_EQ(later, 1);
}

TEST(EventTest, CallbackMayDestroyTheEvent) {
    auto event = std::make_unique<Event<int>>();
    std::string tag = "kept alive by the snapshot";
    std::vector<std::string> seen;
    // Destroys the event while this very callback and the Invoke around it are still running, so
    // the dispatch may not touch the event's members afterwards.
    event->Subscribe([&](int) { event.reset(); });
    // The tag is captured by value, so the string lives inside the callback. Reading it after the
    // reset shows that the snapshot keeps the callback's captures alive, not just its place in the
    // list.
    event->Subscribe([&, tag](int n) { seen.push_back(tag + std::to_string(n)); });
    event->Invoke(3);
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(seen, std::vector<std::string>{"kept alive by the snapshot3"});
}

TEST(EventTest, ReentrantInvokeUsesItsOwnSnapshot) {
    Event<int> event;
    std::vector<int> seen;
    event.Subscribe([&](int depth) {
        seen.push_back(depth);
        // Only the outer call, with depth 0, invokes again; this ends the recursion.
        if (depth == 0) event.Invoke(1);
    });
    event.Subscribe([&](int depth) { seen.push_back(10 + depth); });
    event.Invoke(0);
    // The outer call records 0, the nested one runs both callbacks (1, then 11), and the outer one
    // then goes on with its second callback (10).
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 11, 10}));
}

}  // namespace
}  // namespace platform
