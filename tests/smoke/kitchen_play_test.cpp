// The kingdom's kitchen played as a child plays it, through the real App loop with injected
// touches: a burner and the pan on it, the knife, the oven, the pizza and its oven, the toaster,
// plates and a sauce; then the kitchen is left and found again as it was left.
#include <gtest/gtest.h>

#include <string>

#include "framework/ext/scene/transform_ext.h"
#include "platform/core/node.h"
#include "play/engine/objects/zov_object.h"
#include "props/food/zov_cookware.h"
#include "props/food/zov_oven.h"
#include "props/food/zov_oven_pizza.h"
#include "props/food/zov_pizza_maker.h"
#include "props/food/zov_sauce_ketchup_receiver.h"
#include "props/food/zov_toaster.h"
#include "tests/smoke/location_play_rig.h"

using namespace platform;
using namespace location_play;

namespace {

constexpr const char* kKitchen = "ferla_kingdom_kitchen";

class KitchenPlayTest : public LocationPlayTest {
protected:
    template <class T>
    T* Comp(const std::string& name) {
        Node* n = Anywhere(name);
        return n ? n->GetComponent<T>() : nullptr;
    }
    // Objects of the kitchen whose name starts with `tag`, wherever they are.
    int CountNamed(const std::string& tag) {
        Node* group = Prop("");
        int n = 0;
        for (ZovObject* o : group->GetComponentsInChildren<ZovObject>(true))
            if (o->name().starts_with(tag) && !o->Trashed) ++n;
        return n;
    }
    // A finger lifts the prop straight up first, then carries it over to (x, y).
    void LiftAndDrop(Node* prop, float x, float y) {
        ASSERT_TRUE(prop);
        const Vector3 at = prop->position();
        const Vector2 from = Screen(at.x, at.y);
        const Vector2 up = Screen(at.x, y + 1);
        Input::Of(app).PointerDown(0, from);
        Run(2);
        for (int i = 1; i <= 10; ++i) {
            Input::Of(app).PointerMove(0, from + (up - from) * (i / 10.0f));
            Run(1);
        }
        for (int i = 1; i <= 20; ++i) {
            Input::Of(app).PointerMove(0, up + (Screen(x, y) - up) * (i / 20.0f));
            Run(1);
        }
        Input::Of(app).PointerUp(0, Screen(x, y));
        Run(1);
    }
    void Return() { ASSERT_TRUE(AwayAndBack(kKitchen)); }
    ZovGameController* PlayController() { return testing_support::PlayController(app); }
};

TEST_F(KitchenPlayTest, EverythingCooksAsAChildExpectsAndIsAsLeftAfterAReturn) {
    Open(kKitchen);
    ASSERT_TRUE(Anywhere("fkkPan"));

    TapWorld(-7.4f, -0.95f);  // the first burner's knob
    Run(30);
    EXPECT_TRUE(Comp<ZovCookware>("fkkPan")->CanCook());
    DragTo(Anywhere("fkkEgg"), -7.4f, 0.8f);  // dropped over the hot pan
    Run(120);
    EXPECT_EQ(CountNamed("fkkFriedEgg"), 1) << "the egg fried in the pan";
    EXPECT_EQ(CountNamed("fkkEgg"), 0);

    DragTo(Anywhere("fkkKnife"), -0.2f, -0.95f);  // onto the carrot
    Run(120);
    EXPECT_EQ(CountNamed("fkkCarrotSlice"), 3);

    TapWorld(1.95f, 1.25f);  // the oven's knob
    Run(10);
    EXPECT_TRUE(Comp<ZovOven>("Oven")->IsBusy());
    Run(240);
    EXPECT_FALSE(Comp<ZovOven>("Oven")->IsBusy()) << "baked, and the door opened again";

    Node* cheese = Anywhere("fkkCheese");
    DragTo(cheese, 3.0f, -1.3f);  // onto the pizza
    Run(30);
    EXPECT_TRUE(Comp<ZovPizzaMaker>("fkkPizza")->m_toppingCheese);
    TapWorld(5.35f, 1.25f);  // the pizza oven's fire
    Run(40);
    EXPECT_TRUE(Comp<ZovOvenPizza>("PizzaOven")->m_fireIsOn);
    DragTo(Anywhere("fkkPizza"), 4.6f, 0.3f);  // into the pizza oven
    Run(90);
    TapWorld(3.85f, 1.25f);  // its bake button
    Run(10);
    EXPECT_TRUE(Comp<ZovPizzaMaker>("fkkPizza")->m_isCooked);
    Run(240);

    TapWorld(-5.65f, 2.4f);  // the toaster's lever
    Run(10);
    EXPECT_TRUE(Comp<ZovToaster>("Toaster")->IsBusy());
    Run(60);
    EXPECT_FALSE(Comp<ZovToaster>("Toaster")->IsBusy()) << "the toast popped up";

    ScrollTo(0);  // the kitchen is wider than the view: back to its middle
    LiftAndDrop(Anywhere("fkkPlate3"), 6.2f, -0.2f);  // onto the other plate
    Run(90);
    EXPECT_EQ(Anywhere("fkkPlate3")->parent()->name(), "PlateDishPart");

    DragTo(Anywhere("fkkKetchup"), 2.2f, 1.0f);  // up over the hot dog
    Run(60);
    EXPECT_EQ(Comp<ZovSauceKetchupReceiver>("fkkHotdog")->m_selectedSauce, 0);

    Return();
    EXPECT_NEAR(TransformExt::LocalRotation(Anywhere("Knob1")), -90, 0.01f) << "the burner is still on";
    EXPECT_TRUE(Comp<ZovCookware>("fkkPan")->CanCook());
    EXPECT_EQ(CountNamed("fkkFriedEgg"), 1);
    EXPECT_EQ(CountNamed("fkkEgg"), 0) << "what was cooked stays cooked";
    EXPECT_EQ(CountNamed("fkkCarrotSlice"), 3);
    EXPECT_EQ(CountNamed("fkkCarrot"), 3) << "only the slices";
    EXPECT_TRUE(Comp<ZovPizzaMaker>("fkkPizza")->m_isCooked);
    EXPECT_TRUE(Comp<ZovPizzaMaker>("fkkPizza")->m_toppingCheese);
    EXPECT_TRUE(Comp<ZovOvenPizza>("PizzaOven")->m_fireIsOn);
    EXPECT_EQ(Anywhere("fkkPlate3")->parent()->name(), "PlateDishPart");
    EXPECT_NEAR(TransformExt::LocalRotation(Anywhere("fkkPlate1")->Find("Parts")), 90, 0.01f) << "upright in the rack";
    EXPECT_EQ(Comp<ZovSauceKetchupReceiver>("fkkHotdog")->m_selectedSauce, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
