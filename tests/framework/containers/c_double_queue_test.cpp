/*
 * Checks a container made of two queues, where taking an item from one side puts it at the back of
 * the other. Items circulate this way, so the count stays the same however often they are taken. A
 * side with nothing in it answers nullopt, and both the constructor's list and Enqueue feed the
 * first queue.
 */
#include "framework/containers/c_double_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CDoubleQueueTest, ItemsRotateBetweenTheQueuesAndAreNeverDropped) {
    CDoubleQueue<std::string> q(std::vector<std::string>{"A", "B"});
    EXPECT_EQ(q.DequeueFirst(), "A");
    EXPECT_EQ(q.Count(), 2u);
    EXPECT_EQ(q.DequeueFirst(), "B");
    EXPECT_EQ(q.DequeueFirst(), std::nullopt);
    EXPECT_EQ(q.Count(), 2u);
    EXPECT_EQ(q.DequeueSecond(), "A");
    EXPECT_EQ(q.Count(), 2u);
    // A went back to the first queue, behind nothing: it comes out first again.
    EXPECT_EQ(q.DequeueFirst(), "A");
    EXPECT_EQ(q.DequeueSecond(), "B");
    // B was already waiting in the second queue when A was taken from the first again, so A lines
    // up behind it.
    EXPECT_EQ(q.DequeueSecond(), "A");
    EXPECT_EQ(q.DequeueSecond(), std::nullopt);
    EXPECT_EQ(q.Count(), 2u);
}

TEST(CDoubleQueueTest, EnqueueAppendsToTheFirstQueue) {
    CDoubleQueue<int> q;
    EXPECT_EQ(q.DequeueFirst(), std::nullopt);
    EXPECT_EQ(q.DequeueSecond(), std::nullopt);
    q.Enqueue(1);
    q.Enqueue(2);
    EXPECT_EQ(q.DequeueFirst(), 1);
    q.Enqueue(3);
    EXPECT_EQ(q.DequeueFirst(), 2);
    EXPECT_EQ(q.DequeueFirst(), 3);
    EXPECT_EQ(q.DequeueSecond(), 1);
    EXPECT_EQ(q.Count(), 3u);
}

}  // namespace
