// The water cannon: taps on its own areas toggle the jet and its sounds, the wheel spins up to
// its top speed and winds down, and the on state comes back from a save without the start bubbles.
#include "props/nature/zov_tap_water_cannon.h"

#include <gtest/gtest.h>

#include "play/engine/input/zov_tap_area.h"
#include "framework/persistence/json_data_serializer.h"
#include "tests/props/general/spawn_scene.h"

using namespace props_testing;

namespace {

// `fields` follows the last field of the cannon component and so must be empty or begin with a
// comma. The child "Other" is a working tap area that `m_tapAreas` does not list, which makes it
// the place for taps the cannon has to ignore. The jet does not play on its own, so water seen
// running was started by the cannon.
std::string Cannon(const std::string& name, float x, const std::string& fields = "") {
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) + R"(, 0, 0], "components": [{"type": "ZovObject"},
        {"type": "ZovTapWaterCannon", "m_tapAreas": [{"ref": "Parts/TapArea", "component": "ZovTapArea"}],
         "m_particlesToEmit": [{"ref": "Jet", "component": "ParticleSystem"}],
         "m_particleSfx": {"m_sfxName": "bath_shower", "m_loopCount": -1}, "m_wheel": {"ref": "Parts/Wheel"})" +
           fields + R"(}],
      "children": [{"name": "Parts", "children": [{"name": "TapArea", "components": [{"type": "BoxCollider2D",
          "size": [1, 1], "isTrigger": true}, {"type": "ZovTapArea"}]}, {"name": "Wheel"}]},
        {"name": "Other", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true}, {"type": "ZovTapArea"}]},
        {"name": "Jet", "components": [{"type": "ParticleSystem", "main": {"loop": true, "startLifetime": 0.5,
          "playOnAwake": false}, "emission": {"rateOverTime": 20}}]}]})";
}

class WaterCannonTest : public PropsSceneTest {
protected:
    void SetUp() override {
        PropsSceneTest::SetUp();
        WithSounds({"bath_shower", "sponge_bubble"}, 10);
    }
    ZovTapWaterCannon* Prop(const std::string& name) { return Get<ZovTapWaterCannon>(name); }
    // Gives the cannon the area's collider directly instead of going through input. `area` is a
    // path below the cannon named by `name`.
    void TapOn(const std::string& name, const char* area = "Parts/TapArea") {
        Prop(name)->OnTap(Get<ZovTapArea>(name + "/" + area)->Collider2D());
    }
    bool Jets(const std::string& name) { return Get<platform::ParticleSystem>(name + "/Jet")->isEmitting(); }
    float WheelAngle(const std::string& name) { return Find("Content")->Find(name + "/Parts/Wheel")->localRotationZ(); }
};

TEST_F(WaterCannonTest, TapsOnItsAreasToggleTheJetWithItsSoundsAndOtherTapsChangeNothing) {
    // Runs the whole sequence twice, as `m_usingSfxTrans` decides whether the sounds are counted
    // as positioned ones or not.
    for (const bool positioned : {false, true}) {
        SCOPED_TRACE(positioned);
        LoadWithSwitch(Cannon("Cannon", -2, positioned ? R"(, "m_usingSfxTrans": true)" : "") + ", " +
                       Cannon("Other", 2, positioned ? R"(, "m_usingSfxTrans": true)" : ""));
        // Two things are called "Other": here it is the unlisted area of the first cannon, while
        // `TapOn("Other")` below taps the second cannon.
        TapOn("Cannon", "Other");
        EXPECT_FALSE(Prop("Cannon")->IsPlaying()) << "not one of its tap areas";
        TapOn("Cannon");
        TapOn("Other");
        EXPECT_TRUE(Prop("Cannon")->IsPlaying());
        EXPECT_TRUE(Jets("Cannon"));
        // A quarter of a second for the start bubbles to begin. Two cannons then give two jet
        // sounds and 2 * 4 = 8 bubbles.
        Step(15);
        EXPECT_EQ(Sounding("bath_shower", positioned), 2);
        EXPECT_EQ(Sounding("sponge_bubble", positioned), 8) << "four start bubbles each, not unique";

        TapOn("Cannon");
        Step(1);
        EXPECT_FALSE(Prop("Cannon")->IsPlaying());
        EXPECT_FALSE(Jets("Cannon"));
        // Stopping by name also silences the second cannon, so the count is 0 and not 1 although
        // its jet keeps running.
        EXPECT_EQ(Sounding("bath_shower", positioned), 0) << "the jet sound is stopped by its name";
        EXPECT_TRUE(Jets("Other")) << "the other cannon's water still runs";
        // Clears what still sounds, so the second pass counts from zero.
        Sfx()->StopAllAudio();
    }
}

TEST_F(WaterCannonTest, TheWheelSpinsUpForTenSecondsAndDownForTen) {
    LoadWithSwitch(Cannon("Cannon", 0));
    TapOn("Cannon");
    // 300 steps are 5 s and give half a turn per second, a gain of 0.1 each second. With 330 more
    // the total is 10.5 s, beyond the 10 s needed to reach 1, so the limit is really tested.
    Step(300);
    EXPECT_NEAR(Prop("Cannon")->CurrentRps(), 0.5f, 0.01f);
    Step(330);
    EXPECT_FLOAT_EQ(Prop("Cannon")->CurrentRps(), 1.0f) << "capped at the top speed";
    const float before = WheelAngle("Cannon");
    Step(15);
    // The angle may wrap during the turn, so 720 keeps the value given to `fmod` positive. From
    // 300 to 30 the difference is -270, which becomes 450 and then 90.
    EXPECT_NEAR(std::fmod(WheelAngle("Cannon") - before + 720, 360), 90, 1) << "a quarter turn in a quarter second";
    TapOn("Cannon");
    // Slowing down takes as long as speeding up: 0.5 is left after 5 s, and the last 320 steps,
    // 5.3 s, go past the point of rest.
    Step(300);
    EXPECT_NEAR(Prop("Cannon")->CurrentRps(), 0.5f, 0.01f);
    Step(320);
    EXPECT_EQ(Prop("Cannon")->CurrentRps(), 0.0f) << "stops at rest, never turning back";
}

TEST_F(WaterCannonTest, ALoadedOnCannonRunsItsJetWithoutStartBubblesAndSpinsUpFromRest) {
    LoadWithSwitch(Cannon("Cannon", 0, R"(, "m_maxRPS": -2)"));
    JsonDataSerializer json;
    EXPECT_EQ(Prop("Cannon")->ComponentSave(&json, nullptr, false), R"({"m_isPlaying":0})");
    TapOn("Cannon");
    const std::string saved = Prop("Cannon")->ComponentSave(&json, nullptr, true);
    EXPECT_EQ(saved, R"({"m_isPlaying":1})");

    LoadWithSwitch(Cannon("Cannon", 0, R"(, "m_maxRPS": -2)"));
    // Loading may have left sounds playing; they are stopped so that the counts below come from
    // the restored cannon alone.
    Sfx()->StopAllAudio();
    // The state is read before the game starts, the order of a real load, and the jet is expected
    // to run without any tap.
    Prop("Cannon")->ComponentJsonRead(saved, &json);
    Prop("Cannon")->OnStartGame();
    Step(60);
    EXPECT_TRUE(Jets("Cannon"));
    EXPECT_EQ(Sounding("bath_shower"), 1);
    EXPECT_EQ(Sounding("sponge_bubble"), 0) << "no start bubbles on a load";
    // One second gives a change of 0.1, the same rate as with a top speed of 1. The sign of
    // `m_maxRPS` sets the direction, and its size does not make the wheel speed up faster. The
    // speed itself is not in the record, so the wheel begins at rest.
    EXPECT_NEAR(Prop("Cannon")->CurrentRps(), -0.1f, 0.01f) << "from rest, toward the negative top speed";

    Prop("Cannon")->ComponentJsonRead(R"({"m_isPlaying":2})", &json);
    EXPECT_FALSE(Prop("Cannon")->IsPlaying()) << "on only for exactly 1";
}

}  // namespace
