#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/data/component_registry.h"
#include "platform/data/scene_file.h"
#include "play/physics/i_outer_space_recorder.h"
#include "play/physics/colliders/zov_place_collider.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "tests/play/physics/physics_scene.h"
#include "tests/support/null_component_controller.h"

using namespace physics_scene;
using Strings = std::vector<std::string>;

QLLBY_REGISTER_COMPONENT(CallbackLog);
QLLBY_REGISTER_COMPONENT(HeardEvents);
QLLBY_REGISTER_COMPONENT(RefusePlaces);
QLLBY_REGISTER_COMPONENT(RefuseObjects);

namespace {

class CollisionControllerTest : public PhysicsSceneTest {
protected:
    // A prop built from `text` and set up while the location runs, as a spawner would.
    ZovObject* AddAtRuntime(const std::string& text) {
        platform::Node* made = Find("Content")->AddChild(
            platform::SceneFile::BuildTree(nlohmann::ordered_json::parse(text), "made"));
        auto* obj = made->GetComponent<ZovObject>();
        obj->Setup();
        obj->InitObject(nullptr, m_game);
        obj->AfterInit(m_game);
        return obj;
    }
    // A place made at runtime, with its layers and collisions told of it.
    ZovObject* AddPlaceAtRuntime(const std::string& text) {
        ZovObject* place = AddAtRuntime(text);
        Layers()->AddNewObject(place->node());
        Collision()->OnAddNewZovObject(place);
        return place;
    }
};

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


// A touched object that the hit order does not list (a "sample" node is left out of it) and that
// is not low-priority: nothing is
// submitted, yet the release still ends every touch, forgets the sub-part touches and the drag.
TEST_F(CollisionControllerTest, ReleaseWithoutATopObjectStillEndsEveryTouch) {
    ASSERT_TRUE(LoadPhysics(Mover("Cup", -3, 0, R"("Holdable")", "", "", "", "[1, 1]", SubPart("Tip", 0.4f, 0)) +
                            "," + Place("Sample", 0, 0, {"ShelfColliderPart"}, {PlacePart("ShelfColliderPart", 0, 0)})));
    StartDrag("Cup");
    MoveTo("Cup", 0, 0);
    ASSERT_EQ(Touches(), Strings{"ShelfColliderPart"});
    ASSERT_TRUE(Collision()->SubpartCollisionController().Find("Tip"));
    Journal().clear();

    EXPECT_FALSE(Release("Cup"));
    EXPECT_EQ(Touches(), Strings{});
    EXPECT_EQ(Collision()->CollidedWithZovObject().size(), 0u);
    EXPECT_EQ(Lines(".On"), (Strings{"Cup.OnExitPlace(ShelfColliderPart)",
                                     "Sample.OnRemoveItem(CupCol>ShelfColliderPart)"}));
    EXPECT_EQ(Lines("heard"), (Strings{"Cup heard ev_col_CupCol_ColliderPart_exit",
                                       "Sample heard ev_col_CupCol_ColliderPart_exit"}));
    EXPECT_EQ(Collision()->SubpartCollisionController().Find("Tip"), nullptr);
    EXPECT_EQ(Collision()->DraggedObj(), nullptr);
}

// Objects that lie in a place at scene start are recorded there once; picking one up ends its
// stay with the place's exit reactions, dropping it elsewhere records it there.
TEST_F(CollisionControllerTest, StuckRecordsFollowPickUpAndDrop) {
    ASSERT_TRUE(LoadPhysics(
        Place("Plate", 0, 0, {"PlateColliderPart"},
              {PlacePart("PlateColliderPart", 0, 0, "[1, 1]", "", Mover("Cup", 0, 0, R"("Holdable")"))}) +
        "," + Place("Bowl", 3, 0, {"BowlColliderPart"}, {PlacePart("BowlColliderPart", 0, 0)})));
    ZovPlaceColliderPart* plate = PlaceAt("PlateColliderPart");
    ZovPlaceColliderPart* bowl = PlaceAt("BowlColliderPart");
    EXPECT_EQ(plate->ZovObjectCount, 1);
    EXPECT_EQ(Collision()->GetPlacePart(Obj("Cup")), plate);
    // A second report of the same pair (a reload running the count again) counts nothing.
    Collision()->InitLastStickedData(plate, Obj("Cup")->ComponentSystem().GetComponent<ZovMoveCollider>());
    EXPECT_EQ(plate->ZovObjectCount, 1);
    EXPECT_EQ(Collision()->LastStickedDatas().size(), 1u);

    StartDrag("Cup");
    EXPECT_EQ(plate->ZovObjectCount, 0);
    EXPECT_EQ(Collision()->GetPlacePart(Obj("Cup")), nullptr);
    EXPECT_EQ(Journal(), (Strings{"Cup.OnExitPlace(PlateColliderPart)", "Plate.OnRemoveItem(CupCol>PlateColliderPart)",
                                  "Cup heard ev_col_CupCol_ColliderPart_exit",
                                  "Plate heard ev_col_CupCol_ColliderPart_exit"}));
    MoveTo("Cup", 3, 0);
    EXPECT_TRUE(Release("Cup"));
    EXPECT_EQ(bowl->ZovObjectCount, 1);
    EXPECT_EQ(plate->ZovObjectCount, 0);
    EXPECT_EQ(Collision()->GetPlacePart(Obj("Cup")), bowl);
}

// A prop taking a stuck object out while nothing is dragged: the place's count and record go,
// its exit is not raised, and no touch is left behind for the next release to submit.
TEST_F(CollisionControllerTest, IgnoredStickedExitLeavesNoTouchBehind) {
    ASSERT_TRUE(LoadPhysics(
        Place("Plate", 0, 0, {"PlateColliderPart"},
              {PlacePart("PlateColliderPart", 0, 0, "[1, 1]", "", Mover("Cup", 0, 0, R"("Holdable")"))}) +
        "," + Mover("Mug", -3, 2, R"("Holdable")") + "," +
        Place("Bowl", 3, 2, {"BowlColliderPart"}, {PlacePart("BowlColliderPart", 0, 0)})));
    ZovPlaceColliderPart* plate = PlaceAt("PlateColliderPart");
    Collision()->RemoveLastStickedData(Obj("Cup"), DragColliderExitType::StickedExit);
    EXPECT_EQ(plate->ZovObjectCount, 0);
    EXPECT_EQ(Collision()->LastStickedDatas().size(), 0u);
    EXPECT_EQ(Journal(), Strings{});
    EXPECT_EQ(Touches(), Strings{});

    StartDrag("Mug");
    MoveTo("Mug", 3, 2);
    EXPECT_TRUE(Release("Mug"));
    EXPECT_EQ(Lines(".OnSubmitItem("), Strings{"Bowl.OnSubmitItem(MugCol>BowlColliderPart)"});
    EXPECT_EQ(Lines("Cup"), Strings{});
}

// A rule with a needed bottom distance counts the touch only while the bottom is close enough,
// and re-tests it on every physics step of the overlap.
TEST_F(CollisionControllerTest, BottomDistanceRuleFollowsTheBottomPoint) {
    ASSERT_TRUE(LoadPhysics(
        Mover("Cup", -3, 0, R"("Toy")", Rule("CupCol", "PlateColliderPart", R"("m_usingBottomDistance": 0.3)")) + "," +
        Place("Plate", 0, 0, {"PlateColliderPart"}, {PlacePart("PlateColliderPart", 0, 0)})));
    StartDrag("Cup");
    MoveTo("Cup", 0, 0.9f);  // overlapping, bottom 0.35 above the place's centre
    EXPECT_EQ(Touches(), Strings{});
    MoveTo("Cup", 0, 0.5f);
    EXPECT_EQ(Touches(), Strings{"PlateColliderPart"});
    MoveTo("Cup", 0, 0.9f);
    EXPECT_EQ(Touches(), Strings{});
    MoveTo("Cup", 0, 0.55f);
    EXPECT_EQ(Touches(), Strings{"PlateColliderPart"});
    EXPECT_EQ(Lines("Plate heard"), (Strings{"Plate heard ev_col_CupCol_PlateColliderPart_drag",
                                       "Plate heard ev_col_CupCol_PlateColliderPart_exit",
                                       "Plate heard ev_col_CupCol_PlateColliderPart_drag"}));
}

// A rule that needs a sub-part records the touch only once that sub-part touches the same
// place, and ends it when the sub-part leaves although the part still overlaps.
TEST_F(CollisionControllerTest, SubPartRuleWaitsForItsSubPart) {
    ASSERT_TRUE(LoadPhysics(
        Mover("Pen", 3, 0, R"("Toy")", Rule("PenCol", "PlateColliderPart", R"("m_needSubPartCol": "Tip")"), "", "",
              "[1, 1]", SubPart("Tip", 0.45f, 0)) +
        "," + Place("Plate", 0, 0, {"PlateColliderPart"}, {PlacePart("PlateColliderPart", 0, 0)})));
    StartDrag("Pen");
    MoveTo("Pen", 0.9f, 0, 2);  // the part overlaps, the tip is outside
    EXPECT_EQ(Touches(), Strings{});
    MoveTo("Pen", 0, 0, 2);
    EXPECT_EQ(Touches(), Strings{"PlateColliderPart"});
    MoveTo("Pen", 0.9f, 0, 2);
    EXPECT_EQ(Touches(), Strings{});
    EXPECT_EQ(Lines("Plate heard"), (Strings{"Plate heard ev_col_PenCol_PlateColliderPart_drag",
                                       "Plate heard ev_col_PenCol_PlateColliderPart_exit"}));
}

// A place made during play becomes a candidate of the move colliders that already have some;
// places destroyed during play drop out of every list.
TEST_F(CollisionControllerTest, RuntimePlacesJoinExistingCandidatesAndGonePlacesDropOut) {
    ASSERT_TRUE(LoadPhysics(Mover("Cup", -3, 0, R"("Holdable")") + "," +
                            Mover("Ball", -3, 2, R"("Toy")", Rule("BallCol", "NewColliderPart")) + "," +
                            Place("Plate", 0, 0, {"PlateColliderPart"}, {PlacePart("PlateColliderPart", 0, 0)})));
    auto* cup = Obj("Cup")->ComponentSystem().GetComponent<ZovMoveCollider>();
    auto* ball = Obj("Ball")->ComponentSystem().GetComponent<ZovMoveCollider>();
    ASSERT_EQ(Collision()->Candidates(cup).size(), 1u);
    EXPECT_EQ(Collision()->Candidates(ball).size(), 0u);

    AddPlaceAtRuntime(Place("Tray", 0, 2, {"NewColliderPart"}, {PlacePart("NewColliderPart", 0, 0)}));
    auto names = [&](ZovMoveCollider* c) {
        Strings out;
        for (ZovUnmoveColliderPart* p : Collision()->Candidates(c)) out.push_back(p->node()->name());
        return out;
    };
    EXPECT_EQ(names(cup), (Strings{"PlateColliderPart", "NewColliderPart"}));
    EXPECT_EQ(names(ball), Strings{});
    // A mover made now finds the tray, though the ball asked for the same place before it existed.
    ZovObject* carObj = AddAtRuntime(Mover("Car", -3, 3, R"("Toy")", Rule("CarCol", "NewColliderPart")));
    EXPECT_EQ(names(carObj->ComponentSystem().GetComponent<ZovMoveCollider>()), Strings{"NewColliderPart"});

    platform::Object::Destroy(Obj("Plate")->node());
    Step();
    EXPECT_EQ(names(cup), Strings{"NewColliderPart"});
    StartDrag("Cup");
    MoveTo("Cup", 0, 2);
    EXPECT_TRUE(Release("Cup"));
    EXPECT_EQ(Lines(".OnSubmitItem("), Strings{"Tray.OnSubmitItem(CupCol>NewColliderPart)"});
}

// Movers with the same rules start from the same places; a place made later, and one destroyed,
// change each mover's list once, and a mover's list is its own.
TEST_F(CollisionControllerTest, MoversWithTheSameRulesEachKeepTheirOwnCandidates) {
    ASSERT_TRUE(LoadPhysics(Mover("Cup", -3, 0, R"("Holdable")") + "," + Mover("Mug", -3, 2, R"("Holdable")") + "," +
                            Mover("Pen", -3, 4, R"("Holdable")", Rule("PenCol", "PlateColliderPart")) + "," +
                            Place("Plate", 0, 0, {"PlateColliderPart"}, {PlacePart("PlateColliderPart", 0, 0)})));
    auto collider = [&](const char* name) { return Obj(name)->ComponentSystem().GetComponent<ZovMoveCollider>(); };
    auto names = [&](const char* name) {
        Strings out;
        for (ZovUnmoveColliderPart* p : Collision()->Candidates(collider(name))) out.push_back(p->node()->name());
        return out;
    };
    EXPECT_EQ(names("Cup"), Strings{"PlateColliderPart"});
    EXPECT_EQ(names("Mug"), Strings{"PlateColliderPart"});
    // Two rules naming the plate: it is a candidate twice, as each rule found it.
    EXPECT_EQ(names("Pen"), (Strings{"PlateColliderPart", "PlateColliderPart"}));

    AddPlaceAtRuntime(Place("Tray", 0, 2, {"NewColliderPart"}, {PlacePart("NewColliderPart", 0, 0)}));
    EXPECT_EQ(names("Cup"), (Strings{"PlateColliderPart", "NewColliderPart"}));
    EXPECT_EQ(names("Mug"), (Strings{"PlateColliderPart", "NewColliderPart"}));
    EXPECT_EQ(names("Pen"), (Strings{"PlateColliderPart", "PlateColliderPart", "NewColliderPart"}));

    platform::Object::Destroy(Obj("Plate")->node());
    Step();
    StartDrag("Mug");
    EXPECT_EQ(names("Cup"), Strings{"NewColliderPart"});
    EXPECT_EQ(names("Mug"), Strings{"NewColliderPart"});
    EXPECT_EQ(names("Pen"), Strings{"NewColliderPart"});
}

// A mover registered after an earlier one with the same rules starts from that one's places, as
// far as they can still be used: a place part whose record went, or whose place or self went, is
// left out.
TEST_F(CollisionControllerTest, ALaterMoverWithTheSameRulesSkipsPlacePartsThatCanNoLongerBeUsed) {
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"nothing changed", [] {}},
        {"records cleared",
         [this] {
             Obj("Plate")->ComponentSystem().GetComponent<ZovPlaceCollider>()->m_unmoveCollideableData.clear();
         }},
        {"part destroyed", [this] { platform::Object::DestroyImmediate(PlaceAt("PlateColliderPart")); }},
        {"place destroyed",
         [this] {
             platform::Object::DestroyImmediate(Obj("Plate")->ComponentSystem().GetComponent<ZovPlaceCollider>());
         }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(LoadPhysics(CupAndPlate()));
        ASSERT_EQ(Collision()->Candidates(Obj("Cup")->ComponentSystem().GetComponent<ZovMoveCollider>()).size(), 1u);
        change();
        ZovObject* mug = AddAtRuntime(Mover("Mug", -3, 2, R"("Holdable")"));
        Strings names;
        for (ZovUnmoveColliderPart* p : Collision()->Candidates(mug->ComponentSystem().GetComponent<ZovMoveCollider>()))
            names.push_back(p->node()->name());
        EXPECT_EQ(names, std::string(name) == "nothing changed" ? Strings{"PlateColliderPart"} : Strings{});
    }
}

// Records the outer-space controller's side of a drop.
class SpaceLog : public NullComponentController, public IOuterSpaceRecorder {
public:
    void AddToSpace(ZovObject* obj, ZovPlaceColliderPart* place) override {
        Journal().push_back("space took " + obj->ObjectId + " into " + place->node()->name());
    }
    void OnStickDone(ZovObject* obj) override { Journal().push_back("float " + obj->ObjectId); }
};

// A drop into an outer-space place is recorded there before the submit, and the object starts
// to float once stuck, before the stick is announced.
TEST_F(CollisionControllerTest, OuterSpacePlacesTakeTheDropAndFloatItOnceStuck) {
    ZovGameController::SetControllerMaker(ComponentControllerKind::OuterSpace,
                                          [](ZovGameController&) { return std::make_unique<SpaceLog>(); });
    ASSERT_TRUE(LoadPhysics(Mover("Cup", -3, 0, R"("Holdable")") + "," +
                            Place("Sky", 0, 0, {"SkyColliderPart"}, {PlacePart("SkyColliderPart", 0, 0)}, "", "",
                                  R"(, "m_isOuterSpace": true)")));
    StartDrag("Cup");
    MoveTo("Cup", 0, 0);
    Journal().clear();
    EXPECT_TRUE(Release("Cup"));
    EXPECT_EQ(Lines("space took"), Strings{"space took Cup into SkyColliderPart"});
    ASSERT_FALSE(Journal().empty());
    EXPECT_EQ(Journal()[0], "space took Cup into SkyColliderPart");
    Step(20, kDt);
    Strings ending = Lines("float");
    for (const std::string& l : Lines("ev_sticked")) ending.push_back(l);
    EXPECT_EQ(ending, (Strings{"float Cup", "Cup heard ev_sticked_CupCol_ColliderPart"}));
    const auto at = [&](const std::string& line) { return std::find(Journal().begin(), Journal().end(), line); };
    EXPECT_LT(at("float Cup"), at("Cup heard ev_sticked_CupCol_ColliderPart"));
}

}  // namespace
