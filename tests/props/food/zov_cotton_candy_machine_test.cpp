/*
 * Runs the cotton candy machine by handing contacts and taps to its callbacks. A jar over the hole
 * sets m_candyIndex and colours the cloud, the button starts a timed spin, and at its end a candy
 * appears in the stick's place. The index picks a letter, so 3 makes candy C. Sugar and a stick
 * must both be there before the button works, and a running spin shuts out jars. The last test
 * covers the jar's own pouring, which runs apart from the machine.
 */
#include "props/food/zov_cotton_candy_machine.h"

#include <gtest/gtest.h>

#include <string>

#include "play/engine/drag/zov_draggable.h"
#include "play/engine/input/zov_tap_area.h"
#include "props/food/zov_cotton_candy_jar.h"
#include "props/food/zov_cotton_candy_stick.h"
#include "props/food/zov_food_topping.h"
#include "tests/props/food/food_machines_scene.h"

using namespace cooking_scene;

namespace {

// It loops and does not play on awake, so a particle system seen running was started by the code
// under test.
std::string Particle(const std::string& name, const std::string& color) {
    return N(name, 0, 0.5f,
             R"({"type": "ParticleSystem", "main": {"loop": true, "playOnAwake": false, "startColor": ")" + color + "\"}}");
}
// CandyPlace is both the spawn place and a part of the stick's place collider. The draggable is
// there so that locking during a spin can be observed.
std::string Stick(const std::string& name, float x) {
    return Prop(name, x, 0, R"("CottonCandyStick")",
                R"({"type": "ZovCottonCandyStick", "m_spawnPlace": )" + Ref("CandyPlace", "ZovPlaceColliderPart") +
                    R"(}, {"type": "ZovPlaceCollider", "m_unmoveCollideableData": )" + Parts({"CandyPlace"}) +
                    R"(}, {"type": "ZovDraggable"})",
                "", Place("CandyPlace", 0, 0.3f));
}
// A jar of sugar `index`; with a colour, its stream has that start colour.
std::string Jar(const std::string& name, float x, int index, const std::string& color) {
    // An empty colour drops both the Stream child and the m_particle reference to it; the two
    // conditions have to agree. The tweens scale to 0.8 and back to 1, so pouring can be read from
    // the jar's scale.
    return Prop(name, x, 0, R"("CottonCandyJar")",
                R"({"type": "ZovCottonCandyJar", "m_cottonCandyIndex": )" + std::to_string(index) +
                    (color.empty() ? "" : R"(, "m_particle": )" + Ref("Stream", "ParticleSystem")) + "}, " +
                    ScaleTween("tw_pour", 0.8f) + ", " + ScaleTween("tw_done_pour", 1),
                "", color.empty() ? "" : Particle("Stream", color));
}
// Candy of one letter, marked by that letter.
std::string Candy(const std::string& letter) {
    return Prop("Candy" + letter, 0, 0, R"("Food")", R"({"type": "ZovFoodTopping", "m_toppingID": ")" + letter + "\"}",
                "", "", 0.6f);
}

class CottonCandyTest : public food_machines_scene::FoodMachinesTest {
protected:
    void SetUp() override {
        FoodMachinesTest::SetUp();
        // The machine's m_cottonCandyPath plus a letter gives these template names, for example
        // Candy/CandyC. Only A to C are written, so a test that spins has to use sugar 1, 2 or 3.
        for (const char* letter : {"A", "B", "C"})
            res.Write(std::string("Templates/Objects/Candy/Candy") + letter + ".json", Candy(letter));
        // The stick starts inside its place, so the machine holds it from the load on. The spin
        // tween sits on the machine itself, yet the tests see its scale on the stick's Parts.
        LoadMachines(N("Machine", 0, 0,
                       R"({"type": "ZovObject"}, {"type": "ZovPlaceCollider", "m_unmoveCollideableData": )" +
                           Parts({"CottonCandyHole", "CottonCandyStickPlace"}) +
                           R"(}, {"type": "ZovCottonCandyMachine", "m_cottonCandyPath": "Candy/Candy", "m_candyButton": )" +
                           Ref("Button", "ZovTapArea") + R"(, "m_dustParticle": )" + Ref("Cloud", "ParticleSystem") +
                           R"(, "m_particleGradients": ["#FF0000", "#00FF00", "#0000FF"], "m_tweenSpin": {"ref": ".", "component": "TweenScale"}}, )" +
                           ScaleTween("tw_spin", 1.3f),
                       Place("CottonCandyHole", -1, 1) + "," + Place("CottonCandyStickPlace", 1, 0.5f, Stick("Stick", 0)) +
                           "," + TapArea("Button", 0, -0.8f) + "," + Particle("Cloud", "#FFFFFF")) +
                     "," + Jar("Jar3", 3, 3, "#00FFFF") + "," + Jar("Plain", 4, 2, "") + "," + Stick("Other", 5));
        machine = Get<ZovCottonCandyMachine>("Machine");
    }
    // Only the machine hears of this contact. The jar's own OnDragged is not called, so its
    // pouring does not start here.
    void Tip(const std::string& jar) {
        machine->OnItemDragged(nullptr, Contact(jar, "Machine/CottonCandyHole"));
    }
    void Press() { machine->OnTap(Get<ZovTapArea>("Machine/Button")->Collider2D()); }
    platform::Color Cloud() { return Get<platform::ParticleSystem>("Machine/Cloud")->main().startColor.color(); }
    bool Clouding() { return Smoking("Machine/Cloud"); }
    platform::Node* CandyPlace() { return At("Machine/CottonCandyStickPlace/Stick/CandyPlace"); }
    // A missing candy or mark gives a question mark, so a failed spin shows up as a wrong letter
    // rather than a null access.
    static std::string Letter(platform::Node* candy) {
        auto* mark = candy ? candy->GetComponent<ZovFoodTopping>() : nullptr;
        return mark ? mark->m_toppingID : "?";
    }

    ZovCottonCandyMachine* machine = nullptr;
};

TEST_F(CottonCandyTest, AJarOfSugarThreeColoursTheCloudAndTheButtonSpinsCandyC) {
    EXPECT_EQ(machine->Stick(), Get<ZovCottonCandyStick>("Machine/CottonCandyStickPlace/Stick"));
    // The stick is in place, so it is the missing sugar alone that refuses this press, and a
    // refused press makes no button sound.
    Press();
    EXPECT_FALSE(machine->IsBusy()) << "no sugar yet";
    EXPECT_EQ(Sounding("button"), 0);

    Tip("Jar3");
    EXPECT_EQ(machine->m_candyIndex, 3);
    // Cyan is the start colour of this jar's stream. The gradient list would have given blue for
    // sugar 3, so the jar's colour wins when it has one.
    EXPECT_EQ(Cloud(), platform::Color(0, 1, 1, 1));
    EXPECT_TRUE(Clouding());
    Press();
    EXPECT_TRUE(machine->IsBusy());
    EXPECT_EQ(Sounding("button"), 1);
    EXPECT_EQ(Sounding("blender", true), 1);
    EXPECT_FALSE(Get<ZovDraggable>("Machine/CottonCandyStickPlace/Stick")->IsActive()) << "the stick is locked";
    // Six steps are part of the way: the scale is already above 1.05 on its way to 1.3, and the
    // spin is not over.
    Step(6);
    EXPECT_GT(At("Machine/CottonCandyStickPlace/Stick/Parts")->localScale().y, 1.05f) << "the stick spins";
    Seconds(0.25f);
    EXPECT_FALSE(machine->IsBusy());
    EXPECT_FALSE(Clouding());
    EXPECT_EQ(Sounding("blender", true), 0);
    EXPECT_TRUE(Get<ZovDraggable>("Machine/CottonCandyStickPlace/Stick")->IsActive());
    ASSERT_EQ(CandyPlace()->childCount(), 1);
    platform::Node* candy = CandyPlace()->GetChild(0);
    EXPECT_EQ(Letter(candy), "C");
    // The 0.3 is half of the 0.6 that Candy passes to Prop, so the candy's bottom comes out at 0,
    // the origin of the place.
    EXPECT_NEAR(candy->localPosition().y, 0.3f, 1e-4) << "its bottom on the stick's place";
    EXPECT_TRUE(log.Contains("new candy name : " + candy->name()));
    // Spinning does not use up the sugar, so the index is still there to be saved and the next
    // press makes a second candy.
    EXPECT_EQ(machine->ComponentSave(nullptr, nullptr, false), R"({"m_lastCandyIndex":3})");

    Sfx()->StopAllAudio();
    Press();
    Seconds(0.3f);
    EXPECT_EQ(CandyPlace()->childCount(), 2) << "the sugar stays for more candy";
}

TEST_F(CottonCandyTest, AJarDuringTheSpinChangesNothingAndOneTakenOutWhenIdleStopsTheCloud) {
    Tip("Jar3");
    Press();
    // Plain holds sugar 2. If the machine took it during the spin, the candy at the end would be B
    // instead of C.
    Tip("Plain");
    EXPECT_EQ(machine->m_candyIndex, 3) << "the spin ignores a jar";
    machine->OnRemoveItem(nullptr, Contact("Plain", "Machine/CottonCandyHole"));
    EXPECT_TRUE(Clouding()) << "and its leaving";
    Seconds(0.3f);
    EXPECT_EQ(Letter(CandyPlace()->GetChild(0)), "C");

    Tip("Plain");
    EXPECT_EQ(machine->m_candyIndex, 2) << "a jar without a stream still gives its sugar";
    // Plain has no stream to take a colour from. The cloud stays cyan and does not fall back to
    // the green gradient of sugar 2.
    EXPECT_EQ(Cloud(), platform::Color(0, 1, 1, 1)) << "the cloud keeps its colour";
    EXPECT_TRUE(Clouding());
    machine->OnRemoveItem(nullptr, Contact("Plain", "Machine/CottonCandyHole"));
    EXPECT_FALSE(Clouding());
}

TEST_F(CottonCandyTest, TheStickOutStopsTheButtonAndBackInMakesItWorkAgain) {
    Tip("Jar3");
    // The machine compares the dragged stick with its own, so only its own stick, in the call
    // after this, clears it.
    machine->OnItemDragged(nullptr, Contact("Other", "Machine/CottonCandyStickPlace"));
    EXPECT_NE(machine->Stick(), nullptr) << "another stick passing over leaves the machine's own";
    machine->OnItemDragged(nullptr, Contact("Machine/CottonCandyStickPlace/Stick", "Machine/CottonCandyStickPlace"));
    EXPECT_EQ(machine->Stick(), nullptr);
    // Sugar is loaded by now, so only the missing stick can be what stops this press.
    Press();
    EXPECT_FALSE(machine->IsBusy());
    // Other still stands outside the machine; the submit call alone makes it the stick, and both
    // the spin and the candy go to it.
    machine->OnSubmitItem(nullptr, Contact("Other", "Machine/CottonCandyStickPlace"));
    EXPECT_EQ(machine->Stick(), Get<ZovCottonCandyStick>("Other"));
    Press();
    EXPECT_TRUE(machine->IsBusy());
    Step(6);
    EXPECT_GT(At("Other/Parts")->localScale().y, 1.05f) << "the spin follows the new stick";
    Seconds(0.3f);
    EXPECT_EQ(At("Other/CandyPlace")->childCount(), 1);
}

TEST_F(CottonCandyTest, AReloadOfSugarTwoShowsGradientOneAndMakesCandyB) {
    struct Case {
        const char* saved;
        int index;
        platform::Color cloud;
        bool warned;
    };
    const platform::Color white(1, 1, 1, 1);
    // The gradient entry is the index less one: sugar 2 reads entry 1, green. Sugar 5 is a valid
    // letter beyond the three entries, so it is kept without a colour change. 27 and -1 lie
    // outside the alphabet and become 0 with a warning.
    const Case cases[] = {
        {R"({"m_lastCandyIndex":2})", 2, platform::Color(0, 1, 0, 1), false},
        {R"({"m_lastCandyIndex":5})", 5, white, false},  // no gradient entry: the colour stays
        {R"({"m_lastCandyIndex":27})", 0, white, true},
        {R"({"m_lastCandyIndex":-1})", 0, white, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // Reset before each case; otherwise the green from the first would still be there when the
        // later cases expect no change.
        Get<platform::ParticleSystem>("Machine/Cloud")->main().startColor = white;
        log.Clear();
        machine->ComponentJsonRead(c.saved, nullptr);
        EXPECT_EQ(machine->m_candyIndex, c.index);
        EXPECT_EQ(Cloud(), c.cloud);
        EXPECT_EQ(log.Contains("is not a letter"), c.warned);
    }
    // The last case left the index at 0, so the sugar is loaded again before pressing. No jar is
    // tipped, which shows that a reload alone is enough to spin.
    machine->ComponentJsonRead(R"({"m_lastCandyIndex":2})", nullptr);
    Press();
    EXPECT_TRUE(Clouding());
    Seconds(0.3f);
    ASSERT_EQ(CandyPlace()->childCount(), 1);
    EXPECT_EQ(Letter(CandyPlace()->GetChild(0)), "B");
}

TEST_F(CottonCandyTest, AJarPoursOverTheHoleAndStandsUpWhenItLeavesOrIsLetGo) {
    auto* jar = Get<ZovCottonCandyJar>("Jar3");
    EXPECT_FALSE(Smoking("Jar3/Stream"));
    // Contact with the stick's place is ignored; only the hole makes the jar pour.
    jar->OnDragged(nullptr, Contact("Jar3", "Machine/CottonCandyStickPlace"));
    EXPECT_FALSE(jar->IsPouring());
    jar->OnDragged(nullptr, Contact("Jar3", "Machine/CottonCandyHole"));
    EXPECT_TRUE(jar->IsPouring());
    EXPECT_EQ(Sounding("detergent_pour"), 1);
    // Pouring and its sound begin at once, but the stream starts only when the tilt tween has
    // finished.
    EXPECT_FALSE(Smoking("Jar3/Stream")) << "the stream waits for the tip";
    Seconds(0.25f);
    EXPECT_TRUE(Smoking("Jar3/Stream"));
    EXPECT_NEAR(At("Jar3")->localScale().y, 0.8f, 1e-3);
    jar->OnExitPlace(nullptr, Contact("Jar3", "Machine/CottonCandyHole"));
    EXPECT_FALSE(jar->IsPouring());
    // The stream stops at once on leaving, while the scale takes its time to return to 1.
    EXPECT_FALSE(Smoking("Jar3/Stream"));
    Seconds(0.25f);
    EXPECT_NEAR(At("Jar3")->localScale().y, 1, 1e-3);
    jar->OnDragged(nullptr, Contact("Jar3", "Machine/CottonCandyHole"));
    // The jar is let go before the tilt is done. The same quarter second that started the stream
    // above now has to pass without it, so the waiting start must be cancelled.
    jar->OnEndDrag();
    Seconds(0.25f);
    EXPECT_FALSE(jar->IsPouring());
    EXPECT_FALSE(Smoking("Jar3/Stream"));
}

}  // namespace
