/*
 * Drives Input with raw pointer events and checks what game code sees frame by frame: touch
 * phases, positions, deltas, finger ids and the mouse view of the same touch. Events are queued
 * between frames and take effect when the next frame runs, with one phase per touch and frame.
 * Several tests describe this as a script of events and expected results, which RunScript plays
 * back. The static getters show the state of the latest frame, so a frame has to run before they
 * are asked.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include "tests/support/test_app.h"

using namespace platform;

namespace {

class InputTest : public testing_support::AppTest {
protected:
    void SetUp() override {
        NewScene();
        input = &Input::Of(app);
    }
    // One frame; returns touch 0's phase, or nothing when there is no touch.
    std::optional<TouchPhase> Frame() {
        Step();
        if (Input::touchCount() == 0) return std::nullopt;
        return Input::GetTouch(0).phase;
    }
    Input* input = nullptr;
};

using P = std::optional<TouchPhase>;
constexpr P kNone = std::nullopt;

// A script: what arrives before each frame, and the phase touch 0 shows in that frame.
struct Step {
    std::function<void(Input&)> events;
    P phase;
    Vector2 position{};
    Vector2 delta{};
};

// For each entry it delivers the events, runs exactly one frame through the callback and then
// compares. A null events function stands for a frame in which nothing arrives.
void RunScript(InputTest& t, Input& in, const std::vector<Step>& script, std::function<P()> frame) {
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i].events) script[i].events(in);
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(frame(), script[i].phase);
        // Position and delta are compared only when a touch is expected and present. Without the
        // count check, a missing touch would also ask GetTouch for an index that does not exist
        // and log an error.
        if (script[i].phase && Input::touchCount() > 0) {
            EXPECT_EQ(Input::GetTouch(0).position, script[i].position);
            EXPECT_EQ(Input::GetTouch(0).deltaPosition, script[i].delta);
        }
    }
    (void)t;
}

TEST_F(InputTest, PressMoveHoldReleaseOnePhasePerFrame) {
    RunScript(*this, *input,
              {
                  {nullptr, kNone},
                  {[](Input& i) {
                       i.PointerDown(0, {10, 20});
                   },
                   TouchPhase::Began,
                   {10, 20},
                   {0, 0}},
                  {nullptr, TouchPhase::Stationary, {10, 20}, {0, 0}},
                  {[](Input& i) {
                       // Two moves in one frame are merged into one Moved. The delta spans both,
                       // from {10, 20} to {15, 24}, which gives {5, 4}.
                       i.PointerMove(0, {12, 20});
                       i.PointerMove(0, {15, 24});
                   },
                   TouchPhase::Moved,
                   {15, 24},
                   {5, 4}},
                  {[](Input& i) {
                       // A move to the position the touch already has counts as no movement, so
                       // the phase is Stationary.
                       i.PointerMove(0, {15, 24});
                   },
                   TouchPhase::Stationary,
                   {15, 24},
                   {0, 0}},
                  {[](Input& i) {
                       // The release carries its own position, and the last step from 15 to 16
                       // still shows up as the delta of the Ended frame.
                       i.PointerUp(0, {16, 24});
                   },
                   TouchPhase::Ended,
                   {16, 24},
                   {1, 0}},
                  {nullptr, kNone},
              },
              [this] { return Frame(); });
}

// Since a touch shows one phase per frame, a quick tap is spread over two frames. Here two taps
// arrive within two frames and take four to play out: Began, Ended, Began, Ended.
TEST_F(InputTest, PressAndReleaseInOneFrameLosesNeither) {
    RunScript(*this, *input,
              {
                  {[](Input& i) {
                       i.PointerDown(0, {5, 5});
                       i.PointerUp(0, {5, 5});
                   },
                   TouchPhase::Began,
                   {5, 5},
                   {0, 0}},
                  // A second tap arrives before the first one's Ended is out: it waits its turn.
                  {[](Input& i) {
                       i.PointerDown(0, {30, 30});
                       i.PointerUp(0, {31, 30});
                   },
                   TouchPhase::Ended,
                   {5, 5},
                   {0, 0}},
                  {nullptr, TouchPhase::Began, {30, 30}, {0, 0}},
                  {nullptr, TouchPhase::Ended, {31, 30}, {1, 0}},
                  {nullptr, kNone},
              },
              [this] { return Frame(); });
}

TEST_F(InputTest, CancelIsDeliveredAndEndsTheTouch) {
    RunScript(*this, *input,
              {
                  {[](Input& i) {
                       i.PointerDown(0, {1, 1});
                   },
                   TouchPhase::Began,
                   {1, 1},
                   {0, 0}},
                  {[](Input& i) {
                       // Moves the touch away from its start, so the cancel that follows can be
                       // seen to report the last position, {4, 1}, with no delta.
                       i.PointerMove(0, {4, 1});
                   },
                   TouchPhase::Moved,
                   {4, 1},
                   {3, 0}},
                  {[](Input& i) { i.CancelAll(); }, TouchPhase::Canceled, {4, 1}, {0, 0}},
                  // The release that follows a cancel reaches nobody.
                  {[](Input& i) {
                       i.PointerUp(0, {4, 1});
                   },
                   kNone},
                  {[](Input& i) {
                       // After the cancel and its ignored release, the same pointer can start a
                       // new touch.
                       i.PointerDown(0, {2, 2});
                   },
                   TouchPhase::Began,
                   {2, 2},
                   {0, 0}},
              },
              [this] { return Frame(); });
    // Cancel in the contact frame: Began first, Canceled next.
    input->PointerUp(0, {2, 2});
    // Lifts the touch the script left down, so that the next press starts clean.
    EXPECT_EQ(Frame(), TouchPhase::Ended);
    input->PointerDown(0, {7, 7});
    input->CancelAll();
    EXPECT_EQ(Frame(), TouchPhase::Began);
    EXPECT_EQ(Frame(), TouchPhase::Canceled);
    EXPECT_EQ(Frame(), kNone);
}

TEST_F(InputTest, MultiTouchOffGivesOneTouchOn) {
    // With multi-touch off, the first pointer down wins and the second is refused for as long as
    // it stays down.
    app.SetMultiTouchEnabled(false);
    input->PointerDown(5, {10, 10});
    input->PointerDown(6, {50, 50});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10, 10}));
    // Finger ids are handed out from 0 upwards and do not repeat the pointer id, which is 5 here.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // The refused finger stays refused until it lifts, even after the first one lifts.
    input->PointerUp(5, {10, 10});
    input->PointerMove(6, {55, 50});
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    input->PointerUp(6, {55, 50});
    // The lift ends the refusal, so a press after it counts as a new touch even though both arrive
    // before the same frame.
    input->PointerDown(6, {60, 60});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{60, 60}));

    app.SetMultiTouchEnabled(true);
    // Pointer 6 is still down as touch 0, so this one joins as touch 1 and gets finger id 1.
    input->PointerDown(7, {1, 2});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
}

TEST_F(InputTest, TouchTimingUsesGameTime) {
    input->PointerDown(0, {0, 0});
    Step(1, 0.1f);
    Step(1, 0.1f);
    // deltaTime is the length of the last frame, 0.1, and not the 0.2 that has passed since the
    // press.
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, 0.1f, 1e-6f);
}

TEST_F(InputTest, MouseButtonsAndTheUiFlag) {
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The first touch doubles as mouse button 0; the other buttons stay up.
    input->PointerDown(0, {3, 4});
    Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), (Vector2{3, 4}));
    EXPECT_FALSE(Input::IsPointerOverUI(0));
    // Set after the frame has run and visible at once, without another Step.
    input->SetTouchOverUI(0, true);  // what the UI does in the same Input phase
    EXPECT_TRUE(Input::IsPointerOverUI(0));
    EXPECT_TRUE(Input::GetTouch(0).overUI);
    Step();
    // Down holds for the contact frame only, while the button itself stays pressed until the
    // release.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetTouch(0).overUI);  // kept for the touch's life
    input->PointerUp(0, {3, 4});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // In the release frame Up is already true and the button no longer counts as held.
    EXPECT_FALSE(Input::GetMouseButton(0));
    // One more frame lets the ended touch disappear, so the touch count of 0 below is about
    // hovering alone.
    Step();
    // Hovering moves the mouse position without creating a touch.
    input->Hover({9, 9});
    Step();
    EXPECT_EQ(Input::mousePosition(), (Vector2{9, 9}));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, GetTouchOutOfRangeLogsAnError) {
    // No touch exists, so index 0 is out of range: the caller gets a default Touch and one logged
    // error.
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.position, Vector2{});
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
