/*
 * Checks how a stove's knobs pass heat to the pans on its burners, and how the pans pass it on to
 * food. A knob tap flips its burner's flag, turns the knob, and makes the pan in that burner's
 * slot able to cook, with smoke. Lifting or placing a pan changes the slots, so the same knob may
 * afterwards heat another pan or none. A restored state must give the same heat and knob angles,
 * but without sound, turning or cooking.
 */
#include "props/food/zov_stove.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/ext/scene/transform_ext.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/physics/gravity/zov_gravityable.h"
#include "props/food/zov_cook_food.h"
#include "props/food/zov_cookware.h"
#include "tests/props/food/cooking_scene.h"

using namespace cooking_scene;

namespace {

// A pan with an egg in it.
std::string Pan(const std::string& name, const std::string& egg) {
    // The egg lies on the pan's "Inside" surface, so its path ends in Parts/Inside/ plus its name.
    // Giving an empty text makes an empty pan.
    return Prop(name, 0, 0, R"("Cookware")",
                R"({"type": "ZovCookware", "m_type": "Pan", "m_smokeParticles": [)" + Ref("Smoke", "ParticleSystem") + "]}",
                SurfacePart("Inside", 0, 0, egg), Smoke());
}
// The sprite at Parts/Body is the one whose colour Browned reads to tell raw from cooked, so both
// names must stay in step with that helper.
std::string Egg(const std::string& name) {
    return N(name, 0, 0.1f, R"({"type": "ZovObject"}, {"type": "ZovGravityable"}, {"type": "ZovCookFood"})",
             N("Parts", 0, 0, "", Sprite("Body")));
}

// A stove with two switched burners (pan "Hot" would be on burner 1, "Cold" on burner 2) and a
// top place no knob names, and a loose pan on the counter.
class StoveTest : public CookingSceneTest {
protected:
    // Each argument is the content of one place, and an empty text leaves it bare. Calling this
    // again builds a new kitchen and refreshes `stove`, so pointers fetched earlier must be
    // fetched again.
    void Load(const std::string& burner1, const std::string& burner2, const std::string& top = "") {
        LoadKitchen(N("Stove", 0, 0, R"({"type": "ZovObject"}, {"type": "ZovPlaceCollider", "m_unmoveCollideableData": )" +
                                         Parts({"StovePlace1", "StovePlace2", "StoveTop"}) +
                                         R"(}, {"type": "ZovStove", "m_switchButtons": [
                {"m_switchButton": )" + Ref("Knob1", "ZovTapArea") + R"(, "m_targetPlaceCollider": )" +
                                         Ref("StovePlace1", "ZovPlaceColliderPart") + R"(},
                {"m_switchButton": )" + Ref("Knob2", "ZovTapArea") + R"(, "m_targetPlaceCollider": )" +
                                         Ref("StovePlace2", "ZovPlaceColliderPart") + "}]}",
                      Place("StovePlace1", -1, 0.5f, burner1) + "," + Place("StovePlace2", 1, 0.5f, burner2) + "," +
                          Place("StoveTop", 3, 0.5f, top) + "," + TapArea("Knob1", -1, -0.5f) + "," +
                          TapArea("Knob2", 1, -0.5f)) +
                    "," + N("Counter", 0, -2, "", Pan("Loose", Egg("LooseEgg"))));
        stove = Get<ZovStove>("Stove");
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_NE(stove, nullptr);
    }
    // Knobs count from 1 here while m_switchButtons counts from 0, so knob 1 is entry 0. The frame
    // run after the tap already moves the knob a little.
    void TapKnob(int i) {
        stove->OnTap(Get<ZovTapArea>("Stove/Knob" + std::to_string(i))->Collider2D());
        Step();
    }
    // An angle of 0 is off and -90 is fully on.
    float KnobAngle(int i) { return TransformExt::LocalRotation(Find("Content")->Find("Stove/Knob" + std::to_string(i))); }
    ZovCookware* PanAt(const std::string& path) { return Get<ZovCookware>(path); }
    // Whether the egg at `path` has turned to its cooked colour.
    bool Browned(const std::string& path) { return SpriteAt(path + "/Parts/Body")->color().b < 0.5f; }

    ZovStove* stove = nullptr;
};

TEST_F(StoveTest, AColdPanCooksNothingUntilItsBurnerIsSwitchedOnAndTheKnobTurnsWithTheHeat) {
    Load(Pan("Pan", Egg("Egg")), "");
    const std::string pan = "Stove/StovePlace1/Pan";
    EXPECT_FALSE(PanAt(pan)->CanCook());
    EXPECT_FALSE(Smoking(pan + "/Smoke"));
    // The wait gives a cold pan time to cook the egg if it wrongly could; a check straight after
    // loading would prove little.
    Seconds(0.5f);
    EXPECT_FALSE(Browned(pan + "/Parts/Inside/Egg"));

    TapKnob(1);
    EXPECT_TRUE(stove->m_switchButtons[0].m_isOn);
    EXPECT_TRUE(PanAt(pan)->CanCook());
    EXPECT_TRUE(Smoking(pan + "/Smoke"));
    EXPECT_EQ(Sounding("button"), 1);
    EXPECT_EQ(Sounding("fire_start"), 1);
    Seconds(0.5f);
    EXPECT_TRUE(Browned(pan + "/Parts/Inside/Egg")) << "switched on, the food in the pan is cooked at once";
    EXPECT_NEAR(KnobAngle(1), -90, 0.01f);
    EXPECT_NEAR(KnobAngle(2), 0, 0.01f) << "the other knob stays";

    // Silences what the first tap started, so the count of zero below speaks for the second tap
    // alone.
    Sfx()->StopAllAudio();
    TapKnob(1);
    EXPECT_FALSE(PanAt(pan)->CanCook());
    EXPECT_FALSE(Smoking(pan + "/Smoke"));
    EXPECT_EQ(Sounding("fire_start"), 0) << "switching off lights no fire";
    Seconds(0.5f);
    EXPECT_NEAR(KnobAngle(1), 0, 0.01f);
}

TEST_F(StoveTest, FoodLandingInAHotPanIsCookedWhenItsFallEnds) {
    Load(Pan("Pan", ""), "");
    TapKnob(1);
    auto* egg = Get<ZovGravityable>("Counter/Loose/Parts/Inside/LooseEgg");
    ZovCookware* cold = PanAt("Counter/Loose");
    // The egg never leaves the loose pan's node in this test. What differs is which pan is told of
    // the landing, and the heat of that pan decides whether the egg browns.
    cold->OnObjectLanded(egg);
    Seconds(0.5f);
    EXPECT_FALSE(Browned("Counter/Loose/Parts/Inside/LooseEgg")) << "the loose pan is cold";
    PanAt("Stove/StovePlace1/Pan")->OnObjectLanded(egg);
    Seconds(0.5f);
    EXPECT_TRUE(Browned("Counter/Loose/Parts/Inside/LooseEgg"));
}

TEST_F(StoveTest, APanLiftedOffItsBurnerGoesColdAndTakesTheStateOfTheBurnerItIsPutOn) {
    Load(Pan("Pan", ""), "");
    const std::string pan = "Stove/StovePlace1/Pan";
    TapKnob(1);
    ZovCookware* cookware = PanAt(pan);
    ASSERT_TRUE(cookware->CanCook());
    EXPECT_EQ(cookware->Stove(), stove) << "a pan restored on a burner knows its stove";

    // The drag is announced by call and the pan's node stays under burner 1, so the same path
    // still finds its smoke. Heat must follow the slots, not the scene tree.
    cookware->OnStartDrag();
    EXPECT_FALSE(cookware->CanCook());
    EXPECT_FALSE(Smoking(pan + "/Smoke"));
    EXPECT_EQ(stove->AvailableCookwares()[0].Get(), nullptr) << "its burner's slot is empty";
    EXPECT_EQ(cookware->Stove(), nullptr);
    // Two taps turn burner 1 off and on again, so it is hot when the lifted pan is checked and a
    // leftover link would show.
    TapKnob(1);
    TapKnob(1);
    EXPECT_FALSE(cookware->CanCook()) << "burner 1's knob no longer heats it";

    // The touched part decides the slot: "StovePlace2" puts the pan in entry 1, and the pan takes
    // over that burner's state, which is off.
    cookware->OnPlaceSubmit(nullptr, Touch("", "Stove/StovePlace2"));
    EXPECT_EQ(stove->AvailableCookwares()[1].Get(), cookware);
    EXPECT_FALSE(cookware->CanCook()) << "burner 2 is off";
    TapKnob(2);
    EXPECT_TRUE(cookware->CanCook());

    // A place whose name is not a stove's changes nothing.
    cookware->OnPlaceSubmit(nullptr, Touch("", "Stove/StoveTop"));
    EXPECT_EQ(stove->AvailableCookwares()[1].Get(), cookware);
    EXPECT_TRUE(cookware->CanCook()) << "the top is a stove place no knob names: slots and heat stay";
}

// No knob governs the top, so a pan restored there is hot without a tap. Heating at the start does
// not cook what is already inside, hence the raw egg after half a second.
TEST_F(StoveTest, APanOnTheStoveTopOutsideEveryBurnerIsHotFromTheStart) {
    Load("", "", Pan("TopPan", Egg("Egg")));
    ZovCookware* pan = PanAt("Stove/StoveTop/TopPan");
    EXPECT_TRUE(pan->CanCook());
    EXPECT_TRUE(Smoking("Stove/StoveTop/TopPan/Smoke"));
    Seconds(0.5f);
    EXPECT_FALSE(Browned("Stove/StoveTop/TopPan/Parts/Inside/Egg")) << "the start heats without a cooking pass";
}

TEST_F(StoveTest, ASecondTapStartsFromTheKnobsAngleOnAndFromFullyOnOff) {
    Load("", "");
    TapKnob(1);  // on: half way after 6 frames of 12
    // TapKnob has already run one frame, so five more make six. An even turn would be at -45 by
    // then; the limits of -30 and -80 leave room around it.
    Step(5);
    const float partWay = KnobAngle(1);
    EXPECT_LT(partWay, -30);
    EXPECT_GT(partWay, -80);
    TapKnob(2);  // another knob's turn replaces this one's
    EXPECT_NEAR(KnobAngle(1), partWay, 0.01f) << "left where it was";
    // Turning off starts from the full -90, not from the angle where the knob was left. One frame
    // of twelve moves it 90 / 12 = 7.5 degrees, so it should read about -82.5.
    TapKnob(1);  // off: from -90
    EXPECT_NEAR(KnobAngle(1), -90 + 90.0f / 12, 0.5f);
    Seconds(0.5f);
    EXPECT_NEAR(KnobAngle(1), 0, 0.01f);
}

TEST_F(StoveTest, AReloadShowsTheKnobsAtOnceAndHeatsThePansWithoutSoundOrCooking) {
    struct Case {
        const char* saved;
        bool on1, on2;
    };
    const Case cases[] = {
        {R"({"m_switchButtonsState":[1,0]})", true, false},
        {R"({"m_switchButtonsState":[1]})", true, false},  // a burner the save does not know is off
        {R"({"m_switchButtonsState":[0,1,1,1]})", false, true},  // extra entries are ignored
        {R"({"m_switchButtonsState":[2,1]})", false, true},  // only 1 is on
    };
    // Each case loads a fresh kitchen, so no knob state or heat carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        Load(Pan("Pan", Egg("Egg")), Pan("Pan2", ""));
        stove->ComponentJsonRead(c.saved, nullptr);
        // The pans start after the stove has read its state, so they can take the heat of the
        // restored burners.
        for (const char* p : {"Stove/StovePlace1/Pan", "Stove/StovePlace2/Pan2"}) PanAt(p)->OnStartGame();
        EXPECT_EQ(stove->m_switchButtons[0].m_isOn, c.on1);
        EXPECT_EQ(stove->m_switchButtons[1].m_isOn, c.on2);
        EXPECT_NEAR(KnobAngle(1), c.on1 ? -90 : 0, 0.01f);
        EXPECT_NEAR(KnobAngle(2), c.on2 ? -90 : 0, 0.01f);
        EXPECT_FALSE(stove->IsTurning());
        EXPECT_EQ(PanAt("Stove/StovePlace1/Pan")->CanCook(), c.on1);
        EXPECT_EQ(PanAt("Stove/StovePlace2/Pan2")->CanCook(), c.on2);
        // Leaves time for smoke to show and for an unwanted cooking pass or sound to reveal itself
        // before the checks below.
        Seconds(0.5f);
        EXPECT_EQ(Smoking("Stove/StovePlace1/Pan/Smoke"), c.on1);
        EXPECT_FALSE(Browned("Stove/StovePlace1/Pan/Parts/Inside/Egg"));
        EXPECT_EQ(Sounding("button") + Sounding("fire_start") + Sounding("cooking_food"), 0);
        // A save has one entry of 0 or 1 for each of the two burners, whatever was read: [1] comes
        // back as [1,0], [0,1,1,1] as [0,1] and [2,1] as [0,1].
        EXPECT_EQ(stove->ComponentSave(nullptr, nullptr, false),
                  std::string(R"({"m_switchButtonsState":[)") + (c.on1 ? "1" : "0") + "," + (c.on2 ? "1" : "0") + "]}");
    }
}

}  // namespace
