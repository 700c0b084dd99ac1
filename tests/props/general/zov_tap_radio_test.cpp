#include "props/general/zov_tap_radio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/data/component_registry.h"
#include "platform/particles/particle_system.h"
#include "play/engine/controllers/i_radio_music_controller.h"
#include "tests/props/general/props_scene.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_rotation.h"
#include "tween/typed/c_tween_scale.h"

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
    bool transition = false;
    int taps = 0;
};
QLLBY_REGISTER_COMPONENT(RadioMusic);

class TapRadioTest : public props_testing::PropsSceneTest {
protected:
    // A radio with a scaling part (or without) and music notes, its on and off tweens on the part.
    ZovTapRadio* Radio(bool withScalingPart) {
        LoadWithSwitch(std::string(R"({"name": "Radio", "components": [{"type": "ZovObject"}, {"type": "ZovTapRadio",
            "m_musicNotes": {"ref": "Notes", "component": "ParticleSystem"})") +
                       (withScalingPart ? R"(, "m_scalingPart": {"ref": "Body"})" : "") +
                       R"(}], "children": [{"name": "Body"}, {"name": "Notes", "components": [{"type": "ParticleSystem"}]}]})");
        ZovObject* radio = Obj("Radio");
        platform::Node* body = radio->node()->Find("Body");
        radio->Tweener().AddTween(std::make_shared<CTweenScale>(
            "tw_on", TargetType::Transform, body,
            std::vector<ScaleData>{ScaleData({1.2f, 1.2f}, 0.2f, Easing::Linear, 0), ScaleData({1, 1}, 0.2f, Easing::Linear, 0)},
            LoopData(-1)));
        radio->Tweener().AddTween(std::make_shared<CTweenScale>("tw_off", body, platform::Vector2(1, 1), 0.2f, 0.0f,
                                                                 Easing::Linear, TargetType::Transform));
        notes = radio->node()->Find("Notes")->GetComponent<platform::ParticleSystem>();
        return Get<ZovTapRadio>("Radio");
    }
    bool Playing(const char* id) { return Obj("Radio")->Tweener().IsTweenPlaying(id); }

    platform::ParticleSystem* notes = nullptr;
};

TEST_F(TapRadioTest, OnLoopsItsOnTweenOnceAndOffSwapsItForTheOffTween) {
    ZovTapRadio* radio = Radio(true);
    radio->SetOn();
    Step(3);
    radio->SetOn();
    EXPECT_TRUE(Playing("tw_on"));
    EXPECT_EQ(Obj("Radio")->Tweener().player().Count(), 1) << "a second SetOn starts no second chunk";
    EXPECT_TRUE(notes->isEmitting());
    Step(60);
    EXPECT_TRUE(Playing("tw_on")) << "it loops";

    radio->SetOff();
    EXPECT_FALSE(Playing("tw_on"));
    EXPECT_TRUE(Playing("tw_off"));
    EXPECT_FALSE(notes->isEmitting());
    Step(30);
    EXPECT_FALSE(Playing("tw_off"));
}

TEST_F(TapRadioTest, WithoutAScalingPartOnlyTheNotesStartAndStop) {
    ZovTapRadio* radio = Radio(false);
    radio->SetOn();
    EXPECT_FALSE(Obj("Radio")->Tweener().IsPlaying());
    EXPECT_TRUE(notes->isEmitting());
    radio->SetOff();
    EXPECT_FALSE(Obj("Radio")->Tweener().IsPlaying());
    EXPECT_FALSE(notes->isEmitting());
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
    const Case cases[] = {{true, false, 1}, {true, true, 0}, {false, false, 0}, {false, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.active) + std::to_string(c.transition));
        music->taps = 0;
        music->transition = c.transition;
        radio->SetIsActive(c.active);
        radio->OnTap(nullptr);
        EXPECT_EQ(music->taps, c.taps);
    }
}

}  // namespace
