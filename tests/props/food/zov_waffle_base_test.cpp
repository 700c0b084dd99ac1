/*
 * Covers a waffle that takes a sauce and up to four toppings dragged onto it. A topping is matched
 * by its id, shown by making its sprite opaque, and then used up, while a sauce is remembered as
 * an index into the list of sauces. Both go into a save as one nested text, and reading it back is
 * followed by OnStartGame to show the result. The fixture lays the waffle and all the items on one
 * counter, and Drag reports contacts to the waffle directly.
 */
#include "props/food/zov_waffle_base.h"

#include <gtest/gtest.h>

#include <string>

#include "props/food/zov_sauce_ketchup_adder.h"
#include "tests/props/food/food_machines_scene.h"

using namespace cooking_scene;

namespace {

// The id is separate from the node's name, so two items can share one topping in different case,
// as "B1" and "B2" do. Passing other `types` makes an item with a valid id that is still no
// topping.
std::string Topping(const std::string& name, float x, const std::string& id, const std::string& types = R"("Topping")") {
    return Prop(name, x, 0, types, R"({"type": "ZovFoodTopping", "m_toppingID": ")" + id + "\"}");
}

// A waffle taking syrup or chocolate, with four toppings.
std::string Waffle(const std::string& name, float x) {
    return Prop(name, x, 0, R"("Food")",
                R"({"type": "ZovPlaceCollider", "m_unmoveCollideableData": )" +
                    Parts({"Parts/WafflePlaceArea", "Parts/Rim"}) +
                    R"(}, {"type": "ZovWaffleBase", "m_ketchupSauceSprite": )" + Ref("Parts/Sauce", "SpriteRenderer") +
                    R"(, "m_ketchupSauceData": [{"m_name": "syrup", "m_sprite": "Sprites/box"}, {"m_name": "chocolate", "m_sprite": "Sprites/box"}],
                    "m_toppingData": [{"m_toppingID": "Berry", "m_spriteRenderer": )" + Ref("Parts/T0", "SpriteRenderer") +
                    R"(}, {"m_toppingID": "banana", "m_spriteRenderer": )" + Ref("Parts/T1", "SpriteRenderer") +
                    R"(}, {"m_toppingID": "cream", "m_spriteRenderer": )" + Ref("Parts/T2", "SpriteRenderer") +
                    R"(}, {"m_toppingID": "nuts", "m_spriteRenderer": )" + Ref("Parts/T3", "SpriteRenderer") + "}]}",
                Place("WafflePlaceArea", 0, 0) + "," + Place("Rim", 0, 0.3f) + "," + Sprite("Sauce") + "," +
                    Sprite("T0") + "," + Sprite("T1") + "," + Sprite("T2") + "," + Sprite("T3"));
}

class WaffleTest : public food_machines_scene::FoodMachinesTest {
protected:
    void SetUp() override {
        FoodMachinesTest::SetUp();
        LoadMachines(N("Counter", 0, -1, "",
                       Waffle("Waffle", 0) + "," + Topping("B1", 1, "BERRY") + "," + Topping("B2", 1.5f, "berry") + "," +
                           Topping("Cream", 2, "Cream") + "," + Topping("Kiwi", 2.5f, "kiwi") + "," +
                           Topping("Fake", 3, "nuts", R"("Food")") + "," +
                           Prop("Choc", 4, 0, R"("SauceKetchup")", R"({"type": "ZovSauceKetchupAdder", "m_type": "Chocolate"})")));
        waffle = Get<ZovWaffleBase>("Counter/Waffle");
    }
    // Just "Choc" has a ZovSauceKetchupAdder to pass on; for toppings the lookup finds none, and
    // the contact itself tells which item touched which part of the waffle.
    void Drag(const std::string& what, const std::string& part = "WafflePlaceArea") {
        waffle->OnItemDragged(Get<ZovSauceKetchupAdder>("Counter/" + what),
                              Contact("Counter/" + what, "Counter/Waffle/Parts/" + part));
    }
    float Alpha(int i) { return SpriteAt("Counter/Waffle/Parts/T" + std::to_string(i))->color().a; }
    // A node no longer found on the counter counts as trashed too, because an eaten item may
    // already have been taken out of it.
    bool Trashed(const std::string& what) {
        platform::Node* n = At("Counter/" + what);
        return !n || n->GetComponent<ZovObject>()->Trashed;
    }
    // Gives one digit per topping in list order, the same form as m_toppingActive in a save:
    // "1010" means the first and third are shown.
    std::string Toppings() {
        std::string s;
        for (const WaffleToppingData& t : waffle->m_toppingData) s += t.m_isActive ? '1' : '0';
        return s;
    }

    ZovWaffleBase* waffle = nullptr;
};

TEST_F(WaffleTest, AToppingOfAListedIdInAnyCaseShowsOnceAndIsEaten) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Alpha(i), 0) << "toppings start hidden";
    struct Case {
        const char* what;
        const char* part;
        const char* toppings;  // after the drag
        bool eaten;
        int sounds;
    };
    // The cases run in order on one waffle, so toppings and sounds add up. "B1" is refused on the
    // rim first and must still be there to be eaten on its fourth turn.
    const Case cases[] = {
        {"B1", "Rim", "0000", false, 0},              // not the topping place
        {"Fake", "WafflePlaceArea", "0000", false, 0},  // not of type Topping
        {"Kiwi", "WafflePlaceArea", "0000", false, 0},  // not listed
        {"B1", "WafflePlaceArea", "1000", true, 1},     // "BERRY" is "Berry"
        {"B2", "WafflePlaceArea", "1000", false, 1},    // shown already: not consumed
        {"Cream", "WafflePlaceArea", "1010", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " on " + c.part);
        Drag(c.what, c.part);
        Step();
        EXPECT_EQ(Toppings(), c.toppings);
        EXPECT_EQ(Trashed(c.what), c.eaten);
        EXPECT_EQ(Sounding("stickable"), c.sounds);
    }
    EXPECT_EQ(Alpha(0), 1);
    EXPECT_EQ(Alpha(1), 0);
    EXPECT_EQ(Alpha(2), 1);
    // The rim refused a topping but must accept a sauce. Index 1 is the "chocolate" entry, matched
    // although the adder's type is written "Chocolate".
    Drag("Choc", "Rim");
    EXPECT_EQ(waffle->m_selectedSauce, 1) << "a sauce goes on through any of its parts";
}

TEST_F(WaffleTest, SauceAndToppingsRoundTripAndAnAuthoringRecordIsTheSauceOwn) {
    Drag("Choc");
    Drag("Cream");
    // The sauce is saved by the base as its own JSON text within m_base. "0010" marks "cream", the
    // third topping.
    EXPECT_EQ(waffle->ComponentSave(nullptr, nullptr, false),
              R"({"m_base":"{\"m_selectedSauce\":1}","m_toppingActive":"0010"})");
    // With the last argument true, the save is the sauce's record alone and the toppings are left
    // out.
    EXPECT_EQ(waffle->ComponentSave(nullptr, nullptr, true), R"({"m_selectedSauce":1})");

    struct Case {
        const char* saved;
        const char* before;
        int sauce;
        const char* toppings;
    };
    // A topping without a digit keeps its state: "01" over "1011" sets the first two to 0 and 1
    // and leaves 11, giving "0111". In "1x0900" the fifth and sixth characters have no topping to
    // go to.
    const Case cases[] = {
        {R"({"m_base":"{\"m_selectedSauce\":1}","m_toppingActive":"0110"})", "0000", 1, "0110"},
        {R"({"m_selectedSauce":1})", "1001", 1, "1001"},                          // the authoring form
        {R"({"m_base":"{\"m_selectedSauce\":0}","m_toppingActive":"01"})", "1011", 0, "0111"},  // short
        {R"({"m_base":"","m_toppingActive":"1x0900"})", "0011", -1, "1001"},       // extra and non-digits
        {"", "0101", -1, "0101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // The state is set by hand before each read, so that a value left alone can be told from
        // one that was written. A sauce of -1 stands for none.
        for (size_t i = 0; i < 4; ++i) waffle->m_toppingData[i].m_isActive = c.before[i] == '1';
        waffle->m_selectedSauce = -1;
        waffle->ComponentJsonRead(c.saved, nullptr);
        EXPECT_EQ(waffle->m_selectedSauce, c.sauce);
        EXPECT_EQ(Toppings(), c.toppings);
    }
    // Drags and reads have both happened by now, so a count of 1 shows that restoring a sauce is
    // silent.
    EXPECT_EQ(Sounding("ketchup"), 1) << "only the drag sounded";
}

TEST_F(WaffleTest, AReloadedWaffleShowsItsSauceAndToppingsWhenPlayStarts) {
    waffle->ComponentJsonRead(R"({"m_base":"{\"m_selectedSauce\":1}","m_toppingActive":"0110"})", nullptr);
    // The read is followed by the start of play, and then the sprites must agree with the restored
    // state: sauce entry 1, and "0110" as alpha 1 for the two middle toppings and 0 for the outer
    // ones.
    waffle->OnStartGame();
    EXPECT_EQ(SpriteAt("Counter/Waffle/Parts/Sauce")->sprite(), waffle->m_ketchupSauceData[1].m_sprite);
    EXPECT_EQ(Alpha(0), 0);
    EXPECT_EQ(Alpha(1), 1);
    EXPECT_EQ(Alpha(2), 1);
    EXPECT_EQ(Alpha(3), 0);
}

}  // namespace
