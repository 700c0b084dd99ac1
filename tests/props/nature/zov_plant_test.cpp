/*
 * Waters a seeded bed and follows the plant it makes through growth, picking, removal and saving.
 * A test gets its plant from `Planted`, then moves the scene on with `Step` for frames or
 * `Seconds` for time before it checks anything. `Planted` also keeps the bed in the fixture, so
 * checks that the soil was emptied read the bed of the last planting. Planting again loads a new
 * garden, so a plant from an earlier call must not be used after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/persistence/json_data_serializer.h"
#include "play/persistence/game_data_model.h"
#include "props/nature/garden_lookup.h"
#include "props/nature/zov_plant.h"
#include "props/nature/zov_plant_growable.h"
#include "props/nature/zov_soil.h"
#include "tests/props/nature/garden_scene.h"

using garden_testing::GardenSceneTest;

namespace {

class PlantTest : public GardenSceneTest {
protected:
    // A bed watered with `seed`, its plant made after the frame.
    ZovPlant* Planted(const std::string& seed) {
        // Loading replaces the scene, so the soil is looked up only afterwards. The seed must be
        // set before the pour, since pouring on an unseeded soil makes nothing, and `CurrentTree`
        // is still empty until the step has run.
        LoadGarden(Bed());
        soil = On<ZovSoil>("Bed");
        soil->SetPlantSeed(seed);
        soil->Poured();
        Step(1);
        return soil->CurrentTree();
    }
    float TreeScale(ZovPlant* plant) { return plant->m_tree->localScale().x; }

    // Null until `Planted` runs, and out of date after a direct `LoadGarden` until `Planted` runs
    // again.
    ZovSoil* soil = nullptr;
};

TEST_F(PlantTest, ATreeScalesUpOverItsGrowthThenItsFruitAppearAndGrow) {
    ZovPlant* tree = Planted("Tree");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->State(), GrowState::growing);
    EXPECT_TRUE(tree->ItemGrowPending());
    EXPECT_FALSE(tree->m_sample) << "the preview is gone";
    // Half scale after 0.6 s fits a steady growth of about 1.2 s, the tolerance covering the
    // planting frame. The next 0.65 s brings the total to 1.25 s, just past the end, so the scale
    // can be compared with 1 exactly.
    Seconds(0.6f);
    EXPECT_NEAR(TreeScale(tree), 0.5f, 0.05f);
    EXPECT_TRUE(tree->Items().empty()) << "no fruit while the tree grows";
    Seconds(0.65f);
    EXPECT_FLOAT_EQ(TreeScale(tree), 1.0f);
    EXPECT_EQ(tree->State(), GrowState::none);
    EXPECT_FALSE(tree->ItemGrowPending());
    // The extra frame gives the fruit time to be made once the tree is done. They have hardly
    // begun to grow by then, so their scale is still under a fifth.
    Step(1);
    ASSERT_EQ(tree->Items().size(), 2u);
    for (ZovPlantGrowable* fruit : tree->Items()) {
        EXPECT_TRUE(fruit->m_isGrowing);
        EXPECT_LT(fruit->Owner()->node()->localScale().x, 0.2f);
    }
    Seconds(3.0f);
    for (ZovPlantGrowable* fruit : tree->Items()) {
        EXPECT_FALSE(fruit->m_isGrowing) << "grown within 0.4 + 2.9 s";
        EXPECT_FLOAT_EQ(fruit->Owner()->node()->localScale().x, 1.0f);
    }
}

TEST_F(PlantTest, AFlowerHasItsItemsAtOnceAndAPlantWithoutTreeOnlyItsGrowingItems) {
    ZovPlant* flower = Planted("Flower");
    ASSERT_TRUE(flower);
    Step(1);
    ASSERT_EQ(flower->Items().size(), 2u) << "with the tree, not after it";
    // The flower itself is still growing, yet nothing is pending: the pending flag stands for
    // items that wait for the tree, and these did not wait.
    EXPECT_EQ(flower->State(), GrowState::growing);
    EXPECT_FALSE(flower->ItemGrowPending());
    for (ZovPlantGrowable* item : flower->Items()) EXPECT_TRUE(item->m_isGrowing) << "they grow with the tree";
    Seconds(1.3f);
    for (ZovPlantGrowable* item : flower->Items()) EXPECT_FALSE(item->m_isGrowing);

    ZovPlant* bush = Planted("Bush");
    ASSERT_TRUE(bush);
    // With no tree to scale up, the plant is never in its growing state here; only the item
    // animates.
    EXPECT_EQ(bush->State(), GrowState::none);
    Step(1);
    ASSERT_EQ(bush->Items().size(), 1u);
    EXPECT_TRUE(bush->Items().front()->m_isGrowing) << "its own grow tween";
}

TEST_F(PlantTest, PickingTheLastFruitShrinksTheTreeAwayAndEmptiesTheSoil) {
    ZovPlant* tree = Planted("Tree");
    Seconds(1.3f);
    ASSERT_EQ(tree->Items().size(), 2u);
    // Two counters separate the start of the removal from its end: the first goes up inside the
    // last pick, the second only when the tree has shrunk away.
    int started = 0, gone = 0;
    tree->OnStartDestroy.Subscribe([&](ZovPlant*) { ++started; });
    tree->OnDestroy.Subscribe([&](ZovPlant*) { ++gone; });
    // Taken now because the soil no longer leads to the plant once it is gone.
    ZovObject* plantObject = tree->Owner();

    // Starting a drag takes the fruit out of `Items`, so `front()` in the second pick is the other
    // fruit.
    tree->Items().front()->OnStartDrag();
    EXPECT_EQ(tree->Items().size(), 1u);
    EXPECT_EQ(started, 0);
    tree->Items().front()->OnStartDrag();
    EXPECT_EQ(tree->State(), GrowState::destroyed);
    EXPECT_EQ(started, 1);
    // The shrinking mirrors the growth: about half scale at 0.6 s, finished by 1.25 s.
    Seconds(0.6f);
    EXPECT_NEAR(TreeScale(tree), 0.5f, 0.05f);
    EXPECT_EQ(gone, 0);
    Seconds(0.65f);
    EXPECT_EQ(gone, 1);
    EXPECT_TRUE(InTrash(plantObject));
    EXPECT_FALSE(soil->CurrentTree());
    EXPECT_TRUE(soil->m_currentPlantSeed.empty()) << "the soil must be seeded again";
    EXPECT_TRUE(soil->CanBePlanted());
}

TEST_F(PlantTest, TrashingAHangingItemCountsAsPickingAndAFlowerGoesAfterOneFrame) {
    ZovPlant* flower = Planted("Flower");
    Seconds(1.3f);
    ASSERT_EQ(flower->Items().size(), 2u);
    ZovObject* plantObject = flower->Owner();
    ZovDestructionController* destruction = garden::Destruction(game);
    ASSERT_TRUE(destruction);
    // This item leaves the list without any drag, so the single pick that follows is already the
    // last one.
    destruction->ToTrash(flower->Items().front()->Owner());
    EXPECT_EQ(flower->Items().size(), 1u);
    flower->Items().front()->OnStartDrag();
    EXPECT_EQ(flower->State(), GrowState::destroyed);
    EXPECT_FALSE(InTrash(plantObject));
    // Nothing shrinks over a second here as it does for a tree. The plant is still in place right
    // after the pick and in the trash two frames later.
    Step(2);
    EXPECT_TRUE(InTrash(plantObject));
    EXPECT_FALSE(soil->CurrentTree());
}

TEST_F(PlantTest, SavesWhileGrowingAndWhileShrinkingComeBackSettled) {
    ZovPlant* tree = Planted("Tree");
    JsonDataSerializer json;
    // The item list is empty because the fruit do not exist yet; the pending flag is what tells a
    // load to make them.
    EXPECT_EQ(tree->ComponentSave(&json, nullptr, true), R"({"m_isGrowing":1,"m_isHiding":0,"m_isItemGrowPending":1,"m_items":[]})")
        << "written for an editor save too";

    // A tree saved while growing is full size after the load, with its fruit at once.
    LoadGarden(Bed("Bed", -3, "", garden_testing::Plant("Tree", R"(, "m_tree": {"ref": "Parts/Tree"})", "")));
    ZovPlant* again = On<ZovPlant>("Tree");
    ASSERT_TRUE(again);
    // A fifth of full size stands for a growth cut short. The read must set the scale to 1 itself,
    // since the check follows with no step in between.
    again->m_tree->SetLocalScale({0.2f, 0.2f, 1});
    again->ComponentJsonRead(R"({"m_isGrowing":1,"m_isHiding":0,"m_isItemGrowPending":1,"m_items":[]})", &json);
    EXPECT_FLOAT_EQ(TreeScale(again), 1.0f);
    Step(1);
    ASSERT_EQ(again->Items().size(), 2u);
    for (ZovPlantGrowable* fruit : again->Items()) EXPECT_FALSE(fruit->m_isGrowing) << "no grow animation";

    // The record names the fruit in their order.
    ZovPlant* third = Planted("Tree");
    Seconds(1.3f);
    ASSERT_EQ(third->Items().size(), 2u);
    // The expected text takes the names from the live nodes, so it tests the order without fixing
    // how made fruit are named.
    EXPECT_EQ(third->ComponentSave(&json, nullptr, false),
              R"({"m_isGrowing":0,"m_isHiding":0,"m_isItemGrowPending":0,"m_items":[")" +
                  third->Items()[0]->Owner()->node()->name() + R"(",")" + third->Items()[1]->Owner()->node()->name() +
                  R"("]})");

    // A plant saved while shrinking is gone after the load and tells its soil.
    int gone = 0;
    third->OnDestroy.Subscribe([&](ZovPlant*) { ++gone; });
    // The removal is completed inside the read: the event, the trash and the empty soil are all
    // checked before another frame runs.
    third->ComponentJsonRead(R"({"m_isGrowing":0,"m_isHiding":1,"m_isItemGrowPending":0,"m_items":[]})", &json);
    EXPECT_EQ(gone, 1);
    EXPECT_TRUE(InTrash(third->Owner()));
    EXPECT_FALSE(soil->CurrentTree());
}

TEST_F(PlantTest, AnItemSavedDuringItsGrowTweenReloadsAtFullScale) {
    ZovPlant* bush = Planted("Bush");
    Step(1);
    ZovPlantGrowable* item = bush->Items().front();
    ASSERT_TRUE(item->m_isGrowing);
    JsonDataSerializer json;
    ObjectData record;
    // The record arrives with the half-grown scale already in it. Saving the item during its tween
    // overwrites that with 1, otherwise a reload would leave it at a tenth of its size for good.
    record.m_scale = {0.1, 0.1};
    EXPECT_EQ(item->ComponentSave(&json, &record, false), R"({"m_isGrowing":1})");
    EXPECT_EQ(record.m_scale, (std::vector<double>{1.0, 1.0}));
    Seconds(3.5f);
    // Once the tween is over the same call leaves the scale alone, so an item that really has half
    // size keeps it.
    record.m_scale = {0.5, 0.5};
    EXPECT_EQ(item->ComponentSave(&json, &record, false), R"({"m_isGrowing":0})");
    EXPECT_EQ(record.m_scale, (std::vector<double>{0.5, 0.5}));
}

}  // namespace
