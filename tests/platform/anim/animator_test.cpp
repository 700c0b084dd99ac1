/*
 * Drives animators through controllers written as JSON and checks which state is current, which
 * hooks ran and in what order, and what the clips did to the nodes. A recording hook on the states
 * writes to a journal and an update counter shared by the whole program, so the fixture empties
 * both before each of its tests. Most tests step the animator by hand with a fixed time step,
 * while a few let the app's frames do it to check the engine's part. Hook calls wait for a step,
 * so a test that changes state directly has to step before it reads the journal.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/anim/animation_engine.h"
#include "platform/data/component_registry.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;

namespace {

// One journal for all hooks, since what matters is the order of calls across different states. It
// is a static that outlives a test, so leftovers must be cleared before it is compared.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}
// Reading a label that never updated creates an entry of 0, so tests can compare a missing count
// directly.
std::map<std::string, int>& Updates() {
    static std::map<std::string, int> u;
    return u;
}

// Writes "<label>.Enter" / "<label>.Exit" (and counts updates) for the state it sits on.
class RecordingHook : public StateMachineBehaviour {
    QLLBY_STATE_MACHINE_BEHAVIOUR(RecordingHook)

public:
    // Must equal the name of the state the hook sits on, because the enter and exit calls check it
    // against the state they are given.
    std::string label;
    // When set, entering the state fires this trigger on the hook's own animator, in the middle of
    // a step. Bounce uses it to send itself back.
    std::string setTriggerOnEnter;
    // Counts controller starts, not state entries; the re-enabling test reads it.
    int enables = 0;
    // Ties the keys of a behaviour's JSON entry to these members. Hook() below writes the same
    // keys, so the two have to change together.
    void Describe(Fields& f) override {
        f.Field("label", label);
        f.Field("setTriggerOnEnter", setTriggerOnEnter);
    }
    void OnEnable(Animator&) override { ++enables; }
    // The state information handed over is that of the hook's own state, on exit as well, where
    // another state has already taken over or is about to.
    void OnStateEnter(Animator& a, const AnimatorStateInfo& info, int layer) override {
        EXPECT_TRUE(info.IsName(label));
        EXPECT_EQ(layer, 0);
        Journal().push_back(label + ".Enter");
        if (!setTriggerOnEnter.empty()) a.SetTrigger(setTriggerOnEnter);
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++Updates()[label]; }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override {
        EXPECT_TRUE(info.IsName(label));
        Journal().push_back(label + ".Exit");
    }
};
// Makes the type known by name, which is how the "type" entry in a controller's JSON finds it.
QLLBY_REGISTER_STATE_MACHINE_BEHAVIOUR(RecordingHook);

// Receives clip events.
class EventSink : public Behaviour {
    QLLBY_COMPONENT(EventSink)

public:
    std::vector<int> got;
    void OnStep(int n) { got.push_back(n); }
};
QLLBY_REGISTER_COMPONENT(EventSink);
// Registers the method under the name that clip events use. The variable exists so that the call
// runs during static initialisation; its value is never read.
[[maybe_unused]] const bool kSinkMethod = ComponentRegistry::RegisterMethod("OnStep", &EventSink::OnStep);

constexpr float kDt = 0.125f;  // exact in binary, so normalised times land on their marks

// Gives the one-element list that a state's "behaviours" entry takes. The trigger key is left out
// when empty, so the hook keeps its empty default.
Json Hook(const std::string& label, const std::string& trigger = "") {
    Json h = {{"type", "RecordingHook"}, {"label", label}};
    if (!trigger.empty()) h["setTriggerOnEnter"] = trigger;
    return Json::array({h});
}

// Idle <-> Walk on a bool or a float, Jump on a trigger (a one-shot back to Idle at its end),
// Happy on an int, Hit from any state on a trigger, Bounce which sends itself back from its hook.
Json StateMachine() {
    // The still clip lasts 1 second, so normalised time equals seconds in the states that use it.
    // Idle reaches Walk by two separate transitions, so either the bool or the float is enough,
    // whereas the way back is one transition with two conditions and needs both. Jump lasts 0.5 s
    // and Hit 0.25 s, which is 4 and 2 steps of 0.125 s. Mood starts at 1, so Happy, which wants
    // 2, does not fire by itself.
    Json still = {{"length", 1}};
    return Json{
        {"parameters", Json::array({{{"name", "IsWalking"}, {"type", "Bool"}},
                                    {{"name", "Speed"}, {"type", "Float"}},
                                    {{"name", "Mood"}, {"type", "Int"}, {"default", 1}},
                                    {{"name", "Jump"}, {"type", "Trigger"}},
                                    {{"name", "Hit"}, {"type", "Trigger"}},
                                    {{"name", "Bounce"}, {"type", "Trigger"}},
                                    {{"name", "Back"}, {"type", "Trigger"}}})},
        {"layers",
         Json::array(
             {{{"name", "Base Layer"},
               {"defaultState", "Idle"},
               {"states",
                Json::array(
                    {{{"name", "Idle"},
                      {"tag", "rest"},
                      {"loop", true},
                      {"clip", still},
                      {"behaviours", Hook("Idle")},
                      {"transitions",
                       Json::array(
                           {{{"to", "Walk"},
                             {"duration", 0},
                             {"conditions", Json::array({{{"parameter", "IsWalking"}, {"mode", "If"}}})}},
                            {{"to", "Walk"},
                             {"duration", 0},
                             {"conditions",
                              Json::array({{{"parameter", "Speed"}, {"mode", "Greater"}, {"threshold", 0.5}}})}},
                            {{"to", "Jump"},
                             {"duration", 0},
                             {"conditions", Json::array({{{"parameter", "Jump"}, {"mode", "If"}}})}},
                            {{"to", "Happy"},
                             {"duration", 0},
                             {"conditions",
                              Json::array({{{"parameter", "Mood"}, {"mode", "Equals"}, {"threshold", 2}}})}},
                            {{"to", "Bounce"},
                             {"duration", 0},
                             {"conditions", Json::array({{{"parameter", "Bounce"}, {"mode", "If"}}})}}})}},
                     {{"name", "Walk"},
                      {"loop", true},
                      {"clip", still},
                      {"behaviours", Hook("Walk")},
                      {"transitions",
                       Json::array(
                           {{{"to", "Idle"},
                             {"duration", 0},
                             {"conditions",
                              Json::array({{{"parameter", "IsWalking"}, {"mode", "IfNot"}},
                                           {{"parameter", "Speed"}, {"mode", "Less"}, {"threshold", 0.5}}})}}})}},
                     {{"name", "Jump"},
                      {"clip", {{"length", 0.5}}},
                      {"behaviours", Hook("Jump")},
                      {"transitions",
                       Json::array({{{"to", "Idle"}, {"duration", 0}, {"hasExitTime", true}, {"exitTime", 1}}})}},
                     {{"name", "Happy"},
                      {"loop", true},
                      {"clip", still},
                      {"behaviours", Hook("Happy")},
                      {"transitions", Json::array({{{"to", "Idle"},
                                                    {"duration", 0},
                                                    {"conditions", Json::array({{{"parameter", "Mood"},
                                                                                 {"mode", "NotEqual"},
                                                                                 {"threshold", 2}}})}}})}},
                     {{"name", "Hit"},
                      {"clip", {{"length", 0.25}}},
                      {"behaviours", Hook("Hit")},
                      {"transitions",
                       Json::array({{{"to", "Idle"}, {"duration", 0}, {"hasExitTime", true}, {"exitTime", 1}}})}},
                     {{"name", "Bounce"},
                      {"loop", true},
                      {"clip", still},
                      {"behaviours", Hook("Bounce", "Back")},
                      {"transitions",
                       Json::array({{{"to", "Idle"},
                                     {"duration", 0},
                                     {"conditions", Json::array({{{"parameter", "Back"}, {"mode", "If"}}})}}})}}})},
               {"anyStateTransitions",
                Json::array({{{"to", "Hit"},
                              {"duration", 0},
                              {"canTransitionToSelf", false},
                              {"conditions", Json::array({{{"parameter", "Hit"}, {"mode", "If"}}})}}})}}})}};
}

class AnimatorTest : public AppTest {
protected:
    void SetUp() override {
        NewScene();
        Journal().clear();
        Updates().clear();
    }
    // Manual mode is the default here, so an animator moves only when a test calls Update on it.
    // The controller is assigned last, when the mode is already set, and the default state is
    // current as soon as this returns.
    Animator* MakeAnimator(const Json& controllerJson, AnimatorUpdateMode mode = AnimatorUpdateMode::Manual) {
        auto ctrl = AnimatorController::FromJson(controllerJson, "test controller");
        EXPECT_NE(ctrl, nullptr);
        Node* n = Node::Create("Hero");
        auto* a = n->AddComponent<Animator>();
        a->SetUpdateMode(mode);
        a->SetRuntimeAnimatorController(ctrl);
        return a;
    }
    std::string State(Animator* a) { return a->GetCurrentAnimatorStateInfo(0).name; }
};

TEST_F(AnimatorTest, ParameterChangesDriveTransitionsAndHooks) {
    Animator* a = MakeAnimator(StateMachine());
    EXPECT_EQ(State(a), "Idle") << "the default state is current before the first step";
    EXPECT_TRUE(Journal().empty()) << "hooks run only inside steps";

    struct Row {
        const char* what;
        std::function<void()> change;
        int steps;
        std::string state;
        std::vector<std::string> hooks;
    };
    // The rows share one animator and each starts where the one before ended, so their order can't
    // be changed freely. In an authored transition the new state's enter hook runs before the old
    // state's exit hook. Jump is entered at time 0, so three steps bring it to 0.375 of its 0.5
    // seconds and the fourth takes it to normalised time 1, where it leaves.
    const std::vector<Row> rows = {
        {"first step enters the default state", [] {}, 1, "Idle", {"Idle.Enter"}},
        {"bool on", [&] { a->SetBool("IsWalking", true); }, 1, "Walk", {"Walk.Enter", "Idle.Exit"}},
        {"every condition must hold: the float still says walk",
         [&] {
             // Clearing the bool meets the first condition of Walk's way out, but 0.7 is not less
             // than 0.5, so the second fails and Walk stays. The next row lowers the float to 0.2
             // and both hold.
             a->SetBool("IsWalking", false);
             a->SetFloat("Speed", 0.7f);
         },
         1,
         "Walk",
         {}},
        {"float below the threshold", [&] { a->SetFloat("Speed", 0.2f); }, 1, "Idle", {"Idle.Enter", "Walk.Exit"}},
        {"trigger", [&] { a->SetTrigger("Jump"); }, 1, "Jump", {"Jump.Enter", "Idle.Exit"}},
        {"one-shot runs to its exit time", [] {}, 3, "Jump", {}},
        {"and leaves at normalised time 1", [] {}, 1, "Idle", {"Idle.Enter", "Jump.Exit"}},
        {"int equals", [&] { a->SetInteger("Mood", 2); }, 1, "Happy", {"Happy.Enter", "Idle.Exit"}},
        {"int not equal", [&] { a->SetInteger("Mood", 3); }, 1, "Idle", {"Idle.Enter", "Happy.Exit"}},
        {"any-state trigger", [&] { a->SetTrigger("Hit"); }, 1, "Hit", {"Hit.Enter", "Idle.Exit"}},
        {"no any-state transition to itself: the trigger waits", [&] { a->SetTrigger("Hit"); }, 1, "Hit", {}},
        {"back at Idle the waiting trigger fires again",
         [] {},
         2,
         "Hit",
         {"Idle.Enter", "Hit.Exit", "Hit.Enter", "Idle.Exit"}},
        {"a reset trigger does not fire",
         [&] {
             // Set and reset before any step, so the trigger is never tested. The two steps bring
             // Hit to its end and into Idle. The row after takes one more step from Idle, where a
             // Jump trigger still set would be tested too.
             a->SetTrigger("Jump");
             a->ResetTrigger("Jump");
         },
         2,
         "Idle",
         {"Idle.Enter", "Hit.Exit"}},
        {"a hook's change takes effect on the next step",
         [&] { a->SetTrigger("Bounce"); },
         1,
         "Bounce",
         {"Bounce.Enter", "Idle.Exit"}},
        {"", [] {}, 1, "Idle", {"Idle.Enter", "Bounce.Exit"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        Journal().clear();
        r.change();
        for (int i = 0; i < r.steps; ++i) a->Update(kDt);
        EXPECT_EQ(State(a), r.state);
        EXPECT_EQ(Journal(), r.hooks);
        // The transitions of this controller have a duration of 0 and finish inside the step that
        // starts them, so none is under way between steps.
        EXPECT_FALSE(a->IsInTransition(0));
    }
    // Reading a trigger as a bool tells whether it is still waiting to be used.
    EXPECT_FALSE(a->GetBool("Jump")) << "a transition consumes the triggers it tested";
    EXPECT_FALSE(a->GetBool("Hit"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// The default state is updated in the very step that enters it, so four steps give 4. A state
// reached by a transition is not: in the step that hands over, Idle gets its fifth update and Jump
// none. Jump then gets 4, the last in the step that also leaves it.
TEST_F(AnimatorTest, StateUpdatesRunOnEveryStepBetweenEnterAndExit) {
    Animator* a = MakeAnimator(StateMachine());
    for (int i = 0; i < 4; ++i) a->Update(kDt);
    EXPECT_EQ(Updates()["Idle"], 4);
    a->SetTrigger("Jump");
    a->Update(kDt);  // Idle advances, then hands over
    EXPECT_EQ(Updates()["Idle"], 5);
    EXPECT_EQ(Updates()["Jump"], 0);
    for (int i = 0; i < 4; ++i) a->Update(kDt);  // the fourth step reaches the exit time
    EXPECT_EQ(Updates()["Jump"], 4);
    EXPECT_EQ(State(a), "Idle");
}

// Names match both bare and with the layer in front. After 1 + 11 = 12 steps of 0.125 s on a
// 1-second clip the normalised time is 1.5; it is not wrapped, so game code can tell how many
// loops have passed. Layer 1 does not exist here, and asking for it gives an invalid result
// instead of failing.
TEST_F(AnimatorTest, NormalisedTimeAndTagsForTheGameChecks) {
    Animator* a = MakeAnimator(StateMachine());
    a->Update(kDt);
    auto info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsTag("rest"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.125f);
    for (int i = 0; i < 11; ++i) a->Update(kDt);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f) << "keeps growing in a looping state";
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 1.0f);
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(1).valid());
    EXPECT_EQ(a->GetCurrentAnimatorClipInfo(0).size(), 1u);
    EXPECT_EQ(a->parameterCount(), 7);
    EXPECT_EQ(a->GetInteger("Mood"), 1) << "authored default";
}

// Four misuses give exactly four warnings: an unknown parameter, a float written to a bool, and an
// unknown state for Play and for CrossFade. Had any of them warned twice or stayed silent, the
// count would be off.
TEST_F(AnimatorTest, UnknownNamesAndWrongKindsWarnAndChangeNothing) {
    Animator* a = MakeAnimator(StateMachine());
    a->SetBool("Nope", true);
    a->SetFloat("IsWalking", 1);
    EXPECT_FALSE(a->GetBool("IsWalking"));
    a->Play("Nowhere");
    a->CrossFade("Nowhere", 0.1f);
    EXPECT_EQ(State(a), "Idle");
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
}

// Two states on the same node: A holds x at 0, B at 10; A lasts 2 s, B 1 s.
Json Fade() {
    // A single key at time 0 holds its value for the whole clip, so the node's x shows directly
    // how much of each state is in the blend.
    auto clip = [](float length, float x) {
        return Json{{"length", length},
                    {"loop", true},
                    {"curves", Json::array({{{"path", ""},
                                             {"property", "position"},
                                             {"keys", Json::array({Json::array({0, Json::array({x, 0})})})}}})}};
    };
    // No default state is named, so the first one, A, is current at the start. There are no
    // authored transitions either; whatever moves between A and B comes from the test's own calls.
    return Json{{"layers",
                 Json::array({{{"name", "Base Layer"},
                               {"states",
                                Json::array({{{"name", "A"}, {"clip", clip(2, 0)}, {"behaviours", Hook("A")}},
                                             {{"name", "B"}, {"clip", clip(1, 10)}, {"behaviours", Hook("B")}}})}}})}};
}

// CrossFade measures its duration in lengths of the source state, while CrossFadeInFixedTime
// measures it in seconds. The last argument, the starting point in the destination, follows the
// same split: a share of the destination's length in the first and seconds in the second.
TEST_F(AnimatorTest, CrossFadeKeepsTheSourceCurrentUntilItsDurationHasPassed) {
    Animator* a = MakeAnimator(Fade());
    a->Update(kDt);
    Journal().clear();
    // 0.25 of A's two seconds: half a second.
    a->CrossFade("B", 0.25f, 0, 0.5f);
    EXPECT_TRUE(a->IsInTransition(0)) << "a cross-fade shows at once";
    EXPECT_EQ(State(a), "A");
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("B"));
    EXPECT_FLOAT_EQ(a->GetNextAnimatorStateInfo(0).normalizedTime, 0.5f);
    struct Sample {
        int step;
        bool inTransition;
        const char* current;
        float x;
    };
    // The fade lasts 0.5 s, so each step of 0.125 s moves the weight by a quarter: after one step
    // x is 0.75 x 0 + 0.25 x 10 = 2.5. On the fourth step B becomes current and the transition is
    // over.
    const std::vector<Sample> samples = {
        {1, true, "A", 2.5f}, {2, true, "A", 5}, {3, true, "A", 7.5f}, {4, false, "B", 10}, {5, false, "B", 10}};
    int done = 0;
    for (const auto& s : samples) {
        SCOPED_TRACE(s.step);
        // The step counter lives outside the loop, so a sample advances the animator just by the
        // steps still missing.
        for (; done < s.step; ++done) a->Update(kDt);
        EXPECT_EQ(a->IsInTransition(0), s.inTransition);
        EXPECT_EQ(State(a), s.current);
        EXPECT_NEAR(a->node()->localPosition().x, s.x, 1e-4f);
        if (s.inTransition) {
            EXPECT_NEAR(a->GetAnimatorTransitionInfo(0).normalizedTime, s.step * 0.25f, 1e-5f);
        }
    }
    // B runs from the start of the fade, not from its end: it began at 0.5 and five steps on a
    // 1-second clip add 0.625, giving 1.125.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f + 5 * 0.125f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"B.Enter", "A.Exit"}));

    // Fixed time: a quarter second, starting half a second into A (0.25 of its length).
    Journal().clear();
    // The start of 0.5 s in a 2-second state is 0.25 of its length. The fade of 0.25 s takes two
    // steps, and each adds 0.125 / 2 to A's normalised time, so it ends at 0.375.
    a->CrossFadeInFixedTime("A", 0.25f, 0, 0.5f);
    EXPECT_FLOAT_EQ(a->GetNextAnimatorStateInfo(0).normalizedTime, 0.25f);
    a->Update(kDt);
    EXPECT_TRUE(a->IsInTransition(0));
    a->Update(kDt);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(State(a), "A");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f + 2 * 0.125f / 2)
        << "A ran through the fade";
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Enter", "B.Exit"}));
}

// Play drops a running fade along with its blend, so x is exactly A's value after the next step.
// Both states of the fade had been entered, so both are exited before A is entered afresh. Unlike
// an authored transition, exits come first here.
TEST_F(AnimatorTest, PlayAndZeroLengthCrossFadeSwitchAtOnceAndInterruptAFade) {
    Animator* a = MakeAnimator(Fade());
    a->Update(kDt);
    a->CrossFadeInFixedTime("B", 1);
    a->Update(kDt);
    Journal().clear();
    a->Play("A", 0, 0.75f);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(State(a), "A");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    // The state has already changed, but the hooks are told in the next step. Code that reacts in
    // a hook therefore runs later than the Play call.
    EXPECT_TRUE(Journal().empty());
    a->Update(kDt);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Exit", "B.Exit", "A.Enter"}));
    EXPECT_NEAR(a->node()->localPosition().x, 0, 1e-6f);

    a->CrossFade("B", 0);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(State(a), "B");

    // A cross-fade during a cross-fade lands the first one and starts from its destination.
    a->CrossFadeInFixedTime("A", 1);
    // No step lies between the two calls. The second one ends the fade from B to A with A as the
    // current state, then begins a new fade from A to B.
    a->CrossFadeInFixedTime("B", 1);
    EXPECT_EQ(State(a), "A");
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("B"));
}

// The exit time of 0.5 opens a window that lasts until the end of the current loop. Go is set at
// 0.625 and the next step, at 0.75, still takes the transition.
TEST_F(AnimatorTest, ExitTimeInALoopingStateIsOfferedOncePerLoop) {
    Json c = {
        {"parameters", Json::array({{{"name", "Go"}, {"type", "Bool"}}})},
        {"layers",
         Json::array(
             {{{"name", "L"},
               {"states",
                Json::array({{{"name", "Loop"},
                              {"loop", true},
                              {"clip", {{"length", 1}}},
                              {"transitions",
                               Json::array({{{"to", "End"},
                                             {"duration", 0},
                                             {"hasExitTime", true},
                                             {"exitTime", 0.5},
                                             {"conditions", Json::array({{{"parameter", "Go"}, {"mode", "If"}}})}}})}},
                             {{"name", "End"}}})}}})}};
    Animator* a = MakeAnimator(c);
    for (int i = 0; i < 5; ++i) a->Update(kDt);  // 0.625: past the exit time with Go unset
    a->SetBool("Go", true);
    a->Update(kDt);  // 0.75: still inside this loop's window
    EXPECT_EQ(State(a), "End");

    a->Play("Loop");
    a->SetBool("Go", false);
    for (int i = 0; i < 7; ++i) a->Update(kDt);  // 0.875
    a->SetBool("Go", true);
    a->Update(kDt);  // 1.0: a new loop, its window not reached yet
    a->Update(kDt);
    a->Update(kDt);
    a->Update(kDt);
    // Go has been set since 0.875, yet at 1.375 the state is still Loop, because each loop has to
    // reach its own half again. Comparing the total time with 0.5 would have left at 1.0.
    EXPECT_EQ(State(a), "Loop");
    a->Update(kDt);  // 1.5
    EXPECT_EQ(State(a), "End");
}

// Frames of 0.5 s move the 2-second state by 0.25 each. The component reads 0, 0.25 and 0.5 while
// the animator itself ends at 0.75, so the engine steps animators after the components' Update.
// Anything that reads the animator from Update is one frame behind.
TEST_F(AnimatorTest, TheEngineStepsEnabledAnimatorsAfterUpdate) {
    Animator* normal = MakeAnimator(Fade(), AnimatorUpdateMode::Normal);
    Animator* manual = MakeAnimator(Fade(), AnimatorUpdateMode::Manual);
    Animator* disabled = MakeAnimator(Fade(), AnimatorUpdateMode::Normal);
    disabled->SetEnabled(false);

    struct Reader : Behaviour {
        Animator* a = nullptr;
        std::vector<float> seen;
        void Update() override { seen.push_back(a->GetCurrentAnimatorStateInfo(0).normalizedTime); }
    };
    auto* reader = Node::Create("Reader")->AddComponent<Reader>();
    reader->a = normal;
    Step(3, 0.5f);
    EXPECT_EQ(reader->seen, (std::vector<float>{0, 0.25f, 0.5f})) << "Update sees the pose of the frame before";
    EXPECT_FLOAT_EQ(normal->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    EXPECT_FLOAT_EQ(manual->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    EXPECT_FLOAT_EQ(disabled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    // Disabling stops the engine from stepping it, but a direct call still works: 1 second of a
    // 2-second state is 0.5.
    disabled->Update(1);
    EXPECT_FLOAT_EQ(disabled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f) << "stepped by hand while disabled";

    // The animator stays enabled and in normal mode, yet two further frames leave its time at
    // 0.75.
    normal->StopPlayback();
    Step(2, 0.5f);
    EXPECT_FLOAT_EQ(normal->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
}

// Without the keep setting a disable and enable starts the controller over: default state,
// authored parameter values and another OnEnable for the hooks. With it, all three are left as
// they were.
TEST_F(AnimatorTest, ReEnablingResetsUnlessTheStateIsKept) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        Animator* a = MakeAnimator(StateMachine());
        a->SetKeepAnimatorStateOnDisable(keep);
        a->Update(kDt);
        a->SetBool("IsWalking", true);
        a->SetInteger("Mood", 5);
        a->Update(kDt);
        ASSERT_EQ(State(a), "Walk");
        // The pointer is used again after the restart and its count goes from 1 to 2, so
        // restarting keeps the same hook object. Code may hold on to a hook across a disable.
        auto* hook = a->GetBehaviour<RecordingHook>();
        ASSERT_NE(hook, nullptr);
        EXPECT_EQ(hook->enables, 1);
        a->SetEnabled(false);
        a->SetEnabled(true);
        EXPECT_EQ(State(a), keep ? "Walk" : "Idle");
        EXPECT_EQ(a->GetBool("IsWalking"), keep);
        EXPECT_EQ(a->GetInteger("Mood"), keep ? 5 : 1);
        EXPECT_EQ(hook->enables, keep ? 1 : 2) << "the hooks are told each time the controller restarts";
        // One hook sits on each of the six states, and the list covers them all whichever state is
        // current.
        EXPECT_EQ(a->GetBehaviours<RecordingHook>().size(), 6u);
        Object::DestroyImmediate(a->node());
    }
}

TEST_F(AnimatorTest, ClipsPoseNodesAndSpriteRenderers) {
    // Paths are relative to the animator's node. Numeric curves blend between keys by default;
    // constant ones hold a key's value until the next, and so do on/off and sprite curves, which
    // have nothing to blend.
    Json clip = {
        {"length", 1},
        {"curves",
         Json::array({
             {{"path", "Body"},
              {"property", "position"},
              {"keys", Json::array({Json::array({0, Json::array({0, 0})}), Json::array({1, Json::array({2, 4})})})}},
             {{"path", "Body"},
              {"property", "rotationZ"},
              {"keys", Json::array({Json::array({0, 350}), Json::array({1, 370})})}},
             {{"path", "Body"},
              {"property", "scale"},
              {"interpolation", "constant"},
              {"keys",
               Json::array({Json::array({0, Json::array({1, 1, 1})}), Json::array({0.5, Json::array({2, 2, 2})})})}},
             {{"path", "Body/Eyes"},
              {"property", "active"},
              {"keys", Json::array({Json::array({0, true}), Json::array({0.75, false})})}},
             {{"path", "Face"},
              {"property", "sprite"},
              {"keys",
               Json::array({Json::array({0, "Sprites/Test/smile"}), Json::array({0.5, "Sprites/Test/frown"})})}},
             {{"path", "Face"},
              {"property", "color"},
              {"keys", Json::array({Json::array({0, "#FFFFFF"}), Json::array({1, Json::array({0, 0, 0, 0})})})}},
         })},
        {"events", Json::array({{{"time", 0}, {"function", "OnStep"}, {"arg", 0}},
                                {{"time", 0.5}, {"function", "OnStep"}, {"arg", 5}}})}};
    Json ctrl = {
        {"layers", Json::array({{{"name", "L"}, {"states", Json::array({{{"name", "Pose"}, {"clip", clip}}})}}})}};
    Animator* a = MakeAnimator(ctrl);
    // These nodes are added after the controller was assigned and before the first step, so the
    // clip's paths must be matched to nodes no earlier than that step.
    Node* body = Node::Create("Body", a->node());
    body->SetLocalPosition({0, 0, 3});
    Node* eyes = Node::Create("Eyes", body);
    auto* face = Node::Create("Face", a->node())->AddComponent<SpriteRenderer>();
    // The events are delivered to a component on the animator's own node, found by the registered
    // method name.
    auto* sink = a->node()->AddComponent<EventSink>();

    // A quarter of the way along, position is 0.25 x (2, 4) = (0.5, 1), rotation is 350 + 0.25 x
    // 20 = 355 and alpha has fallen from 1 to 0.75. Scale and sprite have not reached their keys
    // at 0.5.
    a->Update(0.25f);
    EXPECT_NEAR(body->localPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(body->localPosition().y, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(body->localPosition().z, 3) << "two numbers leave z alone";
    EXPECT_NEAR(body->localRotationZ(), 355, 1e-3f);
    EXPECT_FLOAT_EQ(body->localScale().x, 1) << "constant keys step";
    ASSERT_NE(face->sprite(), nullptr);
    EXPECT_EQ(face->sprite()->name(), "smile");
    EXPECT_NEAR(face->color().a, 0.75f, 1e-5f);

    // The time is now exactly the 0.75 of the active curve's second key, and a key already counts
    // at its own time, so the eyes are off. Rotation is 350 + 0.75 x 20 = 365, which reads back
    // wrapped into a single turn.
    a->Update(0.5f);  // 0.75
    EXPECT_FLOAT_EQ(body->localScale().x, 2);
    EXPECT_EQ(face->sprite()->name(), "frown");
    EXPECT_FALSE(eyes->activeSelf());
    EXPECT_NEAR(body->localRotationZ(), 5, 1e-3f) << "370 degrees read back as 5";

    a->Update(1.0f);  // 1.75: a one-shot state holds its last frame
    EXPECT_NEAR(body->localPosition().x, 2, 1e-5f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.75f);
    // The version changes when the transform is written, so an equal value means the held pose
    // cost no write. Writing it each step would make unchanged nodes look moved to whatever
    // watches the version.
    const uint64_t version = body->transformVersion();
    a->Update(0.5f);
    EXPECT_EQ(body->transformVersion(), version) << "a still pose is not written again";
    EXPECT_EQ(sink->got, (std::vector<int>{0, 5})) << "events fire once as their time passes";
}

// With a 0.5-second loop the event at 0.25 comes round at 0.25, 0.75 and 1.25 s. The second step
// reaches 0.3 and fires the first; the third runs to 1.3 and fires the other two, so a long step
// skips none. The event nobody handles passes at 0.3 and again at 0.8, yet it is logged once.
TEST_F(AnimatorTest, LoopingClipEventsFireEveryLoopAndUnhandledOnesWarnOnce) {
    Json clip = {{"length", 0.5},
                 {"loop", true},
                 {"events", Json::array({{{"time", 0.25}, {"function", "OnStep"}, {"arg", 1}},
                                         {{"time", 0.3}, {"function", "NobodyListens"}}})}};
    Animator* a = MakeAnimator(
        {{"layers", Json::array({{{"name", "L"}, {"states", Json::array({{{"name", "S"}, {"clip", clip}}})}}})}});
    auto* sink = a->node()->AddComponent<EventSink>();
    a->Update(0.2f);
    EXPECT_TRUE(sink->got.empty());
    a->Update(0.1f);
    EXPECT_EQ(sink->got.size(), 1u);
    a->Update(1.0f);  // two more loops pass in one step
    EXPECT_EQ(sink->got.size(), 3u);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "NobodyListens"), 1);
}

// Mistakes in a controller cost the faulty entry and one logged error, not the whole file. This
// test has no fixture, so it captures the log itself and turns the echo off while the errors are
// produced.
TEST(AnimatorControllerJson, MistakesAreLoggedAndSkipped) {
    LogCapture log;
    Log::SetEcho(false);
    auto c = AnimatorController::FromJson(Json::parse(R"({
        "parameters": [{"name": "A", "type": "Bool"}, {"name": "A", "type": "Float"}, {"name": "N", "type": "Int", "default": 0.5},
                       {"name": "X", "type": "Colour"}],
        "layers": [{"name": "L", "defaultState": "Missing",
                    "states": [{"name": "One", "clip": "Animations/Nowhere", "behaviours": [{"type": "NoSuchHook"}],
                                "transitions": [{"to": "Two", "conditions": [{"parameter": "A", "mode": "Greater"}]},
                                                {"to": "Ghost", "hasExitTime": true},
                                                {"to": "Two"},
                                                {"to": "Two", "conditions": [{"parameter": "A", "mode": "If"}]}]},
                               {"name": "One"}, {"tag": "nameless"}, {"name": "Two", "clip": 5}]}]})"),
                                          "broken.json");
    Log::SetEcho(true);
    ASSERT_NE(c, nullptr);
    // A and N survive: the second A is a duplicate and "Colour" is no parameter type. N is kept
    // although its default of 0.5 does not suit an integer.
    EXPECT_EQ(c->parameters().size(), 2u);
    const auto& layer = c->layers().at(0);
    EXPECT_EQ(layer.states.size(), 2u);
    // The named default state does not exist, so the first state is used.
    EXPECT_EQ(layer.defaultState, 0);
    // The dropped ones compare a bool with Greater, lead to a state that does not exist, or have
    // neither a condition nor an exit time and so could never be told when to fire.
    EXPECT_EQ(layer.states[0].transitions.size(), 1u) << "only the sound transition survives";
    EXPECT_TRUE(layer.states[0].behaviours.empty());
    // Three errors come from the parameters, one from the default state, two from the clip and
    // hook of the first state, three from its transitions, and three from the duplicate, the
    // nameless state and the numeric clip.
    EXPECT_EQ(log.Count(LogLevel::Error), 12);
    // A controller without layers has no state to be in, so this is refused outright with a null
    // result.
    EXPECT_EQ(AnimatorController::FromJson(Json::parse(R"({"layers": []})"), "empty.json"), nullptr);
}

}  // namespace

namespace {

// Runs a controller loaded from the project's resources with two layers at once. The update mode
// is left alone, so the app's frames move it, and both layers write to the same fish: one carries
// it along while the other reacts to the trigger.
TEST_F(AnimatorTest, TheDemoFishSwimsAndWigglesOnATrigger) {
    auto ctrl = Resources::Load<AnimatorController>("Animations/Demo/Fish");
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    Node* fish = Node::Create("Fish");
    auto* sprite = fish->AddComponent<SpriteRenderer>();
    auto* a = fish->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(ctrl);
    Step(30, 1.0f / 30);  // a second of swimming
    EXPECT_NEAR(fish->localPosition().x, 0.4f, 1e-3f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Calm"));
    // Callback lists reach the animator through its registered operations.
    const auto* setTrigger = ComponentRegistry::FindMethod(*a, "Animator", "SetTrigger");
    ASSERT_NE(setTrigger, nullptr);
    CallbackArg arg;
    // The kind says which member of the argument holds the value, so it has to be set along with
    // the string.
    arg.kind = CallbackArg::Kind::String;
    arg.s = "Wiggle";
    (*setTrigger)(*a, arg);
    // Nine frames, 0.3 s, land inside the wiggle, and thirty more outlast it.
    Step(9, 1.0f / 30);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsTag("busy"));
    EXPECT_NE(sprite->color(), Color::white()) << "the wiggle flashes the fish";
    Step(30, 1.0f / 30);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Calm"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Swim")) << "the base layer swam on meanwhile";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
