// The track toggle ramping its track between still and full speed, and the pendulum's swing.
#include "props/rides/zov_track_toggle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/node.h"
#include "props/rides/zov_path_track.h"
#include "props/rides/zov_pendulum.h"
#include "tests/props/general/props_scene.h"

using props_testing::FromSwitch;

namespace {

// Wires a toggle to a two-node track and sends it events, reading the outcome from the track's
// speed modifier, where 1 is full speed and 0 is still. With a duration the modifier moves there
// over the following frames; with none it jumps. The record tests feed saved text straight to the
// toggle, and a loaded state reaches the track when OnStartGame runs. The pendulum at the end
// needs no track and is stepped by hand.
class TrackToggleTest : public props_testing::PropsSceneTest {
protected:
    // The receivers are listed as on, off and go, and the tests expect go to switch the toggle on
    // just as the first one does.
    void Build(float duration, bool startOn = true) {
        LoadWithSwitch(R"({"name": "Track", "components": [{"type": "ZovObject"}, {"type": "ZovPathTrack",
              "m_path": [{"node": [0, 0, 0]}, {"node": [4, 0, 0]}]}]},
            {"name": "Toggle", "components": [{"type": "ZovObject"}, {"type": "ZovTrackToggle",
              "m_track": {"ref": "/Content/Track", "component": "ZovPathTrack"},
              "m_toggleDuration": )" + std::to_string(duration) + R"(, "m_startOn": )" + (startOn ? "true" : "false") +
                       R"(, "m_eventReceiver": [)" + FromSwitch("ev_on") + "," + FromSwitch("ev_off") + "," +
                       FromSwitch("ev_go") + "]}]}");
        track = Get<ZovPathTrack>("Track");
        toggle = Get<ZovTrackToggle>("Toggle");
        ASSERT_TRUE(track && toggle);
    }
    ZovPathTrack* track = nullptr;
    ZovTrackToggle* toggle = nullptr;
};

TEST_F(TrackToggleTest, TheOffEventRampsTheTrackToAStopAndTheOnEventBack) {
    Build(0.5f);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(track->SpeedModifier(), 1);
    Send("ev_off");
    EXPECT_FALSE(toggle->IsOn());
    // 15 frames are 0.25 s, half of the 0.5 s ramp. One frame changes the speed by about 0.033, so
    // the tolerance forgives a frame either way.
    Step(15, 1.0f / 60);
    EXPECT_NEAR(track->SpeedModifier(), 0.5f, 0.05f);
    // 45 frames in all are 0.75 s, longer than the ramp, so the speed must be exactly 0 and not
    // merely close.
    Step(30, 1.0f / 60);
    EXPECT_EQ(track->SpeedModifier(), 0);
    EXPECT_FALSE(toggle->IsRamping());
    // Turned on again half-way down, the ramp starts from where the speed is.
    Send("ev_on");
    // 6 frames bring the speed to about 0.2, and one frame down leaves about 0.17. A ramp that
    // began again from full speed would land above the earlier value.
    Step(6, 1.0f / 60);
    Send("ev_off");
    const float before = track->SpeedModifier();
    Step(1, 1.0f / 60);
    EXPECT_LT(track->SpeedModifier(), before);
    EXPECT_GT(track->SpeedModifier(), 0);
}

TEST_F(TrackToggleTest, WithoutADurationTheSpeedSwitchesAtOnceAndAnyOtherMatchingEventStartsIt) {
    Build(0, false);
    EXPECT_EQ(track->SpeedModifier(), 0);
    struct Case {
        const char* ev;
        bool on;
    };
    // Nothing listens to the last event. It is sent while the toggle is off, so it would show if
    // unknown events switched it on.
    const Case cases[] = {{"ev_go", true}, {"ev_off", false}, {"ev_on", true}, {"ev_off", false}, {"ev_unheard", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ev);
        Send(c.ev);
        EXPECT_EQ(toggle->IsOn(), c.on);
        // No frame is stepped between the event and this check, so the change has to happen within
        // the event itself.
        EXPECT_EQ(track->SpeedModifier(), c.on ? 1 : 0);
    }
}

TEST_F(TrackToggleTest, ItsRecordKeepsOnOrOffAndABadOneKeepsTheStartState) {
    Build(0.5f, true);
    Send("ev_off");
    EXPECT_EQ(toggle->ComponentSave(nullptr, nullptr, false), R"({"m_isOn":0})");
    // With the last argument true the toggle writes no record at all.
    EXPECT_EQ(toggle->ComponentSave(nullptr, nullptr, true), "");
    toggle->ComponentJsonRead(R"({"m_isOn":1})", nullptr);
    EXPECT_TRUE(toggle->IsOn());
    // Off is loaded first so that the broken text has something to undo: being on afterwards can
    // only come from falling back to the start state, not from keeping the last one.
    toggle->ComponentJsonRead(R"({"m_isOn":0})", nullptr);
    toggle->ComponentJsonRead("{broken", nullptr);
    EXPECT_TRUE(toggle->IsOn());
    const auto warned = log.Count(platform::LogLevel::Warning);
    EXPECT_GT(warned, 0);
    toggle->ComponentJsonRead(R"({"m_isOn":0})", nullptr);
    // Empty text is not a broken record: the loaded off state stays and no warning is added.
    toggle->ComponentJsonRead("", nullptr);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), warned);
}

TEST_F(TrackToggleTest, ALoadedOffStateStopsTheTrackAtGameStart) {
    Build(0.5f, true);
    toggle->ComponentJsonRead(R"({"m_isOn":0})", nullptr);
    // No frames follow, so the loaded state stops the track at once, without the 0.5 s ramp.
    toggle->OnStartGame();
    EXPECT_EQ(track->SpeedModifier(), 0);
}

class PendulumTest : public props_testing::PropsSceneTest {};

TEST_F(PendulumTest, ItStartsAtRestAtItsAmplitudeAndSwingsThroughZeroToTheOtherSide) {
    LoadWithSwitch(R"({"name": "Clock", "components": [{"type": "ZovObject"}],
        "children": [{"name": "Bob", "components": [{"type": "ZovPendulum", "m_preferedAngle": 10, "m_swingPower": 4}]}]})");
    auto* pendulum = Get<ZovPendulum>("Clock/Bob");
    ASSERT_TRUE(pendulum);
    // Setting it up again puts the pendulum back to its start, whatever frames it has already
    // swung through.
    pendulum->InitComponent(nullptr, nullptr);
    EXPECT_EQ(pendulum->CurrentAngle(), 10);
    EXPECT_EQ(pendulum->AngularVelocity(), 0);
    pendulum->UpdateComponent(0.1f);
    // The angle moves by the old velocity, still 0, before the velocity changes; the other order
    // would already give 10 - 0.4 = 9.6.
    EXPECT_EQ(pendulum->CurrentAngle(), 10);
    EXPECT_NEAR(pendulum->AngularVelocity(), -4, 1e-4);  // 10 x 4 degrees per second squared
    // Both start at the opposite extreme, so the first angles replace them.
    float low = 10, high = -10;
    // These 10 s hold about three swings. Stepping angle and velocity both from their old values
    // would widen the swing past 11 in that time, so the bounds also check that it does not grow.
    for (int i = 0; i < 600; ++i) {
        pendulum->UpdateComponent(1.0f / 60);
        low = std::min(low, pendulum->CurrentAngle());
        high = std::max(high, pendulum->CurrentAngle());
    }
    EXPECT_LT(low, -9);
    EXPECT_GT(low, -11);
    EXPECT_LT(high, 11);
    float z = pendulum->node()->localRotationZ();
    // The node gives its rotation as 0 to 360, so 350 has to become -10 before it is compared.
    if (z > 180) z -= 360;
    EXPECT_NEAR(z, pendulum->CurrentAngle(), 1e-2);
}

}  // namespace
