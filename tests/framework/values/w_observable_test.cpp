/*
 * Tests WObservable, which holds a value and passes it to subscribed callbacks in the order they
 * subscribed. Next stores a value and notifies, while a direct write to Value stays silent. The
 * later cases change the subscriber list from inside a callback, where a running notification must
 * keep to the list it began with.
 */
#include "framework/values/w_observable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WObservableTest, WritingValueIsSilentAndNextAlwaysNotifies) {
    WObservable<int> obs(7);
    std::vector<int> got;
    obs.Subscribe([&](int v) { got.push_back(v); });
    obs.Value = 3;
    EXPECT_TRUE(got.empty());
    obs.Next(3);  // unchanged value: still a notification
    obs.Next(4);
    EXPECT_EQ(got, (std::vector<int>{3, 4}));
    EXPECT_EQ(obs.Value, 4);

    WObservable<int> quiet(1);
    quiet.Next(2);  // no callbacks: nothing to do
    quiet.Broadcast();
    EXPECT_EQ(quiet.Value, 2);
}

TEST(WObservableTest, CallbacksRunInOrderAndTwiceWhenSubscribedTwice) {
    WObservable<std::string> obs("");
    std::string journal;
    // The callbacks are kept as named observers because Unsubscribe has to be given the same one
    // again; a newly written lambda matches no entry, as the end of this test shows.
    WObservable<std::string>::Observer a = [&](std::string v) { journal += "a" + v; };
    WObservable<std::string>::Observer b = [&](std::string v) { journal += "b" + v; };
    obs.Subscribe(a);
    obs.Subscribe(b);
    obs.Subscribe(a);
    obs.Next("1");
    EXPECT_EQ(journal, "a1b1a1");

    // From a, b, a the final a is dropped. Removing the first one instead would give "b2a2" below.
    obs.Unsubscribe(a);  // the last occurrence goes
    journal.clear();
    obs.Next("2");
    EXPECT_EQ(journal, "a2b2");

    obs.Unsubscribe([](std::string) {});  // never subscribed: nothing changes
    EXPECT_EQ(obs.ObserverCount(), 2u);
    obs.Clear();
    journal.clear();
    obs.Next("3");
    EXPECT_EQ(journal, "");
}

TEST(WObservableTest, BroadcastDeliversToTheSubscribersItStartedWith) {
    WObservable<int> obs(0);
    std::vector<std::string> calls;
    WObservable<int>::Observer late = [&](int v) { calls.push_back("late" + std::to_string(v)); };
    WObservable<int>::Observer second = [&](int v) { calls.push_back("second" + std::to_string(v)); };
    // Declared before it is assigned, so that the lambda can refer to it and unsubscribe itself.
    WObservable<int>::Observer first;
    first = [&](int v) {
        calls.push_back("first" + std::to_string(v));
        obs.Unsubscribe(first);   // itself
        obs.Unsubscribe(second);  // a later one
        obs.Subscribe(late);
    };
    obs.Subscribe(first);
    obs.Subscribe(second);
    obs.Next(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
    calls.clear();
    obs.Next(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late2"}));
}

TEST(WObservableTest, ACallbackMayClearOrRenotify) {
    WObservable<int> obs(0);
    std::vector<int> got;
    // Limits the nesting to one level; otherwise each Next would start another one without end.
    bool again = true;
    obs.Subscribe([&](int v) {
        got.push_back(v);
        if (again) {
            again = false;
            obs.Next(v + 10);  // a nested notification with the new value
        }
    });
    obs.Subscribe([&](int v) {
        got.push_back(-v);
        obs.Clear();
    });
    obs.Next(1);
    // Next(1) records 1 and nests Next(11), which records 11 and -11 and clears the list. The
    // outer pass still reaches its second callback, with its own value 1 and not the newer 11.
    EXPECT_EQ(got, (std::vector<int>{1, 11, -11, -1}));
    got.clear();
    obs.Next(5);
    EXPECT_TRUE(got.empty());
}

}  // namespace
