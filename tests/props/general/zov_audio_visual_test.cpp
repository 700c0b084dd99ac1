#include "props/general/zov_audio_visual.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "props/general/zov_auto_tween_shake.h"
#include "tests/props/general/props_scene.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_scale.h"

using props_testing::FromSwitch;

namespace {

constexpr const char* kShake = R"({"ref": ".", "component": "ZovAutoTweenShake"})";

class AudioVisualTest : public props_testing::PropsSceneTest {
protected:
    void SetUp() override {
        PropsSceneTest::SetUp();
        const std::string evs = FromSwitch("ev_wiggle", R"(, "m_tween": {"m_tweenId": "tw_wiggle"})") + "," +
                                FromSwitch("ev_shake", std::string(R"(, "m_autoTween": )") + kShake) + "," +
                                FromSwitch("ev_calm", std::string(R"(, "m_stopAllTweens": true, "m_autoTween": )") + kShake) + "," +
                                FromSwitch("ev_unwiggle", std::string(R"(, "m_tweensToStop": ["tw_wiggle"], "m_autoTween": )") + kShake) + "," +
                                FromSwitch("ev_wiggle", R"(, "m_tween": {"m_tweenId": "tw_never"})");
        LoadWithSwitch(R"({"name": "Toy", "components": [{"type": "ZovObject"}, {"type": "ZovAutoTweenShake"},
            {"type": "ZovAudioVisual", "m_audioVisualEvs": [)" + evs + "]}]}");
        toy = Obj("Toy");
        Get<ZovAutoTweenShake>("Toy")->InitAutoTween(toy);
        // A long tween, so it is still running when the next event comes.
        toy->Tweener().AddTween(std::make_shared<CTweenScale>("tw_wiggle", toy->node(), platform::Vector2(2, 2), 10.0f,
                                                               0.0f, Easing::Linear, TargetType::Transform));
        av = Get<ZovAudioVisual>("Toy");
    }
    bool Playing(const char* id) { return toy->Tweener().IsTweenPlaying(id); }

    ZovObject* toy = nullptr;
    ZovAudioVisual* av = nullptr;
};

TEST_F(AudioVisualTest, TheFirstMatchingReceiverChoosesWhatStopsAndWhatPlays) {
    struct Case {
        const char* ev;
        bool wiggle, shake, shakeStop;
        const char* lastTween;
    };
    // Each row follows the one before, in one running scene.
    const Case cases[] = {
        {"ev_wiggle", true, false, false, "tw_wiggle"},
        {"ev_shake", true, true, false, "tw_wiggle"},
        // Only the listed tween stops; the auto tween keeps going.
        {"ev_unwiggle", false, true, false, "tw_wiggle"},
        {"ev_wiggle", true, true, false, "tw_wiggle"},
        // Stopping everything stops the auto tween too, which eases back, and plays no auto tween.
        {"ev_calm", false, false, true, "tw_wiggle"},
        {"ev_other", false, false, true, "tw_wiggle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ev);
        Send(c.ev);
        Step();
        EXPECT_EQ(Playing("tw_wiggle"), c.wiggle);
        EXPECT_EQ(Playing("tw_auto_shake"), c.shake);
        EXPECT_EQ(Playing("tw_auto_shake_stop"), c.shakeStop);
        EXPECT_EQ(av->LastTween(), c.lastTween);
    }
    EXPECT_FALSE(Playing("tw_never"));
}

TEST_F(AudioVisualTest, AnInactiveAudioVisualPlaysNothing) {
    av->SetIsActive(false);
    Send("ev_wiggle");
    Step();
    EXPECT_FALSE(toy->Tweener().IsPlaying());
    EXPECT_EQ(av->LastTween(), "");
}

}  // namespace
