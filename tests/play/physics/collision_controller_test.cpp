#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/component_registry.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "tests/play/physics/physics_scene.h"

using namespace physics_scene;
using Strings = std::vector<std::string>;

QLLBY_REGISTER_COMPONENT(TriggerLog);
QLLBY_REGISTER_COMPONENT(EventLog);
QLLBY_REGISTER_COMPONENT(RefusePlaces);
QLLBY_REGISTER_COMPONENT(RefuseObjects);

namespace {

class CollisionControllerTest : public PhysicsSceneTest {};

// The plate holds cups; the cup starts away from it.
std::string CupAndPlate() {
    return Mover("Cup", -3, 0, R"("Holdable")") + "," + Place("Plate", 0, 0, {"PlateColliderPart"}, {PlacePart("PlateColliderPart", 0, 0)});
}

TEST_F(CollisionControllerTest, DragTouchExitAndSubmitRaiseTheirEventsAndCallbacksInOrder) {
    ASSERT_TRUE(LoadPhysics(CupAndPlate()));
    ZovPlaceColliderPart* plate = PlaceAt("PlateColliderPart");
    ASSERT_TRUE(plate);
    EXPECT_FALSE(plate->BoxCollider()->enabled());

    StartDrag("Cup");
    // The cup's rules name the plate, so its box is live for the drag.
    EXPECT_TRUE(plate->BoxCollider()->enabled());
    MoveTo("Cup", 0.3f, 0);
    EXPECT_EQ(Touches(), Strings{"PlateColliderPart"});
    // The type table's rule names places ending in "ColliderPart": its events carry that id. The
    // mover hears its own broadcast, the place gets the event handed over as well.
    EXPECT_EQ(Journal(), (Strings{"Cup.OnDragged(PlateColliderPart)", "Plate.OnItemDragged(CupCol>PlateColliderPart)",
                                  "Cup heard ev_col_CupCol_ColliderPart_drag",
                                  "Plate heard ev_col_CupCol_ColliderPart_drag"}));
    // A continuing overlap records nothing new.
    Journal().clear();
    MoveTo("Cup", 0.2f, 0, 3);
    EXPECT_EQ(Journal(), Strings{});

    MoveTo("Cup", 3, 0);
    EXPECT_EQ(Touches(), Strings{});
    EXPECT_EQ(Journal(), (Strings{"Cup.OnExitPlace(PlateColliderPart)", "Plate.OnRemoveItem(CupCol>PlateColliderPart)",
                                  "Cup heard ev_col_CupCol_ColliderPart_exit",
                                  "Plate heard ev_col_CupCol_ColliderPart_exit"}));

    Journal().clear();
    MoveTo("Cup", -0.2f, 0.1f);
    EXPECT_TRUE(Release("Cup"));
    EXPECT_EQ(Collision()->DraggedObj(), nullptr);
    EXPECT_FALSE(plate->BoxCollider()->enabled());
    EXPECT_EQ(Lines("Submit"), (Strings{"Cup.OnPlaceSubmit(PlateColliderPart)", "Plate.OnSubmitItem(CupCol>PlateColliderPart)"}));
    EXPECT_EQ(Lines("heard"), (Strings{"Cup heard ev_col_CupCol_ColliderPart_drag",
                                       "Plate heard ev_col_CupCol_ColliderPart_drag",
                                       "Cup heard ev_col_CupCol_ColliderPart_submit",
                                       "Plate heard ev_col_CupCol_ColliderPart_submit"}));
    // The submit made the cup stick: recorded in the plate at once, in place after the stick.
    EXPECT_EQ(plate->ZovObjectCount, 1);
    EXPECT_EQ(Collision()->GetPlacePart(Obj("Cup")), plate);
    Step(20, kDt);
    EXPECT_EQ(Obj("Cup")->node()->parent(), plate->node());
    EXPECT_NEAR(Obj("Cup")->node()->position().x, 0, 1e-4);
    EXPECT_NEAR(Obj("Cup")->node()->position().y, 0, 1e-4);
    EXPECT_EQ(Lines("sticked"), Strings{"Cup heard ev_sticked_CupCol_ColliderPart"});
}

// Which touch a release submits. Each case drags the cup along `path` (one frame a point) and
// releases it; `submitted` is the place part that gets the submit, "" for none.
TEST_F(CollisionControllerTest, ReleaseChoosesThePlaceAsTheTableSays) {
    struct Point {
        float x, y;
    };
    struct Case {
        const char* name;
        std::string content;
        std::vector<Point> path;
        std::string submitted;
        bool result;
    };
    auto part = [](const char* n, float x) { return PlacePart(n, x, 0); };
    auto one = [&](const char* obj, const char* p, float x, const std::string& more = "",
                   const std::string& fields = "") { return Place(obj, 0, 0, {p}, {part(p, x)}, more, fields); };
    const std::string cup = Mover("Cup", -3, 0, R"("Holdable")");
    const std::string shelfAB =
        Place("Shelf", 0, 0, {"AColliderPart", "BColliderPart"}, {part("AColliderPart", -0.5f), part("BColliderPart", 0.5f)});
    const Case cases[] = {
        {"nearer of two places", cup + "," + Place("Shelf", 0, 0, {"AColliderPart", "BColliderPart"},
                                                   {part("AColliderPart", 0), part("BColliderPart", 0.8f)}),
         {{0.6f, 0}}, "BColliderPart", true},
        {"a tie goes to the earlier touch", cup + "," + shelfAB, {{-0.9f, 0}, {0, 0}}, "AColliderPart", true},
        {"a tie goes to the earlier touch, other way", cup + "," + shelfAB, {{0.9f, 0}, {0, 0}}, "BColliderPart", true},
        {"the topmost object wins over a nearer place",
         cup + "," + one("Back", "BackColliderPart", 0) + "," + one("Front", "FrontColliderPart", 0.7f), {{0, 0}},
         "FrontColliderPart", true},
        {"a topmost object with only trigger touches yields",
         Mover("Cup", -3, 0, R"("Holdable")", Rule("CupCol", "FrontColliderPart", R"("m_isTrigger": true)")) + "," +
             one("Back", "BackColliderPart", 0) + "," + one("Front", "FrontColliderPart", 0.7f),
         {{0, 0}}, "BackColliderPart", true},
        {"a low-priority place yields to a listed one",
         cup + "," + one("Box", "BoxColliderPart", 0.5f) + "," +
             one("Basket", "BasketColliderPart", -0.5f, "", R"("m_lowPriority": true)"),
         {{-0.9f, 0}, {0, 0}}, "BoxColliderPart", true},
        {"a low-priority place touched after a listed one competes by hit order",
         cup + "," + one("Basket", "BasketColliderPart", -0.5f, "", R"("m_lowPriority": true)") + "," +
             one("Box", "BoxColliderPart", 0.5f),
         {{0.9f, 0}, {0, 0}}, "BoxColliderPart", true},
        {"a low-priority place alone is taken", cup + "," + one("Basket", "BasketColliderPart", 0, "",
                                                                 R"("m_lowPriority": true)"),
         {{0, 0}}, "BasketColliderPart", true},
        {"a refusing place owner is never touched",
         cup + "," + one("Plate", "PlateColliderPart", 0, R"({"type": "RefuseObjects"})"), {{0, 0}}, "", false},
        {"a refusing mover skips that place only",
         Mover("Cup", -3, 0, R"("Holdable")", "", R"({"type": "RefusePlaces", "names": ["AColliderPart"]})") + "," +
             one("Near", "AColliderPart", 0) + "," + one("Far", "BColliderPart", 0.6f),
         {{0, 0}}, "BColliderPart", true},
        {"no touch", cup + "," + one("Plate", "PlateColliderPart", 0), {{3, 0}}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LoadPhysics(c.content));
        StartDrag("Cup");
        for (const Point& p : c.path) MoveTo("Cup", p.x, p.y);
        EXPECT_EQ(Release("Cup"), c.result);
        const Strings submits = Lines(".OnSubmitItem(");
        if (c.submitted.empty()) {
            EXPECT_EQ(submits, Strings{});
        } else {
            ASSERT_EQ(submits.size(), 1u);
            EXPECT_NE(submits[0].find(">" + c.submitted + ")"), std::string::npos) << submits[0];
        }
        // Whatever was chosen, no touch outlives the release.
        EXPECT_EQ(Touches(), Strings{});
        EXPECT_EQ(Collision()->DraggedObj(), nullptr);
    }
}

}  // namespace
