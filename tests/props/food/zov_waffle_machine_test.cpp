/*
 * Drives waffle irons in a loaded play scene through pouring, filling and baking. JSON builders
 * describe the props, the fixture loads irons in different starting states, and its helpers call
 * the drag and tap handlers directly with made-up contacts. After each call the tests step whole
 * frames and read back progress, lid frame, batter, smoke and sounds, so the expected values
 * depend on how much time has been stepped so far. A pour leaves a waffle in the pool, and a tap
 * then moves it to the output surface.
 */
#include "props/food/zov_waffle_machine.h"

#include <gtest/gtest.h>

#include <string>

#include "props/food/zov_waffle_base.h"
#include "props/food/zov_waffle_pitcher.h"
#include "tests/props/food/food_machines_scene.h"

using namespace cooking_scene;

namespace {

// The same JSON serves as the template the pitchers name and as a waffle already lying in an iron.
std::string Waffle(const std::string& name, float x = 0) {
    return Prop(name, x, 0, R"("Food")",
                R"({"type": "ZovPlaceCollider", "m_unmoveCollideableData": )" + Parts({"Parts/WafflePlaceArea"}) +
                    R"(}, {"type": "ZovWaffleBase", "m_ketchupSauceSprite": )" + Ref("Parts/Sauce", "SpriteRenderer") +
                    R"(, "m_ketchupSauceData": [{"m_name": "syrup", "m_sprite": "Sprites/box"}]})",
                Place("WafflePlaceArea", 0, 0) + "," + Sprite("Sauce"));
}

// An iron with three lid frames; `out` lies on its output surface (room for one), `waiting` in its
// hidden pool.
std::string Iron(const std::string& name, float x, const std::string& out = "", const std::string& waiting = "") {
    // Component fields find their nodes by name, so a node renamed in the child list must also be
    // renamed in its ref here and in the paths the tests use, such as "/Batter".
    return N(name, x, 0,
             R"({"type": "ZovObject"}, {"type": "ZovPlaceCollider", "m_unmoveCollideableData": )" +
                 Parts({"WaffleMachineArea", "Pool"}) +
                 R"(}, {"type": "ZovSurface", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Out"}, "m_maxZovObjectChild": 1}]},
                 {"type": "ZovWaffleMachine", "m_waffleLiquid": )" + Ref("Batter", "SpriteRenderer") +
                 R"(, "m_pool": {"ref": "Pool"}, "m_spawnPlace": )" + Ref("Out", "ZovSurfacePart") +
                 R"(, "m_lidParts": [{"ref": "Lid0"}, {"ref": "Lid1"}, {"ref": "Lid2"}], "m_smoke": )" +
                 Ref("Smoke", "ParticleSystem") + "}, " + ScaleTween("tw_liquid", 1.1f),
             Place("WaffleMachineArea", 0, 0.5f) + "," + Place("Pool", 0, -20, waiting) + "," +
                 SurfacePart("Out", 1.2f, -0.2f, out) + "," + Sprite("Batter") + "," + N("Lid0", 0, 0, "") + "," +
                 N("Lid1", 0, 0, "") + "," + N("Lid2", 0, 0, "") + "," + Smoke());
}

// GoogleTest builds a new fixture for each test, so irons filled or baked in one test start afresh
// in the next.
class WaffleMachineTest : public food_machines_scene::FoodMachinesTest {
protected:
    void SetUp() override {
        FoodMachinesTest::SetUp();
        res.Write("Templates/Objects/Food/Waffle.json", Waffle("Waffle"));
        // Iron1 and Iron2 start empty, Full has its single output place taken, and Ready has a
        // waffle in its pool. Cup has the same pitcher component as Jug but is labelled "Holdable"
        // and has no pour sign.
        LoadMachines(Iron("Iron1", -6) + "," + Iron("Iron2", -3) + "," + Iron("Full", 0, Waffle("Served")) + "," +
                     Iron("Ready", 3, "", Waffle("Waiting")) + "," +
                     Prop("Jug", 6, 0, R"("WafflePitcher")",
                          R"({"type": "ZovWafflePitcher", "m_pourSign": {"ref": "Parts/Stream"}, "m_path": "Food/Waffle"})",
                          Sprite("Stream")) +
                     "," + Prop("Cup", 7, 0, R"("Holdable")", R"({"type": "ZovWafflePitcher", "m_path": "Food/Waffle"})"));
    }
    ZovWaffleMachine* Machine(const std::string& iron) { return Get<ZovWaffleMachine>(iron); }
    void Over(const std::string& iron, const std::string& jug = "Jug") {
        Machine(iron)->OnItemDragged(nullptr, Contact(jug, iron + "/WaffleMachineArea"));
    }
    void Away(const std::string& iron) { Machine(iron)->OnRemoveItem(nullptr, Contact("Jug", iron + "/WaffleMachineArea")); }
    bool Streaming() { return At("Jug/Parts/Stream")->activeSelf(); }
    // Batter shows through the sprite's alpha: 0 is hidden, 1 is fully shown.
    float Batter(const std::string& iron) { return SpriteAt(iron + "/Batter")->color().a; }
    // Adding 0.5 rounds to the nearest frame at 60 a second, so a float product just under a whole
    // number doesn't lose one: 0.15 s gives 9 frames.
    int Frames(float s) { return static_cast<int>(s * 60.0f + 0.5f); }
};

TEST_F(WaffleMachineTest, APitcherHeldLongEnoughFillsTheIronAndAPartPourDrainsAtHalfSpeed) {
    EXPECT_FALSE(Streaming());
    EXPECT_EQ(Batter("Iron1"), 0) << "an empty iron shows no batter";
    EXPECT_EQ(Batter("Ready"), 1) << "a waffle waiting in the pool shows the batter";
    EXPECT_TRUE(Machine("Ready")->IsFilled());
    struct Case {
        const char* iron;
        float away;
    };
    // Each case needs its own iron, because a filled one takes no further pour.
    for (const Case c : {Case{"Iron1", 0.2f}, Case{"Iron2", 0.6f}}) {
        SCOPED_TRACE(c.iron);
        ZovWaffleMachine* iron = Machine(c.iron);
        Sfx()->StopAllAudio();
        Over(c.iron, "Cup");
        EXPECT_EQ(iron->CurrentPitcher(), nullptr) << "only a pitcher pours";
        Over(c.iron);
        EXPECT_TRUE(Streaming());
        Step(Frames(0.5f));
        // The tolerance of 0.02 is a little more than one frame, about 0.017 s.
        EXPECT_NEAR(iron->PourProgress(), 0.5f, 0.02f);
        Away(c.iron);
        EXPECT_FALSE(Streaming());
        Step(Frames(c.away));
        // Half a second away costs a quarter: Iron1 falls from 0.5 to 0.4 in 0.2 s, Iron2 to 0.2
        // in 0.6 s.
        EXPECT_NEAR(iron->PourProgress(), 0.5f - 0.5f * c.away, 0.02f);
        Over(c.iron);
        // Filling takes 0.8 s of pouring in total. Iron1 still needs 0.4 s, or 24 frames, so it is
        // checked at 22 and again at 26, on either side of the moment it fills.
        Step(Frames(0.3f + 0.5f * c.away) - 2);
        EXPECT_FALSE(iron->IsFilled());
        Step(4);
        EXPECT_TRUE(iron->IsFilled());
        // The jug is still over the iron here, so filling by itself ends the pour.
        EXPECT_FALSE(Streaming());
        EXPECT_EQ(iron->CurrentPitcher(), nullptr);
        EXPECT_EQ(Batter(c.iron), 1);
        ASSERT_EQ(iron->Waiting().size(), 1u);
        EXPECT_TRUE(iron->Waiting()[0]->node()->IsChildOf(At(std::string(c.iron) + "/Pool")));
        EXPECT_EQ(iron->Waiting()[0]->node()->localPosition().x, 0);
        EXPECT_EQ(Sounding("stickable"), 1);
    }
}

TEST_F(WaffleMachineTest, NoPourOverAFilledAFullOrABakingIron) {
    // Starts the lid on an empty iron, so Iron1 stands for the busy case while the loop runs.
    Machine("Iron1")->OnTap(nullptr);
    for (const char* iron : {"Iron1", "Ready", "Full"}) {
        SCOPED_TRACE(iron);
        Over(iron);
        EXPECT_EQ(Machine(iron)->CurrentPitcher(), nullptr);
        EXPECT_FALSE(Streaming());
        Step(Frames(0.3f));
        EXPECT_EQ(Machine(iron)->PourProgress(), 0);
    }
}

TEST_F(WaffleMachineTest, ATapBakesTheWaitingWaffleOutAndAnEmptyIronOnlyRunsItsLid) {
    for (const char* name : {"Ready", "Iron1"}) {
        SCOPED_TRACE(name);
        // Cuts sounds left from the previous iron, so the counts below belong to this one.
        Sfx()->StopAllAudio();
        ZovWaffleMachine* iron = Machine(name);
        // Read before the tap, since baking clears the filled state.
        const bool filled = iron->IsFilled();
        EXPECT_EQ(iron->LidFrame(), 0);
        iron->OnTap(nullptr);
        EXPECT_TRUE(iron->IsBusy());
        Step(Frames(0.15f));
        EXPECT_EQ(iron->LidFrame(), 1);
        EXPECT_FALSE(Smoking(std::string(name) + "/Smoke"));
        Step(Frames(0.15f));
        EXPECT_EQ(iron->LidFrame(), 2) << "the last frame is the closed lid";
        EXPECT_FALSE(At(std::string(name) + "/Lid0")->activeSelf());
        EXPECT_TRUE(At(std::string(name) + "/Lid2")->activeSelf());
        EXPECT_TRUE(Smoking(std::string(name) + "/Smoke"));
        EXPECT_EQ(Sounding("close_metal_door"), 1);
        // The waffle comes out as the lid closes, 0.3 s after the tap, not when the bake ends.
        EXPECT_EQ(At(std::string(name) + "/Out")->childCount(), filled ? 1 : 0);
        EXPECT_FALSE(iron->IsFilled());
        EXPECT_EQ(Batter(name), 0);
        // A second tap in mid-bake; its lack of effect shows once the run is over.
        iron->OnTap(nullptr);
        Step(Frames(1.5f));
        EXPECT_EQ(Sounding("oven_done"), 1);
        // This brings the run to 2.05 s after the first tap, when the lid is open again and the
        // smoke has stopped.
        Step(Frames(0.25f));
        EXPECT_EQ(iron->LidFrame(), 0);
        EXPECT_FALSE(iron->IsBusy());
        EXPECT_FALSE(Smoking(std::string(name) + "/Smoke"));
        EXPECT_EQ(Sounding("close_metal_door"), 0) << "the tap while baking started nothing";
    }
    // The path shows that the pool's own waffle was moved to the output.
    EXPECT_EQ(At("Ready/Out/Waiting")->activeSelf(), true);
}

}  // namespace
