// Tap effects: a shower sprays with its sound until its first effect dies out and only then
// takes a tap again; its sound is stopped once, by its own tag, so other showers play on.
#include "props/general/zov_tap_emit_particle.h"

#include <gtest/gtest.h>

#include "platform/core/log_capture.h"
#include "play/engine/input/zov_tap_area.h"
#include "props/general/zov_tap_play_tween_and_particle.h"
#include "tests/props/general/spawn_scene.h"

using namespace props_testing;

namespace {

// A prop of `type` at x whose tap area is under its parts and whose effects are "Spray" (the
// burst) and "Mist".
std::string Shower(const std::string& name, float x, const std::string& type, const std::string& fields = "",
                   const std::string& particles = R"([{"ref": "Spray", "component": "ParticleSystem"},
                       {"ref": "Mist", "component": "ParticleSystem"}])") {
    // Spray stands first in the default particle list, so it is the effect that the busy state
    // follows. The loop count of -1 keeps the sound going until the prop stops it. Other has a
    // collider and a tap area like the real one but is missing from m_tapAreas, which lets a test
    // tap the prop in the wrong place.
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) + R"(, 0, 0], "components": [{"type": "ZovObject"},
        {"type": ")" + type + R"(", "m_tapAreas": [{"ref": "Parts/TapArea", "component": "ZovTapArea"}],
         "m_particlesToEmit": )" + particles + R"(,
         "m_particleSfx": {"m_sfxName": "bath_shower", "m_loopCount": -1})" + fields + R"(}],
      "children": [{"name": "Parts", "components": [{"type": "TweenScale", "m_tweenData": {"m_id": "tw_pop"},
          "m_type": "Transform", "m_scaleData": [{"m_scale": [1.2, 1.2], "m_tween": {"m_tweenType": "To",
          "m_easeType": "Linear", "m_timeData": {"m_duration": {"m_min": 1, "m_max": 1}}}}]}],
        "children": [{"name": "TapArea", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
          {"type": "ZovTapArea"}]}]},
        {"name": "Other", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true}, {"type": "ZovTapArea"}]},
        )" + Burst("Spray", "", true) + ", " + Burst("Mist", "", true) + "]}";
}

class TapEffectTest : public SpawnSceneTest {
protected:
    ZovTapEmitParticle* Prop(const std::string& name) { return Get<ZovTapEmitParticle>(name); }
    // Calls OnTap directly with the collider of the chosen area. Nothing filters the tap
    // beforehand, so the prop itself has to refuse a foreign area or a tap that comes while it is
    // busy.
    void TapOn(const std::string& name, const char* area = "Parts/TapArea") {
        Prop(name)->OnTap(Get<ZovTapArea>(name + "/" + area)->Collider2D());
    }
    bool Sprays(const std::string& name) {
        return Find("Content")->Find(name + "/Spray")->GetComponent<platform::ParticleSystem>()->IsAlive();
    }
};

TEST_F(TapEffectTest, ABusyShowerIgnoresTapsUntilItsFirstEffectHasDiedOut) {
    Load(Shower("Shower", 0, "ZovTapEmitParticle"));
    // The wrong area is tapped first, while the shower is idle, so the area is the only reason
    // left for refusing.
    TapOn("Shower", "Other");
    EXPECT_FALSE(Prop("Shower")->IsBusy()) << "not one of its tap areas";
    EXPECT_FALSE(Sprays("Shower"));

    TapOn("Shower");
    EXPECT_TRUE(Prop("Shower")->IsBusy());
    EXPECT_TRUE(Sprays("Shower"));
    EXPECT_EQ(Sounding("bath_shower"), 1);
    // Three steps leave the spray alive, so the next tap falls into the busy time; the thirty
    // further on outlast it.
    Step(3);
    TapOn("Shower");
    EXPECT_EQ(Sounding("bath_shower"), 1) << "a tap while busy plays nothing more";

    Step(30);
    EXPECT_FALSE(Prop("Shower")->IsBusy());
    EXPECT_EQ(Sounding("bath_shower"), 0) << "its looping sound ends with the effect";
    TapOn("Shower");
    EXPECT_TRUE(Prop("Shower")->IsBusy());
    EXPECT_EQ(Sounding("bath_shower"), 1);
}

TEST_F(TapEffectTest, AnIdleShowerLeavesTheSoundOfAnotherShowerAlone) {
    // Both showers use the same sound name, first as a plain sound and then as a positioned one. A
    // has finished before B is tapped, so if A went on stopping the sound by name while idle, B
    // would fall silent.
    for (const bool positioned : {false, true}) {
        SCOPED_TRACE(positioned);
        // With this field the sound is positioned, so the checks below pass the same flag to
        // Sounding.
        const std::string trans = positioned ? R"(, "m_usingSfxTrans": true)" : "";
        Load(Shower("ShowerA", -2, "ZovTapEmitParticle", trans) + ", " + Shower("ShowerB", 2, "ZovTapEmitParticle", trans));
        TapOn("ShowerA");
        Step(30);
        ASSERT_FALSE(Prop("ShowerA")->IsBusy());
        TapOn("ShowerB");
        // Five steps stay within B's spray but give the idle A several updates in which it could
        // wrongly stop the sound.
        Step(5);
        EXPECT_TRUE(Prop("ShowerB")->IsBusy());
        EXPECT_EQ(Sounding("bath_shower", positioned), 1) << "B still sounds while A is idle";
        Step(30);
        EXPECT_EQ(Sounding("bath_shower", positioned), 0);
    }
}

TEST_F(TapEffectTest, APopperAlsoPlaysItsTweenAndItsOtherSounds) {
    Load(Shower("Popper", 0, "ZovTapPlayTweenAndParticle",
                R"(, "m_tweenToPlay": "tw_pop", "m_otherSfx": [{"m_sfxName": "pop"}, {"m_sfxName": "cling"}])"));
    // TapOn looks the prop up as a ZovTapEmitParticle, so this also shows that the popper is
    // reached through that type and still adds its tween and extra sounds.
    TapOn("Popper");
    EXPECT_TRUE(Obj("Popper")->Tweener().IsTweenPlaying("tw_pop"));
    EXPECT_TRUE(Sprays("Popper"));
    EXPECT_EQ(Sounding("bath_shower"), 1);
    EXPECT_EQ(Sounding("pop"), 1);
    EXPECT_EQ(Sounding("cling"), 1);
    // Long enough for the spray to die out, which must end the looping sound here just as it does
    // for a plain shower.
    Step(30);
    EXPECT_EQ(Sounding("bath_shower"), 0);
}

TEST_F(TapEffectTest, APropWithoutEffectsIsLoggedOnceAndStaysInert) {
    // The capture has to exist before Load, because the warning is already logged while the prop
    // loads.
    platform::LogCapture logs;
    Load(Shower("Dry", 0, "ZovTapEmitParticle", "", "[]"));
    EXPECT_EQ(logs.CountContaining(platform::LogLevel::Warning, "no particle effect"), 1);
    // Two taps with steps between them give the prop further chances to warn; the count at the end
    // must still be the one from loading.
    TapOn("Dry");
    Step(3);
    TapOn("Dry");
    EXPECT_FALSE(Prop("Dry")->IsBusy());
    EXPECT_EQ(Sounding("bath_shower"), 0);
    EXPECT_EQ(logs.CountContaining(platform::LogLevel::Warning, "no particle effect"), 1);
}

}  // namespace
