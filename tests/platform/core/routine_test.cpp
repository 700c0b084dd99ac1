/*
 * Runs coroutines on a behaviour and steps the app frame by frame to pin down when each kind of
 * wait resumes. The routines write the frame number into trace, so the expected lists show both
 * order and timing. StartRoutine runs a body up to its first wait within the call; from then on
 * Step() drives it. Further tests cover what stops a routine, posted tasks, scaled against real
 * time, and application messages.
 */
#include <gtest/gtest.h>

#include "platform/core/node.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;

namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> trace;
    Routine Wait(double seconds, std::string tag) {
        trace.push_back(tag + ":begin@" + std::to_string(Time::frameCount()));
        co_await WaitSeconds{seconds};
        trace.push_back(tag + ":end@" + std::to_string(Time::frameCount()));
    }
    // Traces before each wait, so after the nth line the routine still needs one more frame to
    // finish.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            trace.push_back("tick@" + std::to_string(Time::frameCount()));
            co_await NextFrame{};
        }
    }
    // Takes a pointer so that each check reads the caller's current value; a bool parameter would
    // be copied into the coroutine and never change. The flag must outlive the routine.
    Routine Until(const bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        trace.push_back("until@" + std::to_string(Time::frameCount()));
    }
    Routine Child() {
        co_await NextFrame{};
        trace.push_back("child@" + std::to_string(Time::frameCount()));
    }
    Routine Parent() {
        // Waiting for a child costs a frame: it ends in frame 1 and the parent goes on in frame 2.
        co_await Child();
        trace.push_back("parent@" + std::to_string(Time::frameCount()));
    }
};

class RoutineTest : public AppTest {
protected:
    void SetUp() override {
        NewScene();
        node = Node::Create("R");
        r = node->AddComponent<Runner>();
    }
    Node* node = nullptr;
    Runner* r = nullptr;
};

TEST_F(RoutineTest, WaitSecondsResumesInFirstFrameReachingTheTime) {
    // frame time 0.1: started in frame 1 (time 0.1), 0.3 s later is frame 4.
    Step(1, 0.1f);
    r->StartRoutine(r->Wait(0.3, "a"));
    // A wait of 0 still gives up the current frame: begun in frame 1, ended in frame 2.
    r->StartRoutine(r->Wait(0, "zero"));
    Step(2, 0.1f);
    EXPECT_EQ(r->trace, (std::vector<std::string>{"a:begin@1", "zero:begin@1", "zero:end@2"}));
    Step(1, 0.1f);
    EXPECT_EQ(r->trace.back(), "a:end@4");
}

TEST_F(RoutineTest, BodyRunsAtOnceThenOncePerFrame) {
    r->StartRoutine(r->Frames(3));
    EXPECT_EQ(r->trace, (std::vector<std::string>{"tick@0"}));
    Step(3);
    // Frame 3 resumes after the last tick and leaves the loop, so it adds no line.
    EXPECT_EQ(r->trace, (std::vector<std::string>{"tick@0", "tick@1", "tick@2"}));
}

TEST_F(RoutineTest, WaitUntilAndChildRoutines) {
    bool flag = false;
    r->StartRoutine(r->Until(&flag));
    r->StartRoutine(r->Parent());
    Step(2);
    // Set between steps after two frames, so frame 3 is the first to see it true.
    flag = true;
    Step(2);
    EXPECT_EQ(r->trace, (std::vector<std::string>{"child@1", "parent@2", "until@3"}));
}

TEST_F(RoutineTest, StoppedByHandleDeactivationAndDestroy) {
    RoutineHandle h = r->StartRoutine(r->Frames(100));
    EXPECT_TRUE(h.IsRunning());
    r->StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());

    RoutineHandle h2 = r->StartRoutine(r->Frames(100));
    Step();
    node->SetActive(false);
    EXPECT_FALSE(h2.IsRunning()) << "deactivation stops routines";
    node->SetActive(true);
    // Taken after the node is active again, so a routine that came back to life would show up as
    // growth in the next three frames.
    size_t before = r->trace.size();
    Step(3);
    EXPECT_EQ(r->trace.size(), before) << "reactivation does not restart them";

    RoutineHandle h3 = r->StartRoutine(r->Frames(100));
    Object::Destroy(node);
    Step();
    EXPECT_FALSE(h3.IsRunning());
    // Counts the routines of the whole app, so it also shows that the two stopped earlier are no
    // longer held.
    EXPECT_EQ(app.routineCount(), 0u);
}

TEST_F(RoutineTest, RefusedOnInactiveNode) {
    node->SetActive(false);
    RoutineHandle h = r->StartRoutine(r->Frames(2));
    // A refusal shows as a handle that tests false, plus a log line.
    EXPECT_FALSE(h);
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, PostedTasksRunInTheNextFrame) {
    int runs = 0;
    app.Post([&] {
        ++runs;
        // Posted while tasks are running, this one waits for another frame. If it ran in the same
        // pass, a task that posts itself again would never let the frame end.
        app.Post([&] { ++runs; });
    });
    EXPECT_EQ(runs, 0);
    Step();
    EXPECT_EQ(runs, 1);
    Step();
    EXPECT_EQ(runs, 2);
}

}  // namespace

namespace {

class Clocked : public Behaviour {
public:
    bool game = false, real = false;
    Routine Game() {
        co_await WaitSeconds{0.5};
        game = true;
    }
    Routine Real() {
        co_await WaitRealtime{0.5};
        real = true;
    }
};

TEST_F(RoutineTest, GameTimeStopsWithTimeScaleButRealTimeDoesNot) {
    auto* c = node->AddComponent<Clocked>();
    c->StartRoutine(c->Game());
    c->StartRoutine(c->Real());
    Time::SetTimeScale(0);
    // Ten steps of 0.1 s make 1 s of real time, well past the 0.5 s wait, while scaled time stands
    // still.
    Step(10, 0.1f);
    EXPECT_TRUE(c->real);
    EXPECT_FALSE(c->game);
    Time::SetTimeScale(1);
    // Five steps of 0.1 s make up the whole 0.5 s, as none of the stopped time counted.
    Step(5, 0.1f);
    EXPECT_TRUE(c->game);
}

// Notes the messages in order of arrival; a false argument gets its own word, so RaiseFocus(false)
// is kept as "blur".
class AppMessages : public Behaviour {
public:
    std::vector<std::string> got;
    void OnApplicationPause(bool p) override { got.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { got.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { got.push_back("quit"); }
};

TEST_F(RoutineTest, ApplicationMessagesReachActiveBehavioursOnly) {
    auto* on = node->AddComponent<AppMessages>();
    Node* off = Node::Create("Off");
    auto* offMsgs = off->AddComponent<AppMessages>();
    // The component stays attached, so the inactive node is the one reason it hears nothing.
    off->SetActive(false);
    app.RaisePause(true);
    app.RaiseFocus(false);
    app.RaisePause(false);
    app.RaiseQuit();
    EXPECT_EQ(on->got, (std::vector<std::string>{"pause", "blur", "resume", "quit"}));
    EXPECT_TRUE(offMsgs->got.empty());
}

}  // namespace
