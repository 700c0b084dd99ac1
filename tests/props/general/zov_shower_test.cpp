/*
 * Turns showers on and off by tap and by saved record, and checks the water's scale, its spray and
 * its sound. Load builds a scene with one shower per name, whose water starts at zero width, as it
 * is when off. Width, spray and sound settle at different times after a tap, so the tests step
 * frames before checking them.
 */
#include "props/general/zov_shower.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/particles/particle_system.h"
#include "tests/props/general/props_scene.h"

namespace {

class ShowerTest : public props_testing::PropsSceneTest {
protected:
    void Load(std::initializer_list<const char*> names = {"Shower"}) {
        SoundsForLoad({"bath_shower"});
        std::string content;
        for (const char* name : names)
            content += std::string(content.empty() ? "" : ", ") + R"({"name": ")" + name +
                       R"(", "components": [{"type": "ZovObject"}, {"type": "ZovShower"}],
                "children": [{"name": "Head", "children": [{"name": "Water", "scale": [0, 1],
                    "components": [{"type": "ParticleSystem"}]}]}]})";
        LoadWithSwitch(content);
    }
    ZovShower* Shower(const char* name = "Shower") { return Get<ZovShower>(name); }
    platform::Node* Water(const char* name = "Shower") { return Find("Content")->Find(std::string(name) + "/Head/Water"); }
};

TEST_F(ShowerTest, ATapGrowsTheWaterAndSpraysWithItsSoundAndTheNextShrinksItAndStopsIt) {
    Load();
    ZovShower* shower = Shower();
    auto* water = Water()->GetComponent<platform::ParticleSystem>();
    EXPECT_FALSE(shower->IsON());
    shower->OnTap(nullptr);
    EXPECT_TRUE(shower->IsON());
    EXPECT_TRUE(water->isPlaying());
    EXPECT_EQ(Sounding("bath_shower", true), 1) << "started, after its short delay";
    // The water must have begun to widen after 3 frames and be at full size after 9, so a slower
    // growth would need more frames here.
    Step(3);
    EXPECT_GT(Water()->localScale().x, 0);
    Step(6);
    EXPECT_FLOAT_EQ(Water()->localScale().x, 1);
    EXPECT_FLOAT_EQ(Water()->localScale().y, 1);

    shower->OnTap(nullptr);
    EXPECT_FALSE(shower->IsON());
    EXPECT_TRUE(water->isPlaying()) << "the spray stops once the water has shrunk";
    Step(8);
    EXPECT_FLOAT_EQ(Water()->localScale().x, 0);
    // Particles already in the air may live on, so the check asks for emission and not isPlaying.
    EXPECT_FALSE(water->isEmitting());
    // The sound outlasts the water: the width is back to 0 after 8 frames, while the fade is given
    // 48.
    Step(40);
    EXPECT_EQ(Sounding("bath_shower", true), 0) << "faded out";
}

TEST_F(ShowerTest, TurningOneShowerOffLeavesAnotherRunning) {
    Load({"ShowerA", "ShowerB"});
    Shower("ShowerA")->OnTap(nullptr);
    Shower("ShowerB")->OnTap(nullptr);
    Step(2);
    ASSERT_EQ(Sounding("bath_shower", true), 2);
    Shower("ShowerA")->OnTap(nullptr);
    // Long enough for ShowerA's sound to fade out; a stop by clip name would leave 0, not 1.
    Step(60);
    EXPECT_EQ(Sounding("bath_shower", true), 1);
}

TEST_F(ShowerTest, OnlyARecordSavedOnTurnsItOnAndThenWithItsSound) {
    struct Case {
        const char* record;
        bool on;
    };
    // Of these records just the value 1 turns it on: 2 is read as off and saved back as 0, and [1]
    // is valid JSON but an array, not an object.
    for (const Case& c : {Case{R"({"m_isOn":1})", true}, Case{R"({"m_isOn":2})", false}, Case{R"({"m_isOn":0})", false},
                          Case{"", false}, Case{"[1]", false}}) {
        SCOPED_TRACE(c.record);
        Load();
        Shower()->ComponentJsonRead(c.record, nullptr);
        EXPECT_EQ(Shower()->IsON(), c.on);
        EXPECT_EQ(Sounding("bath_shower", true), c.on ? 1 : 0);
        EXPECT_EQ(Shower()->ComponentSave(nullptr, nullptr, false), c.on ? R"({"m_isOn":1})" : R"({"m_isOn":0})");
    }
}

}  // namespace
