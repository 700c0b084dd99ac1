/*
 * Steps a garden scene through time to check when a sprinkler's running water grows a seeded soil.
 * Each test loads the scene, seeds soils, turns the water on by a tap or a saved state, and then
 * looks for a tree on the soil. The beds are in reach from the start, while a pot comes into or
 * out of reach by the bench's events or its place in the node tree. The waits are built around a
 * growth delay of 0.8 to 1.2 s and have to change with it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "framework/persistence/json_data_serializer.h"
#include "platform/core/node.h"
#include "props/general/zov_shower.h"
#include "props/nature/zov_plant.h"
#include "props/nature/zov_soil.h"
#include "props/nature/zov_surface_trigger_sender.h"
#include "props/nature/zov_water_shower.h"
#include "tests/props/nature/garden_scene.h"

using garden_testing::GardenSceneTest;

namespace {

class WaterShowerTest : public GardenSceneTest {
protected:
    // A is listed twice among the fixed soils, so the duplicate must not disturb its growth. Only
    // Bench is linked as a reach surface; Pot starts on Stand, which is not, and so begins out of
    // reach.
    void LoadSprinkler() {
        LoadGarden(Bed("A", -3) + ", " + Bed("B", -1.5f) + ", " + Bed("C", 0) +
                   R"(, {"name": "Sprinkler", "components": [{"type": "ZovObject"}, {"type": "ZovShower"},
            {"type": "ZovWaterShower", "m_staticSoils": [{"ref": "/Content/A", "component": "ZovSoil"},
                {"ref": "/Content/B", "component": "ZovSoil"}, {"ref": "/Content/C", "component": "ZovSoil"},
                {"ref": "/Content/A", "component": "ZovSoil"}],
             "m_surfaceTriggers": [{"ref": "/Content/Bench", "component": "ZovSurfaceTriggerSender"}]}],
            "children": [{"name": "Parts"}]},
            {"name": "Bench", "pos": [3, -2, 0], "components": [{"type": "ZovObject"}, {"type": "ZovSurfaceTriggerSender"}],
             "children": [{"name": "Parts"}]},
            {"name": "Stand", "pos": [6, -2, 0], "components": [{"type": "ZovObject"}], "children": [)" +
                   garden_testing::Soil("Pot", 0, "ZovSoil") + "]}");
        shower = On<ZovShower>("Sprinkler");
        water = On<ZovWaterShower>("Sprinkler");
    }
    void Seed(std::initializer_list<const char*> soils) {
        for (const char* soil : soils) On<ZovSoil>(soil)->SetPlantSeed("Tree");
    }
    bool Grown(const char* soil) { return On<ZovSoil>(soil)->CurrentTree() != nullptr; }
    // The object parent and the node parent are set separately, so both have to move. No landing
    // or removal event is raised here; a test that needs one invokes it itself.
    void MovePot(const char* to) {
        ZovObject* pot = Obj("Pot");
        pot->Parenting().SetParent(Obj(to));
        pot->node()->SetParent(Obj(to)->node());
    }

    ZovShower* shower = nullptr;
    ZovWaterShower* water = nullptr;
};

TEST_F(WaterShowerTest, RunningWaterGrowsEachSeededSoilAfterItsOwnDelay) {
    LoadSprinkler();
    Seed({"A", "B", "C"});
    shower->OnTap(nullptr);
    std::map<std::string, int> grownAt;
    for (int frame = 1; frame <= 90; ++frame) {
        Step(1);
        for (const char* soil : {"A", "B", "C"})
            if (Grown(soil) && !grownAt.count(soil)) {
                grownAt[soil] = frame;
                EXPECT_EQ(On<ZovSoil>(soil)->CurrentTree()->State(), GrowState::growing) << "watered, not grown at once";
            }
    }
    ASSERT_EQ(grownAt.size(), 3u);
    for (const auto& [soil, frame] : grownAt) {
        // At 60 frames a second 0.8 s is frame 48 and 1.2 s is frame 72, so the upper bound of 76
        // leaves four frames of slack.
        EXPECT_GE(frame, 48) << soil << " grew before 0.8 s";
        EXPECT_LE(frame, 76) << soil << " grew after 1.2 s";
    }
    // Fails only if all three share one frame; two of them may still coincide.
    EXPECT_FALSE(grownAt["A"] == grownAt["B"] && grownAt["B"] == grownAt["C"]) << "one after another";
    EXPECT_FALSE(water->Scheduled(On<ZovSoil>("A")));
}

TEST_F(WaterShowerTest, TurningTheWaterOffCancelsWhatWasWaiting) {
    LoadSprinkler();
    Seed({"A", "B"});
    shower->OnTap(nullptr);
    // Short of the earliest growth at 0.8 s, so A is still waiting when the next tap turns the
    // water off.
    Seconds(0.5f);
    EXPECT_TRUE(water->Scheduled(On<ZovSoil>("A")));
    shower->OnTap(nullptr);
    Seconds(1.5f);
    EXPECT_FALSE(Grown("A"));
    EXPECT_FALSE(Grown("B"));
    EXPECT_FALSE(water->Scheduled(On<ZovSoil>("A")));
    Seed({"C"});
    Seconds(1.5f);
    EXPECT_FALSE(Grown("C")) << "nothing is scheduled while off";
}

TEST_F(WaterShowerTest, APotOnAReachSurfaceGrowsAndOneTakenOffBeforeItsDelayDoesNot) {
    LoadSprinkler();
    Seed({"Pot"});
    shower->OnTap(nullptr);
    Seconds(1.5f);
    EXPECT_FALSE(Grown("Pot")) << "out of reach on its stand";

    MovePot("Bench");
    On<ZovSurfaceTriggerSender>("Bench")->OnLanded.Invoke(Obj("Pot"));
    EXPECT_TRUE(water->Affects(On<ZovSoil>("Pot")));
    Seconds(0.4f);
    ASSERT_TRUE(water->Scheduled(On<ZovSoil>("Pot")));
    // The pot leaves without OnRemoved, so only its new parent can show that it is out of reach.
    MovePot("Stand");
    Step(1);
    EXPECT_FALSE(water->Affects(On<ZovSoil>("Pot"))) << "found out of reach by its node";
    Seconds(1.5f);
    EXPECT_FALSE(Grown("Pot")) << "the waiting routine does not grow a soil out of reach";

    MovePot("Bench");
    On<ZovSurfaceTriggerSender>("Bench")->OnLanded.Invoke(Obj("Pot"));
    Seconds(1.3f);
    ASSERT_TRUE(Grown("Pot"));
    Seconds(3);
    EXPECT_TRUE(water->InArea(On<ZovSoil>("Pot")->CurrentTree()->Owner())) << "a grown plant joins the reach";
    // The pot is still parented to Bench, so this loss of reach has to come from the event.
    On<ZovSurfaceTriggerSender>("Bench")->OnRemoved.Invoke(Obj("Pot"));
    EXPECT_FALSE(water->Affects(On<ZovSoil>("Pot")));
    EXPECT_FALSE(water->InArea(Obj("Pot")));
}

TEST_F(WaterShowerTest, AGameStartingWithTheWaterOnShowsPlantsGrownAtOnce) {
    LoadSprinkler();
    Seed({"A", "C"});
    MovePot("Bench");
    Seed({"Pot"});
    JsonDataSerializer json;
    // The saved state is read before OnStartGame, which then finds the water already on. Three
    // frames are far short of the 0.8 s delay, so a tree seen after them did not wait for it.
    shower->ComponentJsonRead(R"({"m_isOn":1})", &json);
    water->OnStartGame();
    Step(3);
    for (const char* soil : {"A", "C", "Pot"}) {
        ASSERT_TRUE(Grown(soil)) << soil;
        EXPECT_EQ(On<ZovSoil>(soil)->CurrentTree()->State(), GrowState::none) << soil << " is fully grown";
    }
    EXPECT_FALSE(Grown("B"));
}

}  // namespace
