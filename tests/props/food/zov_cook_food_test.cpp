/*
 * Turns food into other things and checks what is left: ZovCookFood by heat, ZovChopable by
 * cutting. Each test builds a kitchen from JSON strings, calls Cook or OnItemDragged directly
 * instead of simulating a drag, and steps the scene. It then looks at the children of the place,
 * the old object's Trashed and PuffInto, sprite colours and the log. Load has to run before any
 * lookup, since paths such as Pan/Parts/CookerSurfacePart/Egg exist only after it.
 */
#include "props/food/zov_cook_food.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/color.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "props/food/zov_chopable.h"
#include "props/food/zov_cookware.h"
#include "props/food/zov_grill.h"
#include "tests/props/food/cooking_scene.h"

using namespace cooking_scene;

namespace {

// A food at (x, y) of its place with these results; `sprites` false leaves it without any.
std::string Food(const std::string& name, float x, const std::string& results, bool sprites = true,
                 const std::string& more = "") {
    // N writes just the components it is given, so ZovObject is spelled out here. This food has no
    // Parts/Body sprite to colour.
    if (!sprites)
        return N(name, x, 0.2f, R"({"type": "ZovObject"}, {"type": "ZovCookFood", "m_results": [)" + results + "]}" + more);
    return Prop(name, x, 0.2f, R"("Food")", R"({"type": "ZovCookFood", "m_results": [)" + results + "]}" + more);
}
// Both results make the same template, so the tests tell them apart by the place they appear in.
const char* kPanFried = R"({"m_cookWith": "Pan", "m_templatePath": "Food/Fried"})";
const char* kPotFried = R"({"m_cookWith": "Pot", "m_templatePath": "Food/Fried"})";

class CookFoodTest : public CookingSceneTest {
protected:
    // A pan with a cooker surface, a pot without one, and a hot grill, each holding food.
    void Load(const std::string& inPan, const std::string& inPot = "", const std::string& onGrill = "") {
        // The pan's part is called CookerSurfacePart and the pot's is called Inside; the first
        // test relies on that difference when it checks where a result lands.
        LoadKitchen(N("Pan", -3, 0, R"({"type": "ZovObject"}, {"type": "ZovSurface", "m_unmoveCollideableData": )" +
                                        Parts({"Parts/CookerSurfacePart"}) +
                                        R"(}, {"type": "ZovCookware", "m_type": "Pan"})",
                      N("Parts", 0, 0, "", SurfacePart("CookerSurfacePart", 0, 0, inPan, "[2, 0.2]"))) +
                    "," +
                    N("Pot", 0, 0, R"({"type": "ZovObject"}, {"type": "ZovSurface", "m_unmoveCollideableData": )" +
                                      Parts({"Parts/Inside"}) + R"(}, {"type": "ZovCookware", "m_type": "Pot"})",
                      N("Parts", 0, 0, "", SurfacePart("Inside", 0, 0, inPot, "[2, 0.2]"))) +
                    "," +
                    N("Grill", 3, 0, R"({"type": "ZovObject"}, {"type": "ZovSurface", "m_unmoveCollideableData": )" +
                                        Parts({"Top"}) + R"(}, {"type": "ZovGrill", "m_isAlwaysCanCook": true})",
                      SurfacePart("Top", 0, 0, onGrill, "[2, 0.2]")));
        // The grill needs no such switch because its JSON sets m_isAlwaysCanCook.
        for (const char* c : {"Pan", "Pot"}) Get<ZovCooker>(c)->m_canCook = true;
    }
    // Looking up the base type lets one helper serve the ZovCookware of pan and pot as well as the
    // ZovGrill.
    ZovCooker* Cooker(const std::string& name) { return Get<ZovCooker>(name); }
    ZovCookFood* FoodAt(const std::string& path) { return Get<ZovCookFood>(path); }
    // The objects directly in a part whose name starts with `tag`.
    std::vector<platform::Node*> Made(const std::string& part, const std::string& tag) {
        // Only direct children count, so a result that landed deeper or under another parent would
        // be missed and fail the test. The part must exist, because what Find returns is used at
        // once.
        std::vector<platform::Node*> out;
        for (const auto& c : Find("Content")->Find(part)->children())
            if (c && c->name().starts_with(tag)) out.push_back(c.Get());
        return out;
    }
    platform::Color32 Colour(const std::string& path) { return SpriteAt(path)->color(); }
};

// GrillEgg carries a result for the pan only, so on the grill nothing matches and it takes the
// browning path, while the other two find a result for their own cooker.
TEST_F(CookFoodTest, AResultForTheCookerReplacesTheFoodOtherwiseItBrowns) {
    Load(Food("Egg", 0.4f, kPanFried), Food("PotEgg", 0.6f, kPotFried), Food("GrillEgg", -0.5f, kPanFried));
    ZovObject* egg = Obj("Egg");
    FoodAt("Pan/Parts/CookerSurfacePart/Egg")->Cook(CookerType::Pan, Cooker("Pan"));
    FoodAt("Pot/Parts/Inside/PotEgg")->Cook(CookerType::Pot, Cooker("Pot"));
    FoodAt("Grill/Top/GrillEgg")->Cook(CookerType::Grill, Cooker("Grill"));
    // The result is made later than the Cook call that asks for it, so a step has to pass before
    // the places are searched.
    Step();

    const auto fried = Made("Pan/Parts/CookerSurfacePart", "Fried");
    ASSERT_EQ(fried.size(), 1u) << "the result stands on the pan's cooker surface";
    EXPECT_NEAR(fried[0]->localPosition().x, 0.4f, 1e-4) << "where the food was";
    // The food stood at y 0.2, so 0.15 shows that the height is worked out anew on a cooker
    // surface while x is carried over. The pot's result below keeps 0.2.
    EXPECT_NEAR(fried[0]->localPosition().y, 0.15f, 1e-3) << "its bottom on the surface's line";
    EXPECT_TRUE(egg->Trashed);
    // PuffInto names what the old object became, so it has to hold exactly the one new node.
    EXPECT_EQ(egg->PuffInto, std::vector<std::string>{fried[0]->name()});

    const auto potted = Made("Pot/Parts/Inside", "Fried");
    ASSERT_EQ(potted.size(), 1u) << "without a cooker surface, in the place the food rested in";
    EXPECT_NEAR(potted[0]->localPosition().x, 0.6f, 1e-4);
    EXPECT_NEAR(potted[0]->localPosition().y, 0.2f, 1e-4) << "at the food's own position";
    EXPECT_TRUE(Obj("PotEgg")->Trashed);

    EXPECT_FALSE(Obj("GrillEgg")->Trashed) << "no grill result: it browns";
    // Browning takes time: the Toast test finds it still between white and the final colour after
    // nine steps. The wait has to outlast it.
    Seconds(0.4f);
    EXPECT_EQ(Colour("Grill/Top/GrillEgg/Parts/Body"), platform::Color32(166, 95, 0, 255));
    // Having no result for a cooker is an ordinary case and logs no error.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(CookFoodTest, ACookerThatCannotCookDoesNothingAndACookAwaitingItsResultIsNotRepeated) {
    Load(Food("Egg", 0, kPanFried));
    ZovCookFood* food = FoodAt("Pan/Parts/CookerSurfacePart/Egg");
    // The refused call comes first to show that it leaves nothing pending; a flag left set would
    // block the cook that follows.
    Cooker("Pan")->m_canCook = false;
    food->Cook(CookerType::Pan, Cooker("Pan"));
    EXPECT_FALSE(food->IsResultPending());
    Cooker("Pan")->m_canCook = true;
    food->Cook(CookerType::Pan, Cooker("Pan"));
    // Both calls happen before a step, while the first result is still awaited. Without the
    // pending check the surface would end up with two Fried objects instead of one.
    food->Cook(CookerType::Pan, Cooker("Pan"));
    Step();
    EXPECT_EQ(Made("Pan/Parts/CookerSurfacePart", "Fried").size(), 1u);
}

TEST_F(CookFoodTest, ResultsThatCannotBeMadeLeaveTheFoodAndFoodWithoutSpritesIsStillReplaced) {
    // Odd has a matching result whose template cannot be made, Ghost has a good result but no
    // sprites, and Bare has neither results nor sprites.
    Load(Food("Odd", -0.5f, R"({"m_cookWith": "Pan", "m_templatePath": "Food/Gone"})") + "," +
             Food("Ghost", 0.5f, kPanFried, false),
         "", Food("Bare", 0, "", false));
    FoodAt("Pan/Parts/CookerSurfacePart/Odd")->Cook(CookerType::Pan, Cooker("Pan"));
    Step();
    EXPECT_FALSE(Obj("Odd")->Trashed);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1) << "the creator's line about the template, no other";
    // The pending flag has to drop on failure too. A cook that awaits its result is not repeated,
    // so a flag left set would keep this food raw for good.
    EXPECT_FALSE(FoodAt("Pan/Parts/CookerSurfacePart/Odd")->IsResultPending()) << "it can be cooked again";

    FoodAt("Pan/Parts/CookerSurfacePart/Ghost")->Cook(CookerType::Pan, Cooker("Pan"));
    Step();
    EXPECT_TRUE(Obj("Ghost")->Trashed);
    EXPECT_EQ(Made("Pan/Parts/CookerSurfacePart", "Fried").size(), 1u);

    ZovCookFood* bare = FoodAt("Grill/Top/Bare");
    bare->Cook(CookerType::Grill, Cooker("Grill"));
    EXPECT_FALSE(bare->IsBrowning()) << "nothing to brown";
    // The sound does not depend on browning: it plays although there is no sprite to change.
    EXPECT_EQ(Sounding("cooking_food"), 1);
    EXPECT_EQ(bare->ComponentSave(nullptr, nullptr, false), R"({"m_cookedColor":[]})");
    // Four valid numbers meet a food without sprites. No check follows, so the line passes by
    // getting through the call.
    bare->ComponentJsonRead(R"({"m_cookedColor":[1,2,3,4]})", nullptr);
}

TEST_F(CookFoodTest, CooksWithinATenthOfASecondSoundOnceAndABrownedFoodKeepsItsColour) {
    Load("", "", Food("Steak", 0, ""));
    ZovCookFood* steak = FoodAt("Grill/Top/Steak");
    steak->Cook(CookerType::Grill, Cooker("Grill"));
    // Three steps stay inside the tenth of a second in which another cook makes no new sound, so
    // the count below is still one.
    Step(3);
    steak->Cook(CookerType::Grill, Cooker("Grill"));
    EXPECT_EQ(Sounding("cooking_food"), 1);
    Seconds(0.4f);
    steak->Cook(CookerType::Grill, Cooker("Grill"));
    EXPECT_EQ(Sounding("cooking_food"), 2) << "a later cook sounds again";
    Seconds(0.4f);
    // The third cook hit a steak that was already brown. It sounded, but the colour is the same as
    // after a single browning, so repeated cooking does not darken food further.
    EXPECT_EQ(Colour("Grill/Top/Steak/Parts/Body"), platform::Color32(166, 95, 0, 255));
}

TEST_F(CookFoodTest, TheColourIsSavedAsItStandsAndALoadGivesEverySpriteTheFirstOnesColour) {
    // Body is white and Crust is blue, so the first save, all 255, shows that only the first
    // sprite's colour is written.
    Load("", "", Prop("Toast", 0, 0.2f, R"("Food")", R"({"type": "ZovCookFood"})", Sprite("Crust", "#0000FF")));
    ZovCookFood* toast = FoodAt("Grill/Top/Toast");
    EXPECT_EQ(toast->ComponentSave(nullptr, nullptr, false), R"({"m_cookedColor":[255,255,255,255]})");
    toast->Cook(CookerType::Grill, Cooker("Grill"));
    Step(9);
    const platform::Color32 mid = Colour("Grill/Top/Toast/Parts/Body");
    EXPECT_GT(mid.r, 166);
    EXPECT_LT(mid.r, 255);
    // The expected text is built from the sprite's current colour, so the check holds for whatever
    // step the browning has reached.
    EXPECT_EQ(toast->ComponentSave(nullptr, nullptr, false),
              R"({"m_cookedColor":[)" + std::to_string(mid.r) + "," + std::to_string(mid.g) + "," +
                  std::to_string(mid.b) + ",255]}")
        << "a browning in progress saves the step it is at";
    // The browning is left to run out first, so the loaded colour is not checked on sprites that
    // are still changing.
    Seconds(0.4f);

    toast->ComponentJsonRead(R"({"m_cookedColor":[10,20,30,255]})", nullptr);
    EXPECT_EQ(Colour("Grill/Top/Toast/Parts/Body"), platform::Color32(10, 20, 30, 255));
    EXPECT_EQ(Colour("Grill/Top/Toast/Parts/Crust"), platform::Color32(10, 20, 30, 255));
    // An array of two numbers is refused as a whole: the sprites stay at 10, 20, 30 rather than
    // taking over 1 and 2.
    toast->ComponentJsonRead(R"({"m_cookedColor":[1,2]})", nullptr);
    EXPECT_EQ(Colour("Grill/Top/Toast/Parts/Crust"), platform::Color32(10, 20, 30, 255));
    EXPECT_TRUE(log.Contains("instead of 4"));
}

// A carrot in a board place, a crumb lying on it, and utensils: a knife, a grater and a spoon
// that cuts like a knife but is not one.
class ChopTest : public CookingSceneTest {
protected:
    // The options are pasted between the brackets of a JSON array, so several are separated by
    // commas. The crumb sits inside the carrot's own Top part and would go away with the carrot
    // unless it is released.
    void Load(const std::string& options) {
        const std::string crumb = Prop("Crumb", 0, 0.1f, R"("Food")", "");
        const std::string carrotParts = Place("ChopablePlaceColliderPart", 0, 0) + "," + Place("Leaves", -0.5f, 0) +
                                        "," + SurfacePart("Top", 0, 0.2f, crumb);
        const std::string carrotJson =
            Prop("Carrot", 0.5f, 0.1f, R"("Food")",
                 R"({"type": "ZovChopable", "m_chopOptions": [)" + options +
                     R"(]}, {"type": "ZovPlaceCollider", "m_unmoveCollideableData": )" +
                     Parts({"Parts/ChopablePlaceColliderPart", "Parts/Leaves"}) +
                     R"(}, {"type": "ZovSurface", "m_unmoveCollideableData": )" + Parts({"Parts/Top"}) + "}",
                 carrotParts);
        const std::string utensils =
            Prop("Knife", -1, 0, R"("Knife")", R"({"type": "ZovCookingUtensil", "m_utensilType": "Knife"})") + "," +
            Prop("Grater", 0, 0, R"("Knife")", R"({"type": "ZovCookingUtensil", "m_utensilType": "Grater"})") + "," +
            Prop("Spoon", 1, 0, R"("Holdable")", R"({"type": "ZovCookingUtensil"})");
        LoadKitchen(N("Board", 0, 0,
                      R"({"type": "ZovObject"}, {"type": "ZovPlaceCollider", "m_unmoveCollideableData": )" +
                          Parts({"Spot"}) + "}",
                      Place("Spot", 0, 0, carrotJson, "[4, 1]")) +
                    "," + N("Drawer", 0, -2, "", utensils));
        // Fetched again on each Load, because a test may load twice and the earlier carrot belongs
        // to the old scene.
        carrot = Get<ZovChopable>("Board/Spot/Carrot");
        ASSERT_NE(carrot, nullptr);
    }
    void Drag(const std::string& utensil, const std::string& part) {
        carrot->OnItemDragged(nullptr, Touch("Drawer/" + utensil, "Board/Spot/Carrot/Parts/" + part));
        Step();
    }
    // Counts direct children of the board's place, so slices must stand where the carrot stood,
    // not inside it.
    size_t Slices() {
        size_t n = 0;
        for (const auto& c : Find("Content")->Find("Board/Spot")->children())
            if (c && c->name().starts_with("Slice")) ++n;
        return n;
    }

    ZovChopable* carrot = nullptr;
};

TEST_F(ChopTest, OnlyAKnifeKindOnTheChoppingPartWithAMatchingOptionCuts) {
    // Each of the first three drags misses one condition: Leaves is the wrong part, Spoon is not
    // of the Knife kind, and Grater is of that kind but has no option here.
    Load(R"({"m_utensilType": "Knife", "m_chopInto": "Food/Slice", "m_chopQty": 3})");
    Drag("Knife", "Leaves");
    Drag("Spoon", "ChopablePlaceColliderPart");
    Drag("Grater", "ChopablePlaceColliderPart");
    EXPECT_FALSE(Obj("Carrot")->Trashed);
    EXPECT_EQ(Slices(), 0u);
    // The line is logged for refused drags as well, hence three lines for three misses.
    EXPECT_EQ(log.CountContaining(platform::LogLevel::Info, "chopable on dragged"), 3);

    Drag("Knife", "ChopablePlaceColliderPart");
    EXPECT_TRUE(Obj("Carrot")->Trashed);
    ASSERT_EQ(Slices(), 3u);
    for (const auto& c : Find("Content")->Find("Board/Spot")->children()) {
        if (!c || !c->name().starts_with("Slice")) continue;
        // The carrot stood at x 0.5, so slices may scatter by at most 1 to either side, from -0.5
        // to 1.5.
        EXPECT_GE(c->localPosition().x, -0.5f);
        EXPECT_LE(c->localPosition().x, 1.5f);
    }
    EXPECT_EQ(Obj("Carrot")->PuffInto.size(), 3u);
    EXPECT_FALSE(Obj("Crumb")->Trashed) << "what lay on the food is let go";
    EXPECT_FALSE(Obj("Crumb")->node()->IsChildOf(Obj("Carrot")->node()));
}

TEST_F(ChopTest, AGraterMakesItsOwnCutAndSlicesThatCannotBeMadeAreSkipped) {
    Load(R"({"m_utensilType": "Grater", "m_chopInto": "Food/Slice", "m_chopQty": 2},
            {"m_utensilType": "Knife", "m_chopInto": "Food/Gone", "m_chopQty": 2})");
    Drag("Grater", "ChopablePlaceColliderPart");
    EXPECT_EQ(Slices(), 2u);
    // The first carrot has been cut, so a fresh scene is loaded, and the log is cleared to count
    // this drag's errors alone: m_chopQty 2 gives two.
    Load(R"({"m_utensilType": "Knife", "m_chopInto": "Food/Gone", "m_chopQty": 2})");
    log.Clear();
    Drag("Knife", "ChopablePlaceColliderPart");
    EXPECT_EQ(Slices(), 0u);
    EXPECT_TRUE(Obj("Carrot")->PuffInto.empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2) << "only the creator's line for each slice";
}

}  // namespace
