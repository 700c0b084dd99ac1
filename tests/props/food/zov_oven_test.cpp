/*
 * Checks two kinds of oven and a pizza in a kitchen assembled from JSON strings: what starts a
 * baking, how long it holds the oven and its door, how the fire behaves, and which toppings a
 * pizza accepts. Load builds the scene and sets the oven pointers the tests work with, so it has
 * to come first. Taps and drags are fed straight into the components' handlers, with a Step after
 * them. Timed expectations depend on the Step and Seconds calls made earlier in the same test, so
 * inserting a wait shifts those that follow.
 */
#include "props/food/zov_oven.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/ext/scene/transform_ext.h"
#include "play/engine/input/zov_tap_area.h"
#include "props/food/zov_food_topping.h"
#include "props/food/zov_oven_pizza.h"
#include "props/food/zov_pizza_maker.h"
#include "props/general/doors/zov_door.h"
#include "tests/props/food/cooking_scene.h"

using namespace cooking_scene;

namespace {

// An oven of `type` with a door (open unless told), a knob, a bake button and a cooker surface
// holding `inside`; `fields` add to the oven component.
std::string Oven(const std::string& name, float x, const std::string& type, const std::string& fields,
                 const std::string& inside, bool open = true) {
    // The door sits on the oven's own node, which is why its reference is ".". Both oven types get
    // the same Knob, Bake and Fire areas and the same Flames sprite; only `fields` decides which
    // of them the component is wired to, Knob for ZovOven, Fire and Flames for ZovOvenPizza.
    return N(name, x, 0,
             R"({"type": "ZovObject"}, {"type": "ZovSurface", "m_unmoveCollideableData": )" +
                 Parts({"Parts/CookerSurfacePart"}) + R"(}, {"type": ")" + type +
                 R"(", "m_doorController": {"ref": ".", "component": "ZovDoor"}, "m_type": "Oven",
                  "m_otherTapAreaForCook": [)" + Ref("Bake", "ZovTapArea") + "], " + fields + R"(},
                 {"type": "ZovDoor", "m_isControlledViaOtherScript": true, "m_openSfx": "door_open",
                  "m_closeSfx": "door_close", "m_doorDatas": [{"m_doorObject": [{"ref": "Leaf"}], "m_isOpen": )" +
                 (open ? "true" : "false") + "}]}",
             N("Parts", 0, 0, "", SurfacePart("CookerSurfacePart", 0, -0.5f, inside) + "," + Sprite("Flames", "#FF000000")) +
                 "," + N("Leaf", 0, 0, ScaleTween("tw_open", 0.1f) + "," + ScaleTween("tw_close", 1)) + "," +
                 TapArea("Knob", 0.6f, 0.8f) + "," + TapArea("Bake", -0.6f, 0.8f) + "," + TapArea("Fire", 0, 0.8f));
}
// Only cheese and basil have a sprite in m_toppings; the tomato case in the topping test relies on
// that gap. The text can be placed on the counter or inside an oven, so a scene may hold two nodes
// named Pizza, and lookups need the full path.
std::string Pizza() {
    return Prop("Pizza", 0, 0.2f, R"("Food")",
                R"({"type": "ZovPizzaMaker", "m_pizzaDough": )" + Ref("Parts/Body", "SpriteRenderer") +
                    R"(, "m_cookedSprite": "Sprites/box", "m_toppings": [)" +
                    Ref("Parts/ToppingCheese", "SpriteRenderer") + "," + Ref("Parts/ToppingBasilLeaf", "SpriteRenderer") +
                    R"(]}, {"type": "ZovPlaceCollider", "m_unmoveCollideableData": )" + Parts({"Parts/PizzaColliderPart"}) +
                    "}",
                Sprite("ToppingCheese", "#FFFF0000") + "," + Sprite("ToppingBasilLeaf", "#00FF0000") + "," +
                    Place("PizzaColliderPart", 0, 0));
}
std::string Topping(const std::string& name, float x, const std::string& id) {
    return Prop(name, x, 0, R"("Topping")", R"({"type": "ZovFoodTopping", "m_toppingID": ")" + id + "\"}");
}

// Every Load builds the kitchen again and fetches both oven pointers anew, so a test can load
// twice and carry on with the second scene. Other component pointers have to be fetched after the
// Load they belong to.
class OvenTest : public CookingSceneTest {
protected:
    // `inside` goes onto the plain oven's cooker surface only. The pizza oven is given an empty
    // surface whatever the arguments, so any baking it does in these tests is baking without food.
    void Load(const std::string& inside, bool pizzaFireOn = false, bool pizzaDoorOpen = true) {
        LoadKitchen(Oven("Oven", -3, "ZovOven", R"("m_switchButton": )" + Ref("Knob", "ZovTapArea"), inside) + "," +
                    Oven("PizzaOven", 3, "ZovOvenPizza",
                         R"("m_fireSwitch": )" + Ref("Fire", "ZovTapArea") + R"(, "m_fireSprite": )" +
                             Ref("Parts/Flames", "SpriteRenderer") + R"(, "m_fireIsOn": )" +
                             (pizzaFireOn ? "true" : "false"),
                         "", pizzaDoorOpen) +
                    "," + N("Counter", 0, -2, "", Pizza() + "," + Topping("Cheese", 1, "cheese") + "," +
                                                     Topping("Cheese2", 1.5f, "cheese") + "," +
                                                     Topping("Olive", 2, "olive") + "," + Topping("Tomato", 2.5f, "tomato")));
        oven = Get<ZovOven>("Oven");
        pizzaOven = Get<ZovOvenPizza>("PizzaOven");
    }
    // Takes either oven, since the pizza oven is passed through the same base pointer. The area is
    // looked up under the oven's own node name, so "Knob" on the plain oven becomes "Oven/Knob".
    void TapOn(ZovOven* o, const std::string& area) {
        o->OnTap(Get<ZovTapArea>(o->node()->name() + "/" + area)->Collider2D());
        Step();
    }
    // Reads the door's logical flag, not the scale of its leaf, so the answer does not depend on
    // how far the door tween has run.
    bool DoorOpen(const std::string& ovenName) { return Get<ZovDoor>(ovenName)->m_doorDatas[0].m_isOpen; }
    float FlameAlpha() { return SpriteAt("PizzaOven/Parts/Flames")->color().a; }
    float Angle(const std::string& path) { return TransformExt::LocalRotation(Find("Content")->Find(path)); }

    ZovOven* oven = nullptr;
    ZovOvenPizza* pizzaOven = nullptr;
};

TEST_F(OvenTest, TheKnobBakesEvenAnEmptyOvenBehindItsClosedDoorAndOpensItAfterwards) {
    Load("");
    TapOn(oven, "Knob");
    EXPECT_TRUE(oven->IsBusy());
    EXPECT_TRUE(oven->CanCook());
    EXPECT_FALSE(DoorOpen("Oven"));
    // The door's busy state keeps it from being tapped while the oven bakes. It has to end with
    // the baking, or the door would stay locked, hence the matching check after the wait.
    EXPECT_TRUE(Get<ZovDoor>("Oven")->IsBusy());
    EXPECT_EQ(Sounding("oven_on", true), 1);
    // Gives the knob time to finish its quarter turn. The angle is checked again at the end,
    // because the knob must also turn back.
    Step(11);
    EXPECT_NEAR(Angle("Oven/Knob"), -90, 0.01f);

    TapOn(oven, "Knob");
    TapOn(oven, "Bake");
    EXPECT_EQ(Sounding("door_close", true), 1) << "taps during a baking are ignored";
    // The end of the baking is bracketed, not hit exactly: the oven is still busy after this wait
    // and free 0.4 s later. The steps already spent on the taps and the knob count towards the
    // total, so the margins must stay wider than a few frames.
    Seconds(2.9f);
    EXPECT_TRUE(oven->IsBusy());
    Seconds(0.4f);
    EXPECT_FALSE(oven->IsBusy());
    EXPECT_FALSE(oven->CanCook());
    EXPECT_TRUE(DoorOpen("Oven"));
    EXPECT_FALSE(Get<ZovDoor>("Oven")->IsBusy());
    EXPECT_EQ(Sounding("oven_done"), 1);
    EXPECT_EQ(Sounding("oven_on", true), 0) << "the baking sound is stopped";
    EXPECT_NEAR(Angle("Oven/Knob"), 0, 0.01f);
}

// Unlike the knob, which bakes an empty oven, this button is refused without contents, and the
// refusal must leave the door open. The second Load repeats the tap with a pizza as the only
// difference.
TEST_F(OvenTest, TheBakeButtonNeedsSomethingOnTheCookerSurfaceAndBakesIt) {
    Load("");
    TapOn(oven, "Bake");
    EXPECT_FALSE(oven->IsBusy());
    EXPECT_TRUE(DoorOpen("Oven"));
    Load(Pizza());
    TapOn(oven, "Bake");
    EXPECT_TRUE(oven->IsBusy());
    // The full path matters here: the counter holds a pizza of the same name, which is not in the
    // oven and not the one being baked.
    auto* pizza = Get<ZovPizzaMaker>("Oven/Parts/CookerSurfacePart/Pizza");
    EXPECT_TRUE(pizza->m_isCooked) << "baked behind the closed door at once";
    EXPECT_EQ(SpriteAt("Oven/Parts/CookerSurfacePart/Pizza/Parts/Body")->sprite(), pizza->m_cookedSprite);
}

// Three conditions are separated in turn: no fire, fire with the door open, and fire lit with the
// door shut. The first part runs on one scene, so the fire lit by the second tap is what lets the
// later Bake tap succeed.
TEST_F(OvenTest, ThePizzaOvenBakesOnlyOnItsFireWhichLightingBehindAClosedDoorStarts) {
    Load("");
    TapOn(pizzaOven, "Bake");
    EXPECT_FALSE(pizzaOven->IsBusy()) << "no fire, no baking";
    TapOn(pizzaOven, "Fire");
    EXPECT_TRUE(pizzaOven->m_fireIsOn);
    EXPECT_FALSE(pizzaOven->IsBusy()) << "an open door only lights the fire";
    EXPECT_EQ(Sounding("fire_on"), 1);
    // Slightly longer than the 0.5 s fade, so the flames must have reached full alpha.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(FlameAlpha(), 1);
    EXPECT_NEAR(Angle("PizzaOven/Fire"), -90, 0.01f);
    TapOn(pizzaOven, "Bake");
    EXPECT_TRUE(pizzaOven->IsBusy()) << "with the fire on the button bakes, food or not";
    Seconds(3.5f);
    EXPECT_FALSE(pizzaOven->IsBusy());
    EXPECT_TRUE(pizzaOven->m_fireIsOn) << "the fire outlasts the baking";
    EXPECT_TRUE(DoorOpen("PizzaOven"));

    // The fire starts off and the door starts closed, so the single tap on Fire is the only thing
    // that can have started this baking.
    Load("", false, false);
    TapOn(pizzaOven, "Fire");
    EXPECT_TRUE(pizzaOven->IsBusy()) << "lit behind the closed door, it bakes at once";
}

TEST_F(OvenTest, ALoadedFireShowsAtOnceSilentlyAndFadesOutWhenSwitchedOff) {
    Load("");
    // No time passes between the read and the checks, so the flames and the switch must jump to
    // their final state instead of fading or turning there. Saving afterwards has to give back the
    // same text.
    pizzaOven->ComponentJsonRead(R"({"m_isFireOn":1})", nullptr);
    EXPECT_FLOAT_EQ(FlameAlpha(), 1);
    EXPECT_NEAR(Angle("PizzaOven/Fire"), -90, 0.01f);
    EXPECT_EQ(Sounding("fire_on"), 0);
    EXPECT_EQ(pizzaOven->ComponentSave(nullptr, nullptr, false), R"({"m_isFireOn":1})");
    TapOn(pizzaOven, "Fire");
    // Half of a 0.5 s fade from 1 leaves about 0.5. The tolerance of 0.1 absorbs the extra step
    // inside TapOn. The next wait brings the total to 0.55 s, just past the end.
    Seconds(0.25f);
    EXPECT_NEAR(FlameAlpha(), 0.5f, 0.1f) << "half way through the 0.5 s fade";
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(FlameAlpha(), 0);
    EXPECT_FALSE(pizzaOven->IsFading());
    pizzaOven->ComponentJsonRead("", nullptr);
    EXPECT_NEAR(Angle("PizzaOven/Fire"), 0, 0.01f) << "nothing saved: the fire as it is";
}

TEST_F(OvenTest, ToppingsFillTheirSpriteOnceAndOthersStayWhereTheyAre) {
    Load("");
    auto* pizza = Get<ZovPizzaMaker>("Counter/Pizza");
    // Calls the pizza's drag handler directly, with no dragged-side trigger, and steps once so the
    // result has settled before it is checked. By default the touch lands on the part that accepts
    // toppings.
    auto drag = [&](const std::string& topping, const std::string& part = "PizzaColliderPart") {
        pizza->OnItemDragged(nullptr, Touch("Counter/" + topping, "Counter/Pizza/Parts/" + part));
        Step();
    };
    // The rejected drop must not use up the cheese: the very next drag repeats it on the right
    // part and succeeds.
    drag("Cheese", "Body");
    EXPECT_FALSE(pizza->m_toppingCheese) << "only the pizza's own place takes toppings";
    drag("Cheese");
    EXPECT_TRUE(pizza->m_toppingCheese);
    EXPECT_TRUE(Obj("Cheese")->Trashed);
    EXPECT_FLOAT_EQ(SpriteAt("Counter/Pizza/Parts/ToppingCheese")->color().a, 1);
    EXPECT_EQ(Sounding("stickable"), 1);
    drag("Cheese2");
    EXPECT_FALSE(Obj("Cheese2")->Trashed) << "the cheese is on already";
    // Olive is neither a listed sprite nor one of the pizza's flags, so nothing takes it. Tomato,
    // next, has a flag but no sprite here: the flag is set, yet the object is not trashed, because
    // trashing goes with filling a sprite.
    drag("Olive");
    EXPECT_FALSE(Obj("Olive")->Trashed);
    drag("Tomato");
    EXPECT_TRUE(pizza->m_toppingTomato) << "a topping word sets its flag without a sprite";
    EXPECT_FALSE(Obj("Tomato")->Trashed);

    // Cooking twice must leave the same state as cooking once. The saved text then carries what
    // the drags achieved: tomato and cheese 1, the rest 0.
    pizza->Cook(CookerType::Oven, oven);
    pizza->Cook(CookerType::Oven, oven);
    EXPECT_EQ(pizza->ComponentSave(nullptr, nullptr, false),
              R"({"m_isCooked":1,"m_toppingMushroom":0,"m_toppingPeperoni":0,"m_toppingTomato":1,"m_toppingBasil":0,"m_toppingCheese":1})");

    auto* fresh = Get<ZovPizzaMaker>("Counter/Pizza");
    // `fresh` is the same pizza, reached by the same path, and its cheese is already visible from
    // the earlier drag. Clearing the alpha first makes the check after the read prove that loading
    // fills the sprite. Basil needs no reset, as it was never added.
    SpriteAt("Counter/Pizza/Parts/ToppingCheese")->SetColor(platform::Color(1, 1, 0, 0));
    fresh->ComponentJsonRead(
        R"({"m_isCooked":0,"m_toppingMushroom":0,"m_toppingPeperoni":0,"m_toppingTomato":0,"m_toppingBasil":1,"m_toppingCheese":1})",
        nullptr);
    EXPECT_FLOAT_EQ(SpriteAt("Counter/Pizza/Parts/ToppingCheese")->color().a, 1);
    EXPECT_FLOAT_EQ(SpriteAt("Counter/Pizza/Parts/ToppingBasilLeaf")->color().a, 1);
    EXPECT_TRUE(fresh->m_toppingBasil);
}

}  // namespace
