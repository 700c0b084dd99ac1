/*
 * Checks the ways a serving of ice cream gets onto a cone: a machine that turns fruit into ice
 * cream, a scoop that carries servings from tubs, and a machine with a button per flavour.
 * Builders at the top write the JSON for cones, fruits, servings and the fruit machine, and
 * LoadIce adds the serving template and starts the game. The tests then feed taps and collision
 * data straight to the components and run frames until the result has settled. Cones limit
 * themselves to one serving in all three cases, and the pose of the serving shows which code laid
 * it there.
 */
#include "props/food/zov_ice_cream_machine.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/physics/collider_2d.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/physics/gravity/zov_gravityable.h"
#include "play/physics/collision/zov_collision_controller.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/food/zov_fruit.h"
#include "props/food/zov_ice_cream_cone.h"
#include "props/food/zov_ice_cream_machine_type2.h"
#include "props/food/zov_ice_cream_scoop.h"
#include "props/food/zov_stackable_ice_cream_cone.h"
#include "tests/props/food/liquids_scene.h"

using physics_scene::Mover;
using physics_scene::Place;
using physics_scene::PlacePart;

namespace {

// A cone whose ice place holds one serving; `stackable` makes it take nothing once anything
// lies on it.
std::string Cone(const std::string& name, float x, float y, bool stackable = false, const std::string& inside = "") {
    // The limit of one child sits on the place collider, not on the cone component, and both refer
    // to the same IcePlace node. Whatever is passed as `inside` starts out in that place.
    return Mover(name, x, y, R"("Cone")", "",
                 std::string(R"({"type": ")") + (stackable ? "ZovStackableIceCreamCone" : "ZovIceCreamCone") +
                     R"(", "m_iceCreamPlace": {"ref": "IcePlace", "component": "ZovPlaceColliderPart"}},
                     {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "IcePlace"}, "m_maxZovObjectChild": 1}]},
                     {"type": "ZovGravityable"}, {"type": "ZovDraggable"})",
                 PlacePart("IcePlace", 0, 0.5f, "[0.5, 0.5]", "", inside), "[0.5, 0.5]");
}

// The id, not the object's name, is what the machine compares with m_fruitIds: the fruit called
// Berry has the id "strawberry".
std::string Fruit(const std::string& name, float x, const std::string& id) {
    return Mover(name, x, 3, R"("Fruit")", "", R"({"type": "ZovFruit", "m_fruitID": ")" + id + R"("})", "", "[0.4, 0.4]");
}

// A serving that sticks into an ice place by "ev_stick_IcePlace_submit" at (0, 0.2), scale 0.9.
std::string Serving(const std::string& name, float x, float y) {
    // The rule matches any collider whose id starts with "IcePlace" and sends "ev_stick_IcePlace";
    // the stick entry below is keyed by the same id with "_submit" added. If the two drift apart,
    // the serving loses its pose.
    const std::string rule = R"({"m_colliderId": ")" + name +
                             R"(Col", "m_otherColliderId": "IcePlace", "m_comparisonOther": "StartsWith", "m_senderEv": {"m_eventId": "ev_stick_IcePlace"}})";
    std::string s = Mover(name, x, y, R"("IceCream")", rule,
                          R"({"type": "ZovDraggable"})", "", "[0.4, 0.4]");
    // Swaps the plain stickable that Mover writes for one with a stick rule. The 24 is the exact
    // length of the text searched for. If Mover's spelling changes, find gives npos and replace
    // throws std::out_of_range.
    s.replace(s.find(R"({"type": "ZovStickable"})"), 24,
              R"({"type": "ZovStickable", "m_stickEvs": [{"m_eventId": "ev_stick_IcePlace_submit", "m_offset": [0, 0.2], "m_scaleTo": [0.9, 0.9]}]})");
    return s;
}

// The lamp is scaled to 1, so only the length of the tween matters here; equal minimum and maximum
// make it exact.
std::string Tween(const std::string& id, float seconds) {
    return R"({"type": "TweenScale", "m_tweenData": {"m_id": ")" + id +
           R"(", "m_otherTarget": {"ref": "Lamp"}}, "m_type": "Transform", "m_scaleData": [{"m_scale": [1, 1], "m_tween": {"m_tweenType": "To", "m_easeType": "Linear", "m_timeData": {"m_duration": {"m_min": )" +
           std::to_string(seconds) + ", \"m_max\": " + std::to_string(seconds) + "}}}}]}";
}

// The fruit machine: two cones in stock, a counter for one, the fruit slot; strawberries make
// an ice cream, kiwis name a template that is missing.
std::string FruitMachine() {
    // The three tweens last 0.1 + 0.3 + 0.3 = 0.7 s end to end, which is why the tests run 0.8 s
    // before they expect the machine to be idle. The pool node is inactive, so a cone stays hidden
    // until it is moved to the counter.
    return R"({"name": "IceMachine", "components": [{"type": "ZovObject"},
        {"type": "ZovSurface", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Counter"}, "m_maxZovObjectChild": 1}]},
        {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "IceFruitPlace"}}]},
        {"type": "ZovIceCreamMachine", "m_coneButton": {"ref": "ConeButton", "component": "ZovTapArea"},
         "m_iceCreamButton": {"ref": "IceButton", "component": "ZovTapArea"}, "m_conePool": {"ref": "Pool"},
         "m_coneSpawnSurface": {"ref": "Counter", "component": "ZovSurfacePart"},
         "m_iceCreamSettings": [{"m_iceCreamTemplatePath": "Ice/Strawberry", "m_fruitIds": ["cherry", "strawberry"]},
                                {"m_iceCreamTemplatePath": "Ice/Missing", "m_fruitIds": ["kiwi"]}]}, )" +
           Tween("tw_reset", 0.1f) + "," + Tween("tw_on", 0.3f) + "," + Tween("tw_off", 0.3f) + R"(],
      "children": [{"name": "Parts"}, {"name": "Lamp"},
        {"name": "Counter", "pos": [0, -1, 0], "layer": "Surface", "components": [{"type": "BoxCollider2D", "size": [2, 0.2], "isTrigger": true}, {"type": "ZovSurfacePart"}]},
        )" + PlacePart("IceFruitPlace", 2, 0) + R"(,
        {"name": "ConeButton", "pos": [-1, 1, 0], "components": [{"type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": true}, {"type": "ZovTapArea"}]},
        {"name": "IceButton", "pos": [1, 1, 0], "components": [{"type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": true}, {"type": "ZovTapArea"}]},
        {"name": "Pool", "pos": [0, 3, 0], "active": false, "children": [)" +
           Cone("Cone1", 0, 0) + "," + Cone("Cone2", 0.5f, 0) + "]}]}";
}

// Loads the fruit machine for every test, with further objects added as the test needs them, and
// offers shortcuts for taps and for collision data made by hand.
class IceCreamTest : public liquids_scene::LiquidsTest {
protected:
    // The scene's object types all inherit from Holdable, directly in each case, so the collision
    // rules for Holdable reach fruits, cones and servings.
    static constexpr const char* kIceTable = R"({"m_commonObjectColsData": [
        {"m_type": "Holdable"}, {"m_type": "Fruit", "m_inheritedFrom": "Holdable"}, {"m_type": "Cone", "m_inheritedFrom": "Holdable"},
        {"m_type": "IceCream", "m_inheritedFrom": "Holdable"}]})";

    // The template has to be written before the game loads and asks for it. Ice/Missing is left
    // unwritten on purpose for the test of a failed creation. The result is false when loading
    // fails, so callers assert on it before they look anything up.
    bool LoadIce(const std::string& more = "") {
        res.Write("Templates/Objects/Ice/Strawberry.json", Serving("StrawberryIce", 0, 0));
        m_game = LoadWithCreation(FruitMachine() + more, kIceTable);
        return m_game != nullptr;
    }
    ZovIceCreamMachine* Machine() const { return Obj("IceMachine")->node()->GetComponent<ZovIceCreamMachine>(); }
    void Tap(const std::string& button) {
        // The machine recognises a button by its collider, so the name is resolved to the collider
        // below the machine's node.
        Machine()->OnTap(Obj("IceMachine")->node()->Find(button)->GetComponent<platform::Collider2D>());
    }
    // Builds the data that a real touch would deliver: the mover's own part first, the place
    // second, and the checker of the running collision controller. The two need not overlap in the
    // scene.
    ColliderTriggerData DataOf(const std::string& mover, ZovUnmoveColliderPart* place) const {
        ColliderTriggerData data;
        data.collidedPart1 = Obj(mover)->node()->GetComponent<ZovMoveCollider>()->m_moveCollideableData.m_moveColliderPart;
        data.collidedPart2 = place;
        data.checker = Collision()->CommonObjectColDataChecker();
        return data;
    }
    ZovUnmoveColliderPart* Part(const std::string& obj, const std::string& path) const {
        return Obj(obj)->node()->Find(path)->GetComponent<ZovUnmoveColliderPart>();
    }
    // Only tells the machine that a fruit lies in its slot; the fruit itself is not moved there.
    void PutFruit(const std::string& fruit) { Machine()->OnSubmitItem(nullptr, DataOf(fruit, Part("IceMachine", "IceFruitPlace"))); }
    // Counts direct children, so anything lying on a serving would not be included.
    size_t OnIcePlace(const std::string& cone) const { return Obj(cone)->node()->Find("IcePlace")->children().size(); }
};

// The cone button hands out one cone onto a free counter; the ice-cream button then turns a
// listed fruit into its ice cream on that cone, 0.4 above the ice place at scale 1.2.
TEST_F(IceCreamTest, TheFruitMachineHandsOutAConeAndFillsItFromTheFruit) {
    ASSERT_TRUE(LoadIce("," + Fruit("Berry", 3, "strawberry") + "," + Fruit("Pear", 4, "pear")));
    ASSERT_EQ(Machine()->ConesLeft(), 2u);
    // The refusals come one at a time, each with one more condition met: first no cone, then a
    // cone without fruit, then a fruit that no entry lists.
    Tap("IceButton");
    EXPECT_FALSE(Machine()->IsBusy()) << "no cone";
    Tap("ConeButton");
    ASSERT_NE(Machine()->CurrentCone(), nullptr);
    EXPECT_TRUE(Obj("Cone1")->node()->activeInHierarchy());
    EXPECT_EQ(Obj("Cone1")->node()->parent(), Obj("IceMachine")->node()->Find("Counter"));
    // The counter takes one child, so the second cone stays in the pool and the stock remains at
    // 1.
    Tap("ConeButton");
    EXPECT_EQ(Machine()->ConesLeft(), 1u) << "the counter is full";
    Tap("IceButton");
    EXPECT_FALSE(Machine()->IsBusy()) << "no fruit";
    PutFruit("Pear");
    Tap("IceButton");
    EXPECT_FALSE(Machine()->IsBusy()) << "no entry lists a pear";
    // The pear has to leave the slot before the berry is put in, just as a player would swap them.
    Machine()->OnRemoveItem(nullptr, DataOf("Pear", Part("IceMachine", "IceFruitPlace")));
    EXPECT_EQ(Machine()->CurrentFruit(), nullptr);
    PutFruit("Berry");
    Tap("IceButton");
    EXPECT_TRUE(Machine()->IsBusy());
    // A tap on the other button while the machine is busy; the checks that follow still find Cone1
    // filled and a filled cone as the current one.
    Tap("ConeButton");
    Step(2);
    // The fruit is used up early, within two frames of the tap and long before the machine is idle
    // again.
    EXPECT_TRUE(InTrash("Berry"));
    ASSERT_EQ(OnIcePlace("Cone1"), 1u);
    platform::Node* ice = Obj("Cone1")->node()->Find("IcePlace")->GetChild(0);
    // The serving's own stick rule says 0.2 and 0.9, so 0.4 and 1.2 show that this machine sets
    // the pose itself.
    EXPECT_NEAR(ice->localPosition().y, 0.4f, 1e-4);
    EXPECT_NEAR(ice->localScale().x, 1.2f, 1e-4);
    EXPECT_TRUE(Machine()->CurrentCone()->IceCreamExisted());
    // Outlasts the 0.7 s of tweens, after which the machine is idle and has forgotten the fruit.
    Run(0.8f);
    EXPECT_FALSE(Machine()->IsBusy());
    EXPECT_EQ(Machine()->CurrentFruit(), nullptr);
    PutFruit("Pear");
    Tap("IceButton");
    EXPECT_FALSE(Machine()->IsBusy()) << "the cone is filled";
}

// A cone the machine accepted for a drop that came down elsewhere is not filled, and a missing
// ice-cream template is logged once by the creator and leaves the cone empty.
TEST_F(IceCreamTest, OnlyAConeOnTheCounterIsFilledAndAMissingTemplateGivesNothing) {
    ASSERT_TRUE(LoadIce("," + Fruit("Berry", 3, "strawberry") + "," + Fruit("Kiwi", 4, "kiwi") + "," + Cone("Stray", -4, 0)));
    // Accepting a falling cone is only permission to land. It must not make the cone current, as
    // the null CurrentCone() below confirms.
    EXPECT_TRUE(Machine()->IsValidFallingObj(Obj("Stray")));
    EXPECT_FALSE(Machine()->IsValidFallingObj(Obj("Berry")));
    PutFruit("Berry");
    Tap("IceButton");
    EXPECT_FALSE(Machine()->IsBusy());
    EXPECT_EQ(Machine()->CurrentCone(), nullptr);
    // A refused tap must not cost the player the fruit.
    EXPECT_FALSE(InTrash("Berry"));

    Tap("ConeButton");
    // The berry was never taken out, so the kiwi replaces it as the current fruit; otherwise the
    // strawberry template would be used and the cone filled.
    PutFruit("Kiwi");
    // Loading may already have logged something, so the test compares with a count taken just
    // before the tap. Errors and warnings are added together, which leaves the level open but
    // still catches a message logged twice.
    const int errors = log.Count(platform::LogLevel::Error) + log.Count(platform::LogLevel::Warning);
    Tap("IceButton");
    Step(2);
    EXPECT_EQ(log.Count(platform::LogLevel::Error) + log.Count(platform::LogLevel::Warning), errors + 1);
    EXPECT_EQ(OnIcePlace("Cone1"), 0u);
    // A failed creation must not leave the machine stuck: the cycle runs to its end and frees it.
    Run(0.8f);
    EXPECT_FALSE(Machine()->IsBusy());
}

// The scoop picks one serving from a tub at a time and lays it on a cone by its stick rule,
// draggable again; a stackable serving with one on it takes no more.
TEST_F(IceCreamTest, TheScoopCarriesOneServingAtATimeOntoACone) {
    // Each scoop area is paired with the tub that supplies it. Tub1 holds two servings, so the
    // test can tell that the first child is the one taken.
    const std::string tray = Place("Tray", 0, 0, {"ScoopArea1", "ScoopArea2"},
                                   {PlacePart("ScoopArea1", -1, 0), PlacePart("ScoopArea2", 1, 0),
                                    R"({"name": "Tub1", "children": [)" + Serving("Vanilla1", -1, 0) + "," +
                                        Serving("Vanilla2", -1, 0) + R"(]}, {"name": "Tub2", "children": [)" +
                                        Serving("Choco", 1, 0) + "]}"},
                                   R"({"type": "ZovIceCreamTray", "m_items": [{"m_scoopArea": {"ref": "ScoopArea1"}, "m_pool": {"ref": "Tub1"}},
                                       {"m_scoopArea": {"ref": "ScoopArea2"}, "m_pool": {"ref": "Tub2"}}]})");
    const std::string scoop = Mover("Scoop", 0, -3, R"("Holdable")", "",
                                    R"({"type": "ZovIceCreamScoop", "m_scoopPoint": {"ref": "Tip", "component": "ZovPlaceColliderPart"}},
                                       {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Tip"}, "m_maxZovObjectChild": 1}]})",
                                    PlacePart("Tip", 0, 0.5f, "[0.2, 0.2]"));
    // The cone is built as stackable, the kind that the last checks of this test are about.
    ASSERT_TRUE(LoadIce("," + tray + "," + scoop + "," + Cone("Cone", 4, 0, true)));
    auto* scooper = Obj("Scoop")->node()->GetComponent<ZovIceCreamScoop>();
    scooper->OnDragged(nullptr, DataOf("Scoop", Part("Tray", "ScoopArea1")));
    ASSERT_EQ(scooper->CurrentScooped(), Obj("Vanilla1"));
    // While it sits on the scoop the serving cannot be dragged by itself, or it could be pulled
    // off the tip.
    EXPECT_FALSE(Obj("Vanilla1")->node()->GetComponent<ZovDraggable>()->IsActive());
    Step(30);
    // The second area has a serving of its own, so only the occupied scoop can be the reason that
    // Choco stays in its tub.
    scooper->OnDragged(nullptr, DataOf("Scoop", Part("Tray", "ScoopArea2")));
    EXPECT_EQ(scooper->CurrentScooped(), Obj("Vanilla1")) << "one at a time";
    EXPECT_EQ(Obj("Choco")->node()->parent()->name(), "Tub2");

    // The same callback both fills and empties the scoop; the place in the data decides which. The
    // scoop lets go and dragging is restored at once, while the new parent is checked only after
    // some frames.
    scooper->OnDragged(nullptr, DataOf("Scoop", Part("Cone", "IcePlace")));
    EXPECT_EQ(scooper->CurrentScooped(), nullptr);
    EXPECT_TRUE(Obj("Vanilla1")->node()->GetComponent<ZovDraggable>()->IsActive());
    Step(30);
    // The parent is the cone object itself, although the serving lies in its IcePlace node.
    EXPECT_EQ(Obj("Vanilla1")->Parenting().Parent(), Obj("Cone"));
    auto* cone = Obj("Cone")->node()->GetComponent<ZovStackableIceCreamCone>();
    EXPECT_TRUE(cone->IceCreamExisted());
    // Dropping and sticking are separate questions, and a loaded cone has to refuse both.
    EXPECT_FALSE(cone->IsValidFallingObj(Obj("Choco")));
    EXPECT_FALSE(cone->IsValidStickingObj(Obj("Choco")));
}

// Each flavour button lays its serving on the cone standing on the machine, posed as the
// serving's stick rule for the ice place says; a filled cone takes no second one.
TEST_F(IceCreamTest, TheFlavourMachineLaysAServingByItsStickRule) {
    // The cup already stands on the machine when the scene loads, so it is the current cone
    // without any landing call. The button has a child, Face, with a collider of its own.
    const std::string machine = R"({"name": "Flavours", "pos": [-4, 0, 0], "components": [{"type": "ZovObject"},
        {"type": "ZovSurface", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Stand"}}]},
        {"type": "ZovIceCreamMachineType2", "m_properties": [{"m_button": {"ref": "Vanilla"}, "m_templatePath": "Ice/Strawberry"}]}],
      "children": [{"name": "Parts"},
        {"name": "Stand", "pos": [0, -1, 0], "layer": "Surface", "components": [{"type": "BoxCollider2D", "size": [2, 0.2], "isTrigger": true}, {"type": "ZovSurfacePart"}],
         "children": [)" + Cone("Cup", 0, 0.3f) + R"(]},
        {"name": "Vanilla", "pos": [1, 1, 0], "components": [{"type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": true}, {"type": "ZovTapArea"}],
         "children": [{"name": "Face", "components": [{"type": "BoxCollider2D", "size": [0.2, 0.2], "isTrigger": true}]}]}]})";
    ASSERT_TRUE(LoadIce("," + machine));
    auto* flavours = Obj("Flavours")->node()->GetComponent<ZovIceCreamMachineType2>();
    ASSERT_NE(flavours->CurrentCone(), nullptr);
    EXPECT_FALSE(flavours->IsValidFallingObj(Obj("IceMachine")));
    // Sends the collider of the child instead of the button's, so the machine has to find the
    // button from a node beneath it.
    auto tap = [&] { flavours->OnTap(Obj("Flavours")->node()->Find("Vanilla/Face")->GetComponent<platform::Collider2D>()); };
    tap();
    Step(2);
    ASSERT_EQ(OnIcePlace("Cup"), 1u);
    platform::Node* serving = Obj("Cup")->node()->Find("IcePlace")->GetChild(0);
    // This is the same template that the fruit machine uses, but here the pose is the 0.2 offset
    // and 0.9 scale of the serving's stick entry.
    EXPECT_NEAR(serving->localPosition().y, 0.2f, 1e-4);
    EXPECT_NEAR(serving->localScale().x, 0.9f, 1e-4);
    EXPECT_TRUE(flavours->CurrentCone()->IceCreamExisted());
    // The cone is filled now, so a second tap must leave the count at one.
    tap();
    Step(2);
    EXPECT_EQ(OnIcePlace("Cup"), 1u);
    // The callback alone clears the current cone; the cup's node has not been moved.
    flavours->OnObjectRemoved(Obj("Cup")->node()->GetComponent<ZovGravityable>());
    EXPECT_EQ(flavours->CurrentCone(), nullptr);
}

}  // namespace
