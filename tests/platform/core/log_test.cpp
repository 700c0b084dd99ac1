/*
 * Checks how log calls become lines and how those lines reach the counters, stderr and the
 * registered sinks. A call joins its parts into one text, which is passed with its level to the
 * sinks in the order they were added. LogCapture listens in the same way for as long as it lives,
 * and most tests read their results from it. Echo, counters and sinks belong to the whole process,
 * so the fixture resets the first two and the tests manage their own listeners.
 */
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log_capture.h"

namespace platform {
namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ResetCounts();
    }
    // Runs also after a failed assertion, so a test that stopped with echo on does not write into
    // the output of the next.
    void TearDown() override { Log::SetEcho(false); }
};

TEST_F(LogTest, PartsAreStreamedIntoOneLine) {
    struct Case {
        std::string expected;
        // Held as a function so that the line is written only once the loop has a capture in
        // place.
        std::function<void()> write;
    };
    // Numbers follow the stream default of six significant digits: one third is cut to 0.333333,
    // 100000 still fits, and a million turns into 1e+06. Markup passes through unchanged, and a
    // call without parts still makes one empty line.
    const std::vector<Case> cases = {
        {"score 3 of 10", [] { Log::Info("score ", 3, " of ", 10); }},
        {"0.1 2.5 0.333333", [] { Log::Info(0.1f, ' ', 2.5, ' ', 1.0 / 3.0); }},
        {"1e+06 100000", [] { Log::Info(1e6f, ' ', 100000.0f); }},
        {"<color=#ff0000>red</color> <b>x</b>",
         [] { Log::Info("<color=#ff0000>red</color> ", std::string("<b>x</b>")); }},
        {"", [] { Log::Info(); }},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        c.write();
        ASSERT_EQ(capture.lines().size(), 1u) << c.expected;
        EXPECT_EQ(capture.lines()[0].text, c.expected);
        EXPECT_EQ(capture.lines()[0].level, LogLevel::Info);
    }
}

TEST_F(LogTest, CountsWarningsAndErrorsUntilReset) {
    // An info line adds to neither counter, so the four calls give 2 and 1.
    Log::Info("i");
    Log::Warning("w");
    Log::Warning("w");
    Log::Error("e");
    EXPECT_EQ(Log::WarningCount(), 2);
    EXPECT_EQ(Log::ErrorCount(), 1);
    Log::ResetCounts();
    EXPECT_EQ(Log::WarningCount(), 0);
    EXPECT_EQ(Log::ErrorCount(), 0);
    Log::Error("again");
    EXPECT_EQ(Log::ErrorCount(), 1);
}

TEST_F(LogTest, EchoWritesPrefixedLinesToStderr) {
    Log::SetEcho(true);
    ::testing::internal::CaptureStderr();
    Log::Info("hello ", 1);
    Log::Warning("careful");
    Log::Error("<i>broke</i>");
    // The prefix comes from the level, and markup in the text is kept as it is.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[info] hello 1\n[warning] careful\n[error] <i>broke</i>\n");

    Log::SetEcho(false);
    ::testing::internal::CaptureStderr();
    Log::Error("quiet");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(LogTest, SinkSeesLevelAndTextUntilRemoved) {
    std::vector<std::pair<LogLevel, std::string>> seen;
    const uint64_t id = Log::AddSink([&](LogLevel l, const std::string& t) { seen.emplace_back(l, t); });
    Log::Warning("a");
    Log::Error("b");
    Log::RemoveSink(id);
    Log::Info("c");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(LogLevel::Warning, std::string("a")));
    EXPECT_EQ(seen[1], std::make_pair(LogLevel::Error, std::string("b")));
    Log::RemoveSink(id);  // twice is harmless
    // A new sink gets a new id even after the old one is gone, so a removal repeated with an old
    // id cannot hit someone else's sink.
    EXPECT_NE(Log::AddSink([](LogLevel, const std::string&) {}), id);
}

TEST_F(LogTest, SinkMayLogAndRemoveItselfWhileDispatching) {
    LogCapture capture;
    // Declared before the sink is added because the lambda reads it by reference. The id is filled
    // in by the time the first line arrives.
    uint64_t self = 0;
    int calls = 0;
    self = Log::AddSink([&](LogLevel, const std::string& text) {
        ++calls;
        if (text == "outer") {
            Log::Info("inner");  // must not deadlock
            Log::RemoveSink(self);
        }
    });
    Log::Info("outer");
    Log::Info("after");
    EXPECT_EQ(calls, 2);  // "outer" and the nested "inner"; gone for "after"
    // The capture was added before the sink, so it records "outer" before the sink logs "inner"
    // from within the same dispatch. "after" is the third line.
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(capture.lines()[0].text, "outer");
    EXPECT_EQ(capture.lines()[1].text, "inner");
}

TEST_F(LogTest, SinkRemovedEarlierInTheSameLineIsSkipped) {
    // The earlier sink destroys a capture registered after it; the capture must not be called.
    std::unique_ptr<LogCapture> doomed;
    // The order of adding matters: killer first, then the capture, then the last sink. One line
    // must run the first, skip the second and still reach the third.
    const uint64_t killer = Log::AddSink([&](LogLevel, const std::string&) { doomed.reset(); });
    doomed = std::make_unique<LogCapture>();
    int later = 0;
    const uint64_t last = Log::AddSink([&](LogLevel, const std::string&) { ++later; });
    Log::Info("x");
    // Both lambdas hold references to locals of this test, so they are removed before those locals
    // go away.
    Log::RemoveSink(killer);
    Log::RemoveSink(last);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(later, 1);
}

TEST_F(LogTest, LinesFromManyThreadsArriveWhole) {
    LogCapture capture;
    constexpr int kThreads = 4;
    constexpr int kLines = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value, because the loop variable changes while the
        // threads run.
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Log::Warning("thread ", t, " line ", i);
        });
    }
    // All writers must have finished before the totals are read: 4 * 500 = 2000 lines.
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(capture.Count(LogLevel::Warning), kThreads * kLines);
    EXPECT_EQ(Log::WarningCount(), kThreads * kLines);
    // The phrase is made from several parts of one call, so a mix of two threads' parts would
    // break it and lower the count below 500.
    EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "thread 3 line "), kLines);
}

TEST_F(LogTest, CaptureRecordsOnlyWhileAlive) {
    Log::Error("before");
    // Lives outside the block to hold a copy of the lines after the capture that recorded them is
    // gone.
    std::vector<LogCapture::Line> lines;
    {
        LogCapture outer;
        Log::Info("one");
        {
            LogCapture inner;
            Log::Warning("two <b>bold</b>");
            Log::Error("three");
            // Captures do not take lines from each other: the inner one has "two" and "three",
            // while the outer one gets these as well as "one" and "four".
            EXPECT_EQ(inner.lines().size(), 2u);
            EXPECT_FALSE(inner.Contains("one"));
        }
        Log::Warning("four");
        lines = outer.lines();

        EXPECT_TRUE(outer.Contains("<b>bold</b>"));
        EXPECT_FALSE(outer.Contains("before"));
        EXPECT_EQ(outer.Count(LogLevel::Info), 1);
        EXPECT_EQ(outer.Count(LogLevel::Warning), 2);
        EXPECT_EQ(outer.Count(LogLevel::Error), 1);
        EXPECT_EQ(outer.CountContaining(LogLevel::Warning, "four"), 1);
        // Level and text must both match: "four" was logged as a warning, so it does not count as
        // an error.
        EXPECT_EQ(outer.CountContaining(LogLevel::Error, "four"), 0);
        // Clearing drops the recorded lines but keeps the capture listening, so "five" is recorded
        // alone. The copy taken above is not touched.
        outer.Clear();
        EXPECT_TRUE(outer.lines().empty());
        Log::Info("five");
        EXPECT_EQ(outer.lines().size(), 1u);
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "one");
    EXPECT_EQ(lines[3].text, "four");
    Log::Info("after");  // no capture alive: must not touch the destroyed ones
}

}  // namespace
}  // namespace platform
