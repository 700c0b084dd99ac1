/*
 * Tests a radio that shows it is on by a pulsing part and note particles, and passes its taps to a
 * separate music controller. SetOn and SetOff change only the look: a looping pulse with notes, or
 * a short settle tween without them. RadioMusic counts the taps that arrive and reports a
 * transition when told to. The tweens run on a tweener of the radio's own, which exists only when
 * a pulsing part is given.
 */
#include "props/general/zov_tap_radio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/data/component_registry.h"
#include "platform/particles/particle_system.h"
#include "play/engine/controllers/i_radio_music_controller.h"
#include "tests/props/general/props_scene.h"

namespace {

// Stands in the scene for the music controller the radio talks to.
class RadioMusic : public platform::Behaviour, public IRadioMusicController {
    QLLBY_COMPONENT(RadioMusic)
public:
    bool Transition() const override { return transition; }
    bool OnTap() override {
        ++taps;
        return false;
    }
    // Set by the test; while it is true the radio must hold taps back.
    bool transition = false;
    int taps = 0;
};
QLLBY_REGISTER_COMPONENT(RadioMusic);

class TapRadioTest : public props_testing::PropsSceneTest {
protected:
    // A radio with a pulsing part (or without) and music notes.
    ZovTapRadio* Radio(bool withScalingPart) {
        // For a radio without a pulsing part, m_bottomScaleArea is left out of the JSON
        // altogether.
        LoadWithSwitch(std::string(R"({"name": "Radio", "components": [{"type": "ZovObject"}, {"type": "ZovTapRadio",
            "m_musicParticle": {"ref": "Notes", "component": "ParticleSystem"})") +
                       (withScalingPart ? R"(, "m_bottomScaleArea": {"ref": "Body"})" : "") +
                       R"(}], "children": [{"name": "Body"}, {"name": "Notes", "components": [{"type": "ParticleSystem"}]}]})");
        notes = Find("Content")->Find("Radio/Notes")->GetComponent<platform::ParticleSystem>();
        return Get<ZovTapRadio>("Radio");
    }
    float BodyY() { return Find("Content")->Find("Radio/Body")->localScale().y; }

    platform::ParticleSystem* notes = nullptr;
};

TEST_F(TapRadioTest, ItStartsPulsingAndOffSwapsThePulseForTheSettleTween) {
    ZovTapRadio* radio = Radio(true);
    ASSERT_TRUE(radio->Tweener());
    EXPECT_TRUE(radio->Tweener()->IsTweenPlaying("tw_on")) << "the playing look from the start";
    EXPECT_TRUE(Obj("Radio")->Tweener().tweens().empty()) << "its tweens are its own, not the object's";
    // One round: down to 0.9, up to 1.05, back through 0.95 to 1 in 2.1 s; then again.
    float low = 1, high = 1;
    // Samples before each step, so the state after the last step is first read by the loop that
    // follows. The lowest value over a stretch is compared because a frame need not hit the
    // turning point exactly, hence the small tolerance.
    for (int i = 0; i < 70; ++i, Step()) low = std::min(low, BodyY());
    EXPECT_NEAR(low, 0.9f, 2e-3);
    for (int i = 0; i < 40; ++i, Step()) high = std::max(high, BodyY());
    EXPECT_NEAR(high, 1.05f, 2e-3);
    Step(40);
    // The reset drops the first dip, so a low of 0.9 now can only come from a second round.
    low = 1;
    for (int i = 0; i < 70; ++i, Step()) low = std::min(low, BodyY());
    EXPECT_NEAR(low, 0.9f, 2e-3) << "it loops";
    radio->SetOn();
    EXPECT_EQ(radio->Tweener()->player().Count(), 1) << "a SetOn while pulsing starts no second pulse";
    EXPECT_TRUE(notes->isEmitting());

    radio->SetOff();
    // Both tweens drive the scale of the same part, so the pulse has to be gone once settling
    // starts.
    EXPECT_FALSE(radio->Tweener()->IsTweenPlaying("tw_on"));
    EXPECT_TRUE(radio->Tweener()->IsTweenPlaying("tw_off"));
    EXPECT_FALSE(notes->isEmitting());
    // Fifteen steps outlast the settle tween, which brings the part back to full height from
    // wherever the pulse had left it.
    Step(15);
    EXPECT_NEAR(BodyY(), 1.0f, 1e-3);
    EXPECT_FALSE(radio->Tweener()->IsTweenPlaying("tw_off"));
    radio->SetOn();
    EXPECT_TRUE(radio->Tweener()->IsTweenPlaying("tw_on"));
}

TEST_F(TapRadioTest, ThePulseAdvancesOnlyWhileTheRadioIsOn) {
    ZovTapRadio* radio = Radio(true);
    Step(30);
    const float y = BodyY();
    // Writing the field directly bypasses SetOff, so no settle tween starts and only the advance
    // of the pulse is held.
    radio->m_isOn = false;
    Step(30);
    EXPECT_FLOAT_EQ(BodyY(), y);
    // The paused steps do not count: 30 before and 30 after make 60, where the pulse is at its low
    // of 0.9. Had it run on unseen, the height would differ here.
    radio->m_isOn = true;
    Step(30);
    EXPECT_NEAR(BodyY(), 0.9f, 1e-3);
}

TEST_F(TapRadioTest, WithoutAPulsingPartOnlyTheNotesStartAndStop) {
    ZovTapRadio* radio = Radio(false);
    EXPECT_EQ(radio->Tweener(), nullptr);
    radio->SetOn();
    EXPECT_TRUE(notes->isEmitting());
    radio->SetOff();
    EXPECT_FALSE(notes->isEmitting());
    // The object's own tweener must stay idle too, so that a missing part does not move the pulse
    // onto the whole radio.
    EXPECT_FALSE(Obj("Radio")->Tweener().IsPlaying());
}

TEST_F(TapRadioTest, ATapReachesTheMusicOnlyWhenTheRadioIsActiveAndNoChangeIsUnderWay) {
    ZovTapRadio* radio = Radio(true);
    radio->OnTap(nullptr);  // no music controller yet: nothing to reach
    auto* music = Find("Content")->Find("Switch")->AddComponent<RadioMusic>();
    radio->SetMusicController(music);
    struct Case {
        bool active, transition;
        int taps;
    };
    // The four combinations of both flags; only an active radio with no transition lets the tap
    // through.
    const Case cases[] = {{true, false, 1}, {true, true, 0}, {false, false, 0}, {false, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.active) + std::to_string(c.transition));
        music->taps = 0;
        music->transition = c.transition;
        radio->SetIsActive(c.active);
        EXPECT_EQ(radio->IsTappable(), c.active && !c.transition);
        // OnTap is called even when IsTappable is false, so the radio has to check for itself and
        // not rely on its caller.
        radio->OnTap(nullptr);
        EXPECT_EQ(music->taps, c.taps);
    }
}

}  // namespace
