/*
 * Checks how move colliders get their rules from the type table, which touches their parts report,
 * and how collision events spread. Each test loads a small scene through the fixture, then either
 * reads the components' data directly or steps the app and counts Journal lines. Rule order
 * matters throughout: tests pick rules by index, relying on inherited rows coming before a type's
 * own. The boxes are placed by hand so that it is plain which of them overlap at each step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/data/component_registry.h"
#include "play/physics/colliders/drag_collision_with_other_data.h"
#include "play/physics/colliders/zov_place_collider.h"
#include "play/physics/colliders/zov_surface.h"
#include "play/physics/colliders/zov_unmove_collider_disabler.h"
#include "play/physics/on_collide_data.h"
#include "tests/play/physics/collider_scene.h"

namespace collider_scene {
// Registration lets the scene JSON create these components by type name. It stands in their own
// namespace because the macro is given the bare class name.
QLLBY_REGISTER_COMPONENT(StickRules);
QLLBY_REGISTER_COMPONENT(EventLog);
}  // namespace collider_scene

namespace {

using namespace collider_scene;
using platform::Node;

// Holdable <- Drink; Toy sticks by transforms.
const char* kTable = R"(
    {"m_type": "Holdable", "m_collideWith": [
        {"m_colliderID": "TableSurfaceCol", "m_comparisonType": "EndsWith"},
        {"m_colliderID": "GarbageColliderPart", "m_isTrigger": true}]},
    {"m_type": "Drink", "m_inheritedFrom": "Holdable", "m_collideWith": [
        {"m_colliderID": "Coaster", "m_comparisonType": "StartsWith", "m_stickMode": "ObjectCenterToParent",
         "m_stickOffset": [0, 0.25], "m_stickRotation": 15, "m_lockPosAndRotationWhenSticking": true,
         "m_needSubPartCol": "Foot", "m_usingBottomDistance": 0.5},
        {"m_colliderID": "TrayColliderPart", "m_handleOwnStick": true}]},
    {"m_type": "Toy", "m_collideWith": [
        {"m_colliderID": "ShelfColliderPart", "m_stickMode": "TransformToTransform",
         "m_moveTransform": "Handle", "m_placeTransform": "Hook"}]},
    {"m_type": "Food", "m_collideWith": [{"m_colliderID": "Plate", "m_comparisonType": "StartsWith"}]})";

// Keeps order and duplicates, so a comparison also catches a rule that was added twice or in the
// wrong place.
std::vector<std::string> OtherIds(const ZovMoveCollider* c) {
    std::vector<std::string> out;
    for (const CollisionData& r : c->m_collisionTriggers) out.push_back(r.m_otherColliderId);
    return out;
}

// Only whole lines count, so the exit type or scope at the end of a line must be part of `entry`.
int Count(const std::string& entry) {
    return static_cast<int>(std::count(Journal().begin(), Journal().end(), entry));
}

using ColliderRulesTest = ColliderSceneTest;

// Each object differs in one respect: its types, an authored rule, or whether it has a StickRules
// component. They stand one unit apart in a row, and only the data filled in during loading is
// examined.
TEST_F(ColliderRulesTest, KindsBringTheirTableRulesOnce) {
    const std::string stick = R"({"type": "StickRules"})";
    LoadPlay(kTable, Movable("Cup", -2, 0, R"(["Drink"])", "[]", stick) + "," +
                         Movable("Mug", -1, 0, R"(["Drink"])",
                                 R"([{"m_otherColliderId": "Coaster", "m_comparisonOther": "Contain",
                                      "m_senderEv": {"m_eventId": "ev_mug_coaster"}}])",
                                 stick) +
                         "," + Movable("Both", 0, 0, R"(["Drink", "Holdable"])", "[]", stick) + "," +
                         Movable("Plain", 1, 0, R"(["NonCommon"])", "[]", stick) + "," +
                         Movable("Seed", 2, 0, R"(["Seed"])", "[]", stick) + "," +
                         Movable("Robot", 3, 0, R"(["Toy"])", "[]", stick) + "," +
                         Movable("Bare", 4, 0, R"(["Drink"])"));
    struct Case {
        const char* object;
        std::vector<std::string> rules;
        std::vector<std::string> stickEvs;
    };
    // "Both" names Drink and also Holdable, which Drink already inherits, and still ends up with
    // the same four rules as "Cup". NonCommon and Seed have no row in kTable, so those objects get
    // nothing.
    const Case cases[] = {
        // Inherited rules first; only the place rule that is not a trigger, not a surface and
        // not handled by the object itself gets a stick record.
        {"Cup",
         {"TableSurfaceCol", "GarbageColliderPart", "Coaster", "TrayColliderPart"},
         {"ev_col_CupCol_Coaster_submit"}},
        // The authored rule for the same place wins although its comparison differs.
        {"Mug", {"Coaster", "TableSurfaceCol", "GarbageColliderPart", "TrayColliderPart"}, {}},
        {"Both", {"TableSurfaceCol", "GarbageColliderPart", "Coaster", "TrayColliderPart"},
         {"ev_col_BothCol_Coaster_submit"}},
        {"Plain", {}, {}},
        {"Seed", {}, {}},
        {"Robot", {"ShelfColliderPart"}, {"ev_col_RobotCol_ShelfColliderPart_submit"}},
        // No stickable component: the rules still come, no stick record anywhere.
        {"Bare", {"TableSurfaceCol", "GarbageColliderPart", "Coaster", "TrayColliderPart"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        auto* collider = Get<ZovMoveCollider>(std::string(c.object));
        // Stops the test here, as the collider is dereferenced on the next line.
        ASSERT_TRUE(collider);
        EXPECT_EQ(OtherIds(collider), c.rules);
        std::vector<std::string> evs;
        // "Bare" has no StickRules, so Get returns null and the empty list is compared with an
        // empty expectation.
        if (auto* rules = Get<StickRules>(std::string(c.object)))
            for (const StickableEv& e : rules->evs) evs.push_back(e.m_eventId);
        EXPECT_EQ(evs, c.stickEvs);
    }

    // An added rule fits the collider's own part and carries the type rule's settings.
    const CollisionData& coaster = Get<ZovMoveCollider>("Cup")->m_collisionTriggers[2];
    // The rule is at index 2, after the two inherited from Holdable. The first argument is the
    // mover's own part and must be CupCol; the second is compared by StartsWith, so "CoasterLeft"
    // fits and "LeftCoaster" does not.
    EXPECT_TRUE(coaster.Matches("CupCol", "CoasterLeft"));
    EXPECT_FALSE(coaster.Matches("CupCol", "LeftCoaster"));
    EXPECT_FALSE(coaster.Matches("MugCol", "CoasterLeft"));
    // The id is built from the mover's part and the rule's collider id. A stage is appended when
    // it is sent, which is how the stick record's "_submit" id above matches this rule.
    EXPECT_EQ(coaster.m_senderEv.m_eventId, "ev_col_CupCol_Coaster");
    EXPECT_EQ(coaster.m_needSubPartCol, "Foot");
    EXPECT_FLOAT_EQ(coaster.m_usingBottomDistance, 0.5f);
    EXPECT_TRUE(Get<ZovMoveCollider>("Cup")->m_collisionTriggers[1].m_isTrigger);
    EXPECT_EQ(Get<ZovMoveCollider>("Cup")->m_collisionTriggers[0].m_comparisonOther, ComparisonType::EndsWith);

    const StickRules* cup = Get<StickRules>("Cup");
    // "Cup" has exactly one stick record, as the loop above has checked, so index 0 is the Coaster
    // one.
    const StickableEv& ev = cup->evs.at(0);
    EXPECT_EQ(ev.m_type, EventScope::Internal);
    EXPECT_EQ(ev.m_onStickedEv.m_eventId, "ev_sticked_CupCol_Coaster");
    EXPECT_EQ(ev.m_stickMode, StickMode::ObjectCenterToParent);
    EXPECT_FLOAT_EQ(ev.m_offset.y, 0.25f);
    EXPECT_FLOAT_EQ(ev.m_rotation, 15);
    EXPECT_TRUE(ev.m_lockPosAndRotationWhenSticking);
    // The sound comes with the stick setup: "Plain" has the same component but no rules, and its
    // sound stays empty.
    EXPECT_EQ(cup->sound, "stickable");
    EXPECT_EQ(Get<StickRules>("Plain")->sound, "");

    const StickableEv& robot = Get<StickRules>("Robot")->evs.at(0);
    // The move transform is already resolved to the Handle node inside the mover, while the place
    // transform is kept as a name.
    EXPECT_EQ(robot.m_moveTransform.Get(), Find("Robot/Parts/Handle"));
    EXPECT_EQ(robot.m_placeTransform, "Hook");
}

// A move part reports its object's touches only while that object is dragged, never with the
// object's own parts; a sub-part reports only the start and the end.
TEST_F(ColliderRulesTest, OnlyTheDraggedObjectsMovePartTouches) {
    // Cup, Mug and the 2 by 2 Coaster are all centred on the origin, so every pair overlaps from
    // the start and only the choice of dragged object decides what is reported.
    ZovGameController* game = LoadPlay(kTable, Movable("Cup", 0, 0, R"(["Drink"])", "[]", "", "Foot") + "," +
                                                   Movable("Mug", 0, 0, R"(["Drink"])") + "," + R"(
        {"name": "Table", "pos": [0, 0, 0], "components": [{"type": "ZovObject"}], "children": [
            {"name": "Coaster", "components": [{"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true}]}]})");
    RecordingCollisions* collisions = Collisions(game);
    ASSERT_TRUE(collisions);
    Journal().clear();
    Step(2);
    EXPECT_EQ(Count("enter CupCol Coaster"), 0) << "nothing is dragged";
    EXPECT_EQ(Count("enter MugCol Coaster"), 0);

    // The overlaps already exist at this point, so the reports below show that a drag begun in the
    // middle of an overlap is noticed.
    collisions->dragged = Get<ZovObject>("Cup");
    Journal().clear();
    Step(3);
    // An enter line is written on each step while the overlap lasts, so three steps give three
    // lines.
    EXPECT_EQ(Count("enter CupCol Coaster"), 3) << "every step of the overlap";
    EXPECT_EQ(Count("enter CupCol MugCol"), 3);
    EXPECT_EQ(Count("enter MugCol Coaster"), 0) << "not the dragged object";
    EXPECT_EQ(Count("enter MugCol CupCol"), 0);
    EXPECT_EQ(Count("enter CupCol Foot"), 0) << "its own sub-part";

    // Sub-parts began overlapping before the drag; they report nothing while it lasts.
    EXPECT_EQ(Count("subEnter Foot Coaster"), 0);
    // At x = 5 the cup's box spans 4.5 to 5.5, clear of the Coaster, which ends at 1, and of the
    // Mug, which ends at 0.5. One step is therefore enough to end every overlap.
    Find("Cup")->SetLocalPosition({5, 0, 0});
    Step();
    EXPECT_EQ(Count("exit CupCol Coaster 1"), 1);
    EXPECT_EQ(Count("exit CupCol MugCol 1"), 1);
    // The sub-part's end is reported although its start was not, because the cup is dragged by
    // now.
    EXPECT_EQ(Count("subExit Foot Coaster"), 1);
    Find("Cup")->SetLocalPosition({0, 0, 0});
    Journal().clear();
    Step(3);
    // Coming back starts a new overlap during the drag. Over the same three steps the sub-part
    // reports once and the move part three times.
    EXPECT_EQ(Count("subEnter Foot Coaster"), 1);
    EXPECT_EQ(Count("enter CupCol Coaster"), 3);
}

// The switches are called on the move part alone, and the boxes of the part and both sub-parts are
// then checked. Movable makes all three boxes triggers, so a false value shows that the call
// reached them.
TEST_F(ColliderRulesTest, PartSwitchesReachEverySubPart) {
    LoadPlay(kTable, Movable("Pen", 0, 0, R"(["Holdable"])", "[]", "", "Tip,Cap"));
    auto* part = Get<ZovMoveColliderPart>("Pen/Parts/PenCol");
    ASSERT_TRUE(part);
    ASSERT_EQ(part->m_moveColliderSubPart.size(), 2u);
    // Each sub-part also knows the move part that lists it.
    EXPECT_EQ(part->m_moveColliderSubPart[1]->ColliderPart(), part);
    part->SetTrigger(false);
    part->SetEnable(false);
    for (platform::BoxCollider2D* box : {part->BoxCollider(), part->m_moveColliderSubPart[0]->BoxCollider(),
                                         part->m_moveColliderSubPart[1]->BoxCollider()}) {
        EXPECT_FALSE(box->isTrigger());
        EXPECT_FALSE(box->enabled());
    }
    // Movable's JSON sets no ID; it is filled in from the part's node name.
    EXPECT_EQ(part->GetMoveCollideableData()->ID, "PenCol");
}

// The place's object hears a collision event twice: as any object of the scene, then directly.
TEST_F(ColliderRulesTest, CollisionEventsReachThePlaceTwice) {
    // Cup, Table and Lamp stand apart, and the event is sent by hand, so no touch is needed. Lamp
    // takes no part in the collision and shows what an uninvolved object hears.
    LoadPlay(kTable, Movable("Cup", -2, 0, R"(["Drink"])", "[]", R"({"type": "EventLog"})") + "," + R"(
        {"name": "Table", "pos": [2, 0, 0], "components": [{"type": "ZovObject"}, {"type": "EventLog"},
            {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [
                {"m_unmoveColliderPart": {"ref": "Parts/CoasterTop", "component": "ZovPlaceColliderPart"}}]}],
         "children": [{"name": "Parts", "children": [{"name": "CoasterTop", "components": [
            {"type": "BoxCollider2D", "isTrigger": true}, {"type": "ZovPlaceColliderPart"}]}]}]},
        {"name": "Lamp", "pos": [4, 0, 0], "components": [{"type": "ZovObject"}, {"type": "EventLog"}]})");
    auto* cup = Get<ZovMoveCollider>("Cup");
    auto* table = Get<ZovPlaceCollider>("Table");
    // Both sides are filled in by hand; m_otherCollider is what singles out Table for the direct
    // delivery.
    OnCollideData data;
    data.m_collider = cup;
    data.m_colliderData = cup->m_moveCollideableData;
    data.m_otherCollider = table;
    data.m_otherColliderData = table->m_unmoveCollideableData[0];
    Journal().clear();
    // Index 2 is the Coaster rule, and "drag" becomes the last part of the event id.
    cup->SendEvent(cup->m_collisionTriggers.at(2), data, "drag");
    const std::string id = "ev_col_CupCol_Coaster_drag";
    // The mover hears its event once with scope 0. Table hears it with scope 1 like Lamp, and once
    // more with scope 0, which makes four lines in all.
    EXPECT_EQ(Count("Cup heard " + id + " 0"), 1);
    EXPECT_EQ(Count("Table heard " + id + " 1"), 1);
    EXPECT_EQ(Count("Table heard " + id + " 0"), 1);
    EXPECT_EQ(Count("Lamp heard " + id + " 1"), 1);
    EXPECT_EQ(Journal().size(), 4u);
    // The place's record also takes its ID from the part's node name, as the JSON gives only the
    // reference.
    EXPECT_EQ(table->m_unmoveCollideableData[0].ID, "CoasterTop");

    // A touch's distance is between the two boxes' world centres.
    Find("Cup/Parts/CupCol")->GetComponent<platform::BoxCollider2D>()->SetOffset({0, 3});
    DragCollisionWithOtherData touch(Get<ZovMoveColliderPart>("Cup/Parts/CupCol"),
                                     Get<ZovPlaceColliderPart>("Table/Parts/CoasterTop"), false, 0);
    // The offset moves the cup's box centre to (-2, 3), while CoasterTop is at (2, 0): 4 across
    // and 3 down give 5. Measuring between the nodes would give 4.
    EXPECT_FLOAT_EQ(touch.Distance(), 5);
    // A touch without parts has distance 0.
    EXPECT_FLOAT_EQ(DragCollisionWithOtherData().Distance(), 0);
}

}  // namespace
