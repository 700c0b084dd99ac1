/*
 * Checks which tweens, sounds and events a toy's audio-visual component starts or stops when the
 * switch sends an event. The first fixture loads one scene with fixed reactions; the second lets
 * each test pass in its own and adds real sounds, a sprite and the event journal. Tweens are
 * followed by id through the toy's tweener. LastTween is the state that gets saved and loaded, so
 * the tests also check what does and does not change it.
 */
#include "props/general/zov_audio_visual.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "props/general/zov_auto_tween_shake.h"
#include "tests/props/general/props_scene.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_scale.h"

using props_testing::FromSwitch;

namespace {

// A reference to the shake on the reaction's own node, pasted in as the value of "m_autoTween".
// The text before it is wrapped in std::string where they are joined, because two plain character
// pointers cannot be added.
constexpr const char* kShake = R"({"ref": ".", "component": "ZovAutoTweenShake"})";

class AudioVisualTest : public props_testing::PropsSceneTest {
protected:
    void SetUp() override {
        PropsSceneTest::SetUp();
        // "ev_wiggle" has two receivers, the first and the last. The last names "tw_never", which
        // would show up if a later match were also used.
        const std::string evs = FromSwitch("ev_wiggle", R"(, "m_tween": {"m_tweenId": "tw_wiggle"})") + "," +
                                FromSwitch("ev_shake", std::string(R"(, "m_autoTween": )") + kShake) + "," +
                                FromSwitch("ev_calm", std::string(R"(, "m_stopAllTweens": true, "m_autoTween": )") + kShake) + "," +
                                FromSwitch("ev_unwiggle", std::string(R"(, "m_tweensToStop": ["tw_wiggle"], "m_autoTween": )") + kShake) + "," +
                                FromSwitch("ev_wiggle", R"(, "m_tween": {"m_tweenId": "tw_never"})");
        LoadWithSwitch(R"({"name": "Toy", "components": [{"type": "ZovObject"}, {"type": "ZovAutoTweenShake"},
            {"type": "ZovAudioVisual", "m_audioVisualEvs": [)" + evs + "]}]}");
        // The toy exists only once the scene is loaded, so its tween is added from code after
        // that.
        toy = Obj("Toy");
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
        // Expected to be "tw_wiggle" in every row: playing the auto tween, stopping tweens or
        // hearing an unknown event must not overwrite it.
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
    // Because the scene runs on, "ev_shake" finds the wiggle still playing and must leave it so,
    // and the second "ev_wiggle" must start again a tween that "ev_unwiggle" stopped.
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
    // The scene is the one in which "ev_wiggle" otherwise plays "tw_wiggle". The ignored event
    // must not be remembered either, so LastTween stays empty.
    av->SetIsActive(false);
    Send("ev_wiggle");
    Step();
    EXPECT_FALSE(toy->Tweener().IsPlaying());
    EXPECT_EQ(av->LastTween(), "");
}

// A toy with a short move "tw_hop", a sprite-frame tween "tw_frames" and a shake, whose reactions
// are `evs`; sounds come from a real effects pool.
class AudioVisualReactionTest : public props_testing::PropsSceneTest {
protected:
    void SetUp() override {
        PropsSceneTest::SetUp();
        WithSounds({"boing", "ding"});
        const std::filesystem::path root(res.path());
        // The folder has to be made first, as copy_file does not create it and throws if the copy
        // fails.
        std::filesystem::create_directories(root / "Sprites");
        std::filesystem::copy_file(std::filesystem::path(QLLBY_SOURCE_DIR) / "resources/Sprites/Demo/box.png",
                                   root / "Sprites/box.png");
    }
    // `more` is pasted straight after the component's type, so it must begin with a comma when it
    // is not empty; `evs` is a comma-separated list without one. The hop lasts exactly 0.25 s
    // because its shortest and longest durations are equal.
    void Load(const std::string& evs, const std::string& more = "") {
        LoadWithSwitch(R"({"name": "Toy", "components": [{"type": "ZovObject"}, {"type": "ZovAutoTweenShake"},
            {"type": "TweenMove", "m_tweenData": {"m_id": "tw_hop"}, "m_type": "Transform",
             "m_moveData": [{"m_pos": [0, 1], "m_tween": {"m_tweenType": "To", "m_easeType": "Linear",
               "m_timeData": {"m_duration": {"m_min": 0.25, "m_max": 0.25}}}}]},
            {"type": "SpriteRenderer", "sprite": "Sprites/box"},
            {"type": "TweenSpriteAnim", "m_tweenData": {"m_id": "tw_frames"},
             "m_clips": [{"m_sprite": "Sprites/box", "m_duration": 1}, {"m_sprite": "Sprites/box", "m_duration": 1}]},
            {"type": "ZovAudioVisual")" + more + R"(, "m_audioVisualEvs": [)" + evs + "]}]}");
        toy = Obj("Toy");
        av = Get<ZovAudioVisual>("Toy");
        // The journal is reached without an object and is shared between scenes, so it is emptied
        // after loading. Heard then counts only what came later.
        play_testing::EventLog::Journal().clear();
    }
    // The sender is checked as well as the id, so events sent by the switch are left out.
    int Heard(const std::string& id) {
        int n = 0;
        for (const auto& h : play_testing::EventLog::Journal())
            if (h.eventId == id && h.senderId == "Toy") ++n;
        return n;
    }
    bool Playing(const char* id) { return toy->Tweener().IsTweenPlaying(id); }

    ZovObject* toy = nullptr;
    ZovAudioVisual* av = nullptr;
};

TEST_F(AudioVisualReactionTest, AnAutoTweenTakesThePlaceOfTheTweenAndTheTweenAloneSendsItsDoneEvent) {
    const std::string sfx = R"(, "m_sfxs": [{"m_sfxName": "boing"}])";
    Load(FromSwitch("ev_hop", sfx + R"(, "m_tween": {"m_tweenId": "tw_hop"}, "m_onDoneTweenEv": {"m_eventId": "ev_hopped"})") +
         "," +
         FromSwitch("ev_both", std::string(R"(, "m_tween": {"m_tweenId": "tw_hop"}, "m_onDoneTweenEv": {"m_eventId": "ev_hopped"},
             "m_autoTween": )") + kShake) +
         "," + FromSwitch("ev_silent_hop", R"(, "m_tween": {"m_tweenId": "tw_hop"})"));
    // The reactions' auto tween is built at set-up, once although two reactions could name it.
    EXPECT_EQ(toy->Tweener().GetExistingTweens("tw_auto_shake").size(), 1u);

    Send("ev_hop");
    Step();
    EXPECT_TRUE(Playing("tw_hop"));
    EXPECT_EQ(av->LastTween(), "tw_hop");
    // Its sounds are unpositioned.
    EXPECT_EQ(Sounding("boing"), 1);
    EXPECT_EQ(Sounding("boing", true), 0);
    // One step in, the 0.25 s hop is still running, so its done event must not have been sent.
    // Thirty steps later it has come exactly once.
    EXPECT_EQ(Heard("ev_hopped"), 0);
    Step(30);
    EXPECT_EQ(Heard("ev_hopped"), 1);

    av->ComponentJsonRead(R"({"m_lastTween": ""})", nullptr);
    EXPECT_EQ(av->LastTween(), "tw_hop");  // nothing saved changes nothing
    // The reaction names both a tween and an auto tween, and only the auto tween plays. The count
    // of "ev_hopped" stays at 1 even after 120 steps, so the shake does not send the done event in
    // the hop's place.
    Send("ev_both");
    Step();
    EXPECT_TRUE(Playing("tw_auto_shake"));
    EXPECT_FALSE(Playing("tw_hop"));
    Step(120);
    EXPECT_EQ(Heard("ev_hopped"), 1);

    // Without a done event, a finished tween sends nothing.
    Send("ev_silent_hop");
    Step(30);
    EXPECT_EQ(Heard("ev_hopped"), 1);
    // An event with an empty id would count as sending something, so that is ruled out too.
    EXPECT_EQ(Heard(""), 0);
}

TEST_F(AudioVisualReactionTest, SetUpPlaysTheStartTweens) {
    Load("", R"(, "m_onStartTweenIds": ["tw_hop"])");
    EXPECT_TRUE(Playing("tw_hop"));
    // Start tweens are not recorded as the last tween; only "tw_hop" playing shows that they ran.
    EXPECT_EQ(av->LastTween(), "");
}

TEST_F(AudioVisualReactionTest, ALoadedLastTweenIsKeptAndReplayedOnlyWhenItIsASpriteAnimation) {
    struct Case {
        const char* lastTween;
        const char* more;
        bool replayed;
    };
    const Case cases[] = {
        {"tw_frames", "", true},
        {"tw_hop", "", false},
        {"tw_frames", R"(, "m_skipSpriteAnimOnLoad": true)", false},
    };
    // Each case loads a new scene, so a tween replayed in one case cannot be taken for a replay in
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lastTween) + c.more);
        Load("", c.more);
        // The saved name is kept in all three cases, even when nothing is replayed. "tw_hop" is a
        // move and so stays still, while "tw_frames" plays unless the skip flag is set.
        av->ComponentJsonRead(std::string(R"({"m_lastTween": ")") + c.lastTween + "\"}", nullptr);
        EXPECT_EQ(av->LastTween(), c.lastTween);
        EXPECT_EQ(Playing(c.lastTween), c.replayed);
        // The whole text is compared, so saving must give back the loaded name as its only key,
        // with no space after the colon.
        EXPECT_EQ(av->ComponentSave(nullptr, nullptr, false), std::string(R"({"m_lastTween":")") + c.lastTween + "\"}");
    }
}

}  // namespace
