/*
 * Tests a light that a tap turns on and off. Its name picks the sound of switching on, its sprites
 * fade between clear and opaque, and its state is read from and written to a JSON record. Load
 * builds a light with two sprites and keeps the name, which Alpha needs to find them. Taps fade,
 * while an authored default or a record sets the alpha at once and in silence.
 */
#include "props/general/zov_tap_light.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/sprite_renderer.h"
#include "tests/props/general/props_scene.h"

namespace {

class TapLightTest : public props_testing::PropsSceneTest {
protected:
    ZovTapLight* Load(const std::string& name, bool defaultOn = false) {
        SoundsForLoad({"tap_light", "fire_start"});
        LoadWithSwitch(R"({"name": ")" + name + R"(", "components": [{"type": "ZovObject"}, {"type": "ZovTapLight",
            "m_defaultOn": )" + (defaultOn ? "true" : "false") + R"(,
            "m_sprites": [{"ref": "Glow", "component": "SpriteRenderer"}, {"ref": "Halo", "component": "SpriteRenderer"}]}],
            "children": [{"name": "Glow", "components": [{"type": "SpriteRenderer"}]},
                         {"name": "Halo", "components": [{"type": "SpriteRenderer"}]}]})");
        lightName = name;
        return Get<ZovTapLight>(name);
    }
    float Alpha(const char* part) {
        return Find("Content")->Find(lightName + "/" + part)->GetComponent<platform::SpriteRenderer>()->color().a;
    }

    std::string lightName;
};

TEST_F(TapLightTest, TheSoundOfSwitchingOnFollowsTheName) {
    struct Case {
        const char* name;
        const char* sound;
    };
    // The match ignores case and may lie anywhere in the name, as bigFIREplace shows. Lamp matches
    // nothing and gets the ordinary sound.
    for (const Case& c : {Case{"CandleTall", "fire_start"}, Case{"bigFIREplace", "fire_start"},
                          Case{"Lamp", "tap_light"}}) {
        SCOPED_TRACE(c.name);
        ZovTapLight* light = Load(c.name);
        light->OnTap(nullptr);
        EXPECT_TRUE(light->IsOn());
        EXPECT_EQ(Sounding("fire_start") + Sounding("tap_light"), 1);
        EXPECT_EQ(Sounding(c.sound), 1);
        light->OnTap(nullptr);
        EXPECT_FALSE(light->IsOn());
        // The count of 1 is the sound from switching on, still playing because no step has passed;
        // a sound for switching off would make it 2.
        EXPECT_EQ(Sounding("fire_start") + Sounding("tap_light"), 1) << "switching off is silent";
    }
}

TEST_F(TapLightTest, ItFadesInOverATenthAndOutOverATwentiethOfASecond) {
    ZovTapLight* light = Load("Lamp");
    EXPECT_FLOAT_EQ(Alpha("Glow"), 0) << "off by default, at once";
    light->OnTap(nullptr);
    // Three steps end in the middle of the fade, hence the loose bounds; four more pass its end.
    // Fading out is quicker, so there two steps are still visible and four are done.
    Step(3);
    EXPECT_GT(Alpha("Glow"), 0.3f);
    EXPECT_LT(Alpha("Glow"), 0.9f);
    EXPECT_FLOAT_EQ(Alpha("Halo"), Alpha("Glow"));
    Step(4);
    EXPECT_FLOAT_EQ(Alpha("Glow"), 1);
    light->OnTap(nullptr);
    Step(2);
    EXPECT_GT(Alpha("Glow"), 0);
    Step(2);
    EXPECT_FLOAT_EQ(Alpha("Halo"), 0);
}

TEST_F(TapLightTest, ItStartsAsAuthoredAndALoadedRecordSetsItAtOnceAndSilently) {
    ZovTapLight* light = Load("Lamp", true);
    EXPECT_TRUE(light->IsOn());
    EXPECT_FLOAT_EQ(Alpha("Glow"), 1);
    EXPECT_EQ(Sounding("tap_light"), 0);
    light->ComponentJsonRead(R"({"m_isOn":0})", nullptr);
    EXPECT_FALSE(light->IsOn());
    // No step runs between the read and this check, so a fade would still show some alpha.
    EXPECT_FLOAT_EQ(Alpha("Glow"), 0);
    light->ComponentJsonRead(R"({"m_isOn":5})", nullptr);
    EXPECT_TRUE(light->IsOn()) << "any non-zero is on";
    light->ComponentJsonRead("{oops", nullptr);
    EXPECT_TRUE(light->IsOn()) << "bad text changes nothing";
    EXPECT_EQ(Sounding("tap_light"), 0);
    // The record read was 5 but 1 is written: only on or off is kept, not the number.
    EXPECT_EQ(light->ComponentSave(nullptr, nullptr, false), R"({"m_isOn":1})");
}

}  // namespace
