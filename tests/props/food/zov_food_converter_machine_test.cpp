/*
 * Feeds items into a machine's hopper and checks that a full batch becomes one product on its
 * output surface. An item is counted when it is accepted, then flies in along a 0.4 s curve; the
 * last one starts the machine's tween, and the product appears when that ends. A save keeps the
 * count, so a batch that was full when saved is finished by OnStartGame at the next visit.
 */
#include "props/food/zov_food_converter_machine.h"

#include <gtest/gtest.h>

#include <string>

#include "props/food/zov_food_material.h"
#include "tests/props/food/take_in_scene.h"

using namespace take_in_scene;

namespace {

// A juicer-like converter of `count` items with a hopper above it and its output surface beside.
std::string Converter(const std::string& name, float x, int count, bool tween = true) {
    // An item is taken only if its material has an entry for m_materialID, here Juice. Hopper and
    // Out are separate parts, so products can be counted apart from the items going in.
    return N(name, x, 0,
             R"({"type": "ZovObject"}, {"type": "ZovPlaceCollider", "m_unmoveCollideableData": )" + Parts({"Hopper"}) +
                 R"(}, {"type": "ZovSurface", "m_unmoveCollideableData": )" + Parts({"Out"}) +
                 R"(}, {"type": "ZovFoodConverterMachine", "m_materialID": "Juice", "m_numberItem": )" +
                 std::to_string(count) + R"(, "m_producePath": "Food/Fried", "m_spawnSurface": )" +
                 Ref("Out", "ZovSurfacePart") + "}" + (tween ? ", " + ScaleTween("tw_machineActive", 1.1f) : ""),
             Place("Hopper", 0, 1) + "," + SurfacePart("Out", 1.2f, -0.5f));
}
// Juice stands second, so a machine that looked only at the first entry would refuse the oranges.
std::string Orange(const std::string& name, float x) {
    return Item(name, x, 2, Material({{"Salad", "Food/Slice"}, {"Juice", "Food/Slice"}}));
}

class FoodConverterTest : public TakeInSceneTest {
protected:
    void SetUp() override {
        TakeInSceneTest::SetUp();
        // The last three are there to be turned away: Stone has no Juice entry, Loose has one but
        // no stickable, and Toy is not food.
        LoadKitchen(Converter("Three", -3, 3) + "," + Converter("Each", 0, 0) + "," + Converter("Later", 3, 3) + "," +
                    Orange("O1", -3.5f) + "," + Orange("O2", -3.2f) + "," + Orange("O3", -2.9f) + "," +
                    Orange("O4", -2.6f) + "," + Orange("E1", 0) + "," + Orange("E2", 0.3f) + "," +
                    Item("Stone", 1, 2, Material({{"Salad", "Food/Slice"}})) + "," +
                    Prop("Loose", 2, 2, R"("Food")", Material({{"Juice", "Food/Slice"}})) + "," +
                    Prop("Toy", 2.5f, 2, R"("Holdable")", ""));
        three = Get<ZovFoodConverterMachine>("Three");
    }
    bool Feed(ZovFoodConverterMachine* m, const std::string& item) {
        return DropTo(m, item, m->Owner()->node()->name() + "/Hopper");
    }

    // Points into the loaded scene, which owns the machine; SetUp sets it afresh for each test.
    ZovFoodConverterMachine* three = nullptr;
};

TEST_F(FoodConverterTest, ThreeItemsAreSwallowedOneByOneAndTheThirdBringsTheRumbleAndTheProduct) {
    struct Case {
        const char* item;
        int count;
        bool rumble;
    };
    // The order matters: the cases share one machine, and its count carries over from one to the
    // next.
    for (const Case& s : {Case{"O1", 1, false}, Case{"O2", 2, false}, Case{"O3", 3, true}}) {
        SCOPED_TRACE(s.item);
        // Silencing the previous item's sounds lets the counts below start from zero for this one.
        Sfx()->StopAllAudio();
        ASSERT_TRUE(Feed(three, s.item));
        EXPECT_EQ(three->CurrentItem(), s.count);
        EXPECT_EQ(Sounding("garbage", true), 1) << "swallowed";
        Seconds(0.2f);
        EXPECT_EQ(Sounding("garbage", true), 2) << "and again as it hops";
        EXPECT_GT(Obj(s.item)->node()->localPosition().y, 0.3f) << "it rises above the hopper";
        // Together with the 0.2 s above this makes 0.45 s, just past the end of the curve.
        Seconds(0.25f);
        EXPECT_TRUE(InTrash(Obj(s.item))) << "gone in after the 0.4 s curve";
        EXPECT_EQ(Sounding("heavy_machine", true), s.rumble ? 1 : 0);
        EXPECT_EQ(Obj("Three")->Tweener().IsTweenPlaying("tw_machineActive"), s.rumble);
        EXPECT_EQ(ObjectsIn("Three/Out"), 0) << "the product waits for the end of the machine's tween";
        if (s.count == 3) {
            EXPECT_FALSE(Feed(three, "O4")) << "a fourth item is refused while full";
        }
    }
    Seconds(0.2f);
    Step(2);
    EXPECT_EQ(Sounding("heavy_machine", true), 0) << "the rumble stops with the tween";
    ASSERT_EQ(ObjectsIn("Three/Out"), 1);
    EXPECT_GT(Puffs(FirstIn("Three/Out")), 0) << "smokePop and Sparkle on the product";
    // The count falls back to zero with the product, which is why O4, refused a moment ago, is
    // accepted below.
    EXPECT_EQ(three->CurrentItem(), 0);
    EXPECT_TRUE(Feed(three, "O4")) << "it takes items again";
}

TEST_F(FoodConverterTest, WhatHasNoEntryOrCannotStickIsRefusedAndOnlyFoodLandsOnTheOutput) {
    EXPECT_FALSE(three->IsValidStickingObj(Obj("Stone"))) << "no entry for this machine";
    EXPECT_FALSE(three->IsValidStickingObj(Obj("Loose"))) << "no stickable: it could not be taken in";
    EXPECT_FALSE(three->IsValidFallingObj(Obj("Toy")));
    EXPECT_TRUE(three->IsValidFallingObj(Obj("Loose")));
}

TEST_F(FoodConverterTest, WithACountOfZeroEveryItemMakesAProductAndTheStartCheckMakesNone) {
    auto* each = Get<ZovFoodConverterMachine>("Each");
    ASSERT_TRUE(Feed(each, "E1"));
    Seconds(0.3f);
    // Only 0.3 s after the first, so E1 is still on its 0.4 s curve when E2 arrives.
    ASSERT_TRUE(Feed(each, "E2"));
    EXPECT_EQ(each->CurrentItem(), 0);
    Seconds(1.2f);
    EXPECT_EQ(ObjectsIn("Each/Out"), 1) << "the second item took the first one's curve over";
    EXPECT_EQ(each->ComponentSave(nullptr, nullptr, false), R"({"m_numberItem":0})");
    each->ComponentJsonRead(R"({"m_numberItem":0})", nullptr);
    // With a needed number of zero, no items at all already look like a full batch, so the start
    // check must not take that for a product left over from the last visit.
    each->OnStartGame();
    Step(3);
    EXPECT_EQ(ObjectsIn("Each/Out"), 1) << "nothing pending, nothing free at a visit";
}

TEST_F(FoodConverterTest, ASaveMidTakeInTrashesTheItemKeepsTheCountAndTheNextStartSetsOutTheProductQuietly) {
    ASSERT_TRUE(Feed(three, "O1"));
    ASSERT_TRUE(Feed(three, "O2"));
    ASSERT_TRUE(Feed(three, "O3"));
    // Three frames leave O3 still in flight when the save comes.
    Step(3);
    const std::string saved = three->ComponentSave(nullptr, nullptr, false);
    // In the record m_numberItem is the number of items taken so far, while in the scene text the
    // same name gives the number a batch needs.
    EXPECT_EQ(saved, R"({"m_numberItem":3})");
    // O3 is already in the saved count; if it were kept as an object too, it would be there twice
    // after loading.
    EXPECT_TRUE(InTrash(Obj("O3"))) << "a item in flight is not saved";
    EXPECT_EQ(three->ComponentSave(nullptr, nullptr, true), "") << "an editor save keeps nothing";

    // Play goes on after the save: the batch still ends in a product.
    Seconds(1);
    EXPECT_EQ(ObjectsIn("Three/Out"), 1);

    auto* later = Get<ZovFoodConverterMachine>("Later");
    later->ComponentJsonRead(saved, nullptr);
    later->OnStartGame();
    // The count is cleared during OnStartGame itself, while the product is looked for a few frames
    // later.
    EXPECT_EQ(later->CurrentItem(), 0);
    Step(3);
    ASSERT_EQ(ObjectsIn("Later/Out"), 1) << "the batch left full is finished at the next visit";
    EXPECT_EQ(Puffs(FirstIn("Later/Out")), 0) << "without particles";
    later->ComponentJsonRead("{nope", nullptr);
    EXPECT_EQ(later->CurrentItem(), 0) << "bad text keeps the count";
}

}  // namespace
