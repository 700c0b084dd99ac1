#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/ext/scene/transform_ext.h"
#include "platform/data/component_registry.h"
#include "play/engine/events/collision_sender_ev.h"
#include "play/persistence/game_data_model.h"
#include "play/physics/colliders/i_sticked_done_listener.h"
#include "play/physics/colliders/zov_place_collider.h"
#include "play/physics/stick/stickable_target_pos_generator.h"
#include "play/physics/stick/zov_stickable.h"
#include "tests/play/physics/physics_scene.h"

using namespace physics_scene;
using platform::Node;
using platform::Vector2;
using Strings = std::vector<std::string>;

namespace {

// Done sticking, as the listener interface hears it.
class StuckLog : public ZovComponentActive, public IStickedDoneListener {
    QLLBY_COMPONENT(StuckLog)
public:
    void OnSticked(ZovPlaceColliderPart* part) override { Journal().push_back("stuck in " + part->node()->name()); }
};

}  // namespace

QLLBY_REGISTER_COMPONENT(StuckLog);

namespace {

Vector2 XY(const platform::Vector3& v) { return {v.x, v.y}; }

class StickableTest : public PhysicsSceneTest {
protected:
    // The cup: its move part off centre, a handle in its parts, a sprite to measure, and the
    // given stickable component. The holder at (2, 1): its place part at its parts' origin, a
    // slot in its parts.
    ZovGameController* LoadStick(const std::string& stickable = R"({"type": "ZovStickable"})",
                                 const std::string& placeSize = "[2, 2]", const std::string& holderName = "Holder",
                                 const std::string& partName = "HolderColliderPart",
                                 const std::string& partPos = "[0, 0, 0]", const std::string& cupInPart = "") {
        const std::string cup = R"({"name": "Cup", )" + (cupInPart.empty() ? R"("pos": [-2, 0, 0])" : cupInPart) +
                                R"(, "components": [
            {"type": "ZovObject", "m_bottom": {"ref": "Bottom"}},
            {"type": "ZovMoveCollider", "m_moveCollideableData": {"m_moveColliderPart": {"ref": "CupCol"},
                "m_objectType": ["Toy"]}, "m_collisionTriggers": [)" + physics_scene::Rule("CupCol", partName) + R"(]},
            )" + stickable + R"(, {"type": "StuckLog"}, {"type": "HeardEvents"}],
          "children": [
            {"name": "Parts", "children": [{"name": "Handle", "pos": [0.3, 0.1, 0]},
                {"name": "Body", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/cup"}]}]},
            {"name": "CupCol", "pos": [0.25, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5]},
                {"type": "ZovMoveColliderPart"}]},
            {"name": "Bottom", "pos": [0, -0.5, 0], "components": [{"type": "BoxCollider2D", "size": [1, 0.1]}]}]})";
        const std::string holder = R"({"name": ")" + holderName + R"(", "pos": [2, 1, 0], "components": [
            {"type": "ZovObject"}, {"type": "HeardEvents"},
            {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Parts/)" +
                                   partName + R"("}}]}],
          "children": [{"name": "Parts", "pos": [0.4, -0.2, 0], "children": [
            {"name": "Slot", "pos": [0.2, 0.3, 0]},
            {"name": ")" + partName + R"(", "pos": )" + partPos + R"(, "components": [{"type": "BoxCollider2D", "size": )" +
                                   placeSize + R"(, "isTrigger": true}, {"type": "ZovPlaceColliderPart"}],
              "children": [)" + (cupInPart.empty() ? "" : cup) + R"(]}]}]})";
        return LoadPhysics(cupInPart.empty() ? cup + "," + holder : holder);
    }

    ZovObject* Cup() { return Obj("Cup"); }
    ZovObject* Holder() { return Obj("Holder"); }
    ZovStickableCore* Stick() { return Cup()->ComponentSystem().GetComponent<ZovStickableCore>(); }
    ZovMoveColliderPart* CupPart() { return On<ZovMoveColliderPart>("CupCol"); }
    ZovPlaceColliderPart* HolderPart() { return On<ZovPlaceColliderPart>("HolderColliderPart"); }
    Vector2 World(const std::string& name) { return XY(Deep(name)->position()); }
    void StickWith(const StickableEv& rule) { Stick()->DoStick(rule, Holder(), HolderPart(), Cup(), CupPart()); }
    // The holder's submit of the cup, as the collision controller raises it.
    CollisionSenderEv Submit(const std::string& id) {
        OnCollideData data;
        auto* mover = Cup()->ComponentSystem().GetComponent<ZovMoveCollider>();
        data.m_collider = mover;
        data.m_colliderData = mover->m_moveCollideableData;
        data.m_otherCollider = Holder()->ComponentSystem().GetComponent<ZovPlaceCollider>();
        data.m_otherColliderData = *HolderPart()->GetUnmoveCollideableData();
        return CollisionSenderEv(BaseSenderEv(id), data);
    }

    static StickableEv Rule(StickMode mode, float duration = 0, Vector2 scaleTo = {1, 1}, float rotation = 0) {
        StickableEv rule("ev_stick", "ev_stuck", {0, 0}, rotation, mode, false);
        rule.m_duration = duration;
        rule.m_scaleTo = scaleTo;
        return rule;
    }

    static void ExpectNear(Vector2 got, Vector2 want, const char* what) {
        EXPECT_NEAR(got.x, want.x, 1e-3) << what;
        EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    }
};

// Each mode's end pose; the place part (the stick point) is at the holder's parts' origin.
TEST_F(StickableTest, EachStickModeEndsInItsPose) {
    struct Case {
        StickMode mode;
        float startX, startY;
        std::function<void()> check;
    };
    const Case cases[] = {
        {StickMode::Free, 1.5f, 0.5f,
         [this] { ExpectNear(XY(Cup()->node()->position()), {1.5f, 0.5f}, "root stays"); }},
        {StickMode::ObjectCenterToParent, 1.5f, 0.5f,
         [this] { ExpectNear(XY(Cup()->node()->position()), World("HolderColliderPart"), "root"); }},
        {StickMode::ColliderCenterToParent, 1.5f, 0.5f,
         [this] { ExpectNear(World("CupCol"), World("HolderColliderPart"), "move part"); }},
        {StickMode::BottomCenterToParent, 1.5f, 0.5f,
         [this] {
             const Vector2 nb = Cup()->Bottom()->NormalizedBottomPos;
             ExpectNear(XY(Cup()->node()->TransformPoint({nb.x, nb.y, 0})), World("HolderColliderPart"), "bottom");
         }},
        {StickMode::TransformToTransform, 1.5f, 0.5f,
         [this] { ExpectNear(World("Handle"), World("Slot"), "handle on slot"); }},
        // Overhanging the place's left edge (x from 1.4): pushed just inside.
        {StickMode::FreeForceIn, 1.3f, 1.2f,
         [this] {
             const platform::Bounds part = CupPart()->BoxCollider()->bounds();
             EXPECT_NEAR(part.min().x, HolderPart()->BoxCollider()->bounds().min().x, 1e-3);
             EXPECT_NEAR(Cup()->node()->position().y, 1.2f, 1e-3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ASSERT_TRUE(LoadStick());
        Cup()->node()->SetPosition({c.startX, c.startY, 0});
        StickableEv rule = Rule(c.mode);
        rule.m_moveTransform = Deep("Handle");
        rule.m_placeTransform = "Slot";
        // The handle's resting place is read once the rule is known, as at scene start.
        Stick()->m_stickEvs.push_back(rule);
        Stick()->AfterInitComponent();
        StickWith(rule);
        EXPECT_TRUE(Stick()->IsSticking());
        EXPECT_EQ(Cup()->node()->parent(), HolderPart()->node());
        Step(15, kDt);
        EXPECT_FALSE(Stick()->IsSticking());
        c.check();
        EXPECT_EQ(Lines("stuck in"), Strings{"stuck in HolderColliderPart"});
        EXPECT_EQ(Lines("Cup heard ev_stuck"), Strings{"Cup heard ev_stuck"});
    }
}

// The move takes the rule's time (0.22 s for 0, none for a negative one); the turn and the
// scale always take 0.22 s; both objects are busy until the last of the three ends.
TEST_F(StickableTest, StickStepsTakeTheirTimeAndEndTogether) {
    struct Case {
        float duration;
        int moveFrames;  // frames of 1/60 s until the move is over
    };
    for (const Case c : {Case{0, 14}, Case{-1, 0}, Case{0.5f, 30}}) {
        SCOPED_TRACE(c.duration);
        ASSERT_TRUE(LoadStick());
        StickWith(Rule(StickMode::ObjectCenterToParent, c.duration, {2, 2}, 30));
        const Vector2 target = World("HolderColliderPart");
        auto atTarget = [&] { return (XY(Cup()->node()->position()) - target).Magnitude() < 1e-3f; };
        EXPECT_EQ(atTarget(), c.moveFrames == 0);
        EXPECT_TRUE(Cup()->IsInAction);
        EXPECT_TRUE(Holder()->IsInAction);
        Step(7, kDt);  // 0.117 s: half way through the turn and the scale
        EXPECT_NEAR(TransformExt::LocalRotation(Cup()->Parts().Trans()), 30 * 7 / (60 * 0.22f), 1.0f);
        EXPECT_GT(Cup()->node()->localScale().x, 1.3f);
        EXPECT_LT(Cup()->node()->localScale().x, 1.7f);
        EXPECT_EQ(Lines("ev_stuck"), Strings{});
        const int rest = std::max(c.moveFrames, 14) - 7;
        Step(rest - 1, kDt);
        EXPECT_TRUE(Stick()->IsSticking());
        Step(1, kDt);
        EXPECT_FALSE(Stick()->IsSticking());
        EXPECT_FALSE(Cup()->IsInAction);
        EXPECT_FALSE(Holder()->IsInAction);
        EXPECT_TRUE(atTarget());
        EXPECT_NEAR(TransformExt::LocalRotation(Cup()->Parts().Trans()), 30, 1e-3);
        EXPECT_NEAR(Cup()->node()->localScale().x, 2, 1e-4);
        EXPECT_EQ(Lines("Cup heard ev_stuck"), Strings{"Cup heard ev_stuck"});
    }
}

// The short form keeps the object as it is, so the stick is over inside the call.
TEST_F(StickableTest, ShortFormWithTheSamePoseFinishesInsideTheCall) {
    ASSERT_TRUE(LoadStick());
    Cup()->node()->SetPosition({1.5f, 0.5f, 0});
    TransformExt::SetLocalRotation(Cup()->Parts().Trans(), 12);
    Stick()->DoStick(Holder(), HolderPart(), Cup(), CupPart(), BaseSenderEv("ev_short"));
    EXPECT_FALSE(Stick()->IsSticking());
    EXPECT_FALSE(Cup()->IsInAction);
    EXPECT_FALSE(Holder()->IsInAction);
    EXPECT_EQ(Lines("Cup heard ev_short"), Strings{"Cup heard ev_short"});
    EXPECT_EQ(Cup()->node()->parent(), HolderPart()->node());
    ExpectNear(XY(Cup()->node()->position()), {1.5f, 0.5f}, "kept");
    EXPECT_NEAR(TransformExt::LocalRotation(Cup()->Parts().Trans()), 12, 1e-3);
    EXPECT_EQ(HolderPart()->ZovObjectCount, 1);
}

// A rule without a scale keeps the child's scale of each stick; the rule itself stays without
// one, so a later stick at another scale keeps that one.
TEST_F(StickableTest, ZeroScaleToKeepsEachStickSScale) {
    ASSERT_TRUE(LoadStick());
    Stick()->m_stickEvs = {Rule(StickMode::ObjectCenterToParent, -1, {0, 0})};
    for (float scale : {1.5f, 0.7f}) {
        Cup()->node()->SetLocalScale({scale, scale, 1});
        ASSERT_TRUE(Stick()->OnReceiveEvent(Submit("ev_stick"), EventScope::Internal));
        Step(15, kDt);
        EXPECT_NEAR(Cup()->node()->localScale().x, scale, 1e-4);
        EXPECT_EQ(Stick()->m_stickEvs[0].m_scaleTo, Vector2(0, 0));
    }
}

// Locked, the object keeps no rotation during the stick and moves in world coordinates; a save
// in the middle records where it will end, in the coordinates of its own parent.
TEST_F(StickableTest, LockedStickHoldsRotationAndSavesItsEndWhereItWillBe) {
    // The place part away from its parts' origin, so the two coordinate spaces differ.
    ASSERT_TRUE(LoadStick(R"({"type": "ZovStickable"})", "[2, 2]", "Holder", "HolderColliderPart", "[0.5, 0.3, 0]"));
    Cup()->RootTransform().SetRotation(40);
    StickableEv rule = Rule(StickMode::ObjectCenterToParent, 0.3f, {1.25f, 1.25f}, 15);
    rule.m_lockPosAndRotationWhenSticking = true;
    StickWith(rule);
    Step(5, kDt);
    EXPECT_NEAR(Cup()->node()->eulerAngles().z, 0, 1e-3);
    ObjectData record(Cup()->node(), "", "");
    record.m_partsData = std::make_shared<ObjectChildData>(Cup()->Parts().Trans(), "", "");
    EXPECT_EQ(nlohmann::json::parse(Stick()->ComponentSave(nullptr, &record, false)),
              nlohmann::json::parse(R"({"m_isSticking": 1, "m_isWorldPos": 0})"));
    Step(20, kDt);
    ASSERT_FALSE(Stick()->IsSticking());
    ExpectNear(XY(Cup()->node()->position()), World("HolderColliderPart"), "world end");
    const ObjectData end(Cup()->node(), "", "");
    EXPECT_EQ(record.m_position, end.m_position);
    EXPECT_EQ(record.m_scale, (std::vector<double>{1.25, 1.25}));
    EXPECT_FLOAT_EQ(record.m_partsData->m_rotation, 15);

    // Once stuck, a save keeps the record as the object is.
    ObjectData after(Cup()->node(), "", "");
    EXPECT_EQ(nlohmann::json::parse(Stick()->ComponentSave(nullptr, &after, false)),
              nlohmann::json::parse(R"({"m_isSticking": 0, "m_isWorldPos": 0})"));
    EXPECT_EQ(after.m_position, end.m_position);
}

// Saved in the middle of a stick and loaded again, the object lies in the place where the stick
// would have ended, and is recorded there.
TEST_F(StickableTest, ObjectSavedWhileStickingComesBackStuckWhereTheStickEnds) {
    ASSERT_TRUE(LoadStick(R"({"type": "ZovStickable"})", "[2, 2]", "Holder", "HolderColliderPart", "[0.5, 0.3, 0]"));
    StickableEv rule = Rule(StickMode::ObjectCenterToParent, 0.3f, {1.5f, 1.5f}, 20);
    rule.m_lockPosAndRotationWhenSticking = true;
    rule.m_offset = {0.1f, 0};
    StickWith(rule);
    Step(4, kDt);
    ObjectData saved(Cup()->node(), "", "");
    saved.m_partsData = std::make_shared<ObjectChildData>(Cup()->Parts().Trans(), "", "");
    const std::string record = Stick()->ComponentSave(nullptr, &saved, false);
    Step(20, kDt);
    const Vector2 endPos = XY(Cup()->node()->localPosition());

    // What a restore builds from the save: the cup under the place part in its saved pose.
    auto num = [](double v) { return std::to_string(v); };
    ASSERT_TRUE(LoadStick(R"({"type": "ZovStickable"})", "[2, 2]", "Holder", "HolderColliderPart", "[0.5, 0.3, 0]",
                          R"("pos": [)" + num(saved.PositionX()) + ", " + num(saved.PositionY()) + R"(, 0], "scale": [)" +
                              num(saved.ScaleX()) + ", " + num(saved.ScaleY()) + "]"));
    TransformExt::SetLocalRotation(Cup()->Parts().Trans(), saved.m_partsData->m_rotation);
    Stick()->ComponentJsonRead(record, nullptr);
    ASSERT_TRUE(Stick()->SaveModel);
    EXPECT_EQ(Stick()->SaveModel->m_isSticking, 1);
    EXPECT_EQ(HolderPart()->ZovObjectCount, 1);
    EXPECT_EQ(Collision()->GetPlacePart(Cup()), HolderPart());
    ExpectNear(XY(Cup()->node()->localPosition()), endPos, "position");
    EXPECT_NEAR(Cup()->node()->localScale().x, 1.5f, 1e-4);
    EXPECT_NEAR(TransformExt::LocalRotation(Cup()->Parts().Trans()), 20, 1e-3);
}

TEST_F(StickableTest, SaveRecordIsReadBackAndBadTextIsLogged) {
    ASSERT_TRUE(LoadStick());
    Stick()->ComponentJsonRead(R"({"m_isSticking": 1, "m_isWorldPos": 0})", nullptr);
    ASSERT_TRUE(Stick()->SaveModel);
    EXPECT_EQ(Stick()->SaveModel->m_isSticking, 1);
    Stick()->ComponentJsonRead("", nullptr);
    EXPECT_FALSE(Stick()->SaveModel);
    EXPECT_FALSE(log.Contains("not a save record")) << "an empty record is no fault";
    Stick()->ComponentJsonRead("{not json", nullptr);
    EXPECT_FALSE(Stick()->SaveModel);
    EXPECT_TRUE(log.Contains("not a save record"));
}

// Without the animated subclass nothing moves, but the stick still ends and frees both objects.
TEST_F(StickableTest, CoreAloneEndsItsStickAtOnce) {
    ASSERT_TRUE(LoadStick(R"({"type": "ZovStickableCore"})"));
    Cup()->node()->SetPosition({1.5f, 0.5f, 0});
    StickWith(Rule(StickMode::ObjectCenterToParent));
    EXPECT_FALSE(Stick()->IsSticking());
    EXPECT_FALSE(Cup()->IsInAction);
    EXPECT_FALSE(Holder()->IsInAction);
    EXPECT_EQ(HolderPart()->ZovObjectCount, 1);
    EXPECT_EQ(Lines("Cup heard ev_stuck"), Strings{"Cup heard ev_stuck"});
}

// A rule hears only collision events: they say what goes where.
TEST_F(StickableTest, RulesHearOnlyCollisionEvents) {
    ASSERT_TRUE(LoadStick());
    Stick()->m_stickEvs.push_back(Rule(StickMode::ObjectCenterToParent, -1));
    BaseSenderEv plain("ev_stick");
    EXPECT_FALSE(Stick()->OnReceiveEvent(plain, EventScope::Internal));
    EXPECT_FALSE(Stick()->IsSticking());
    EXPECT_EQ(HolderPart()->ZovObjectCount, 0);

    EXPECT_TRUE(Stick()->OnReceiveEvent(Submit("ev_stick"), EventScope::Internal));
    Step(15, kDt);
    EXPECT_EQ(Cup()->node()->parent(), HolderPart()->node());
    EXPECT_EQ(HolderPart()->ZovObjectCount, 1);
}

// A force-in rule refuses, while dragged, a place smaller than the object's parts.
TEST_F(StickableTest, ForceInRuleRefusesAPlaceTooSmall) {
    struct Case {
        const char* placeSize;
        StickMode mode;
        const char* eventId;
        bool valid;
    };
    const Case cases[] = {
        {"[0.2, 0.2]", StickMode::FreeForceIn, "ev_col_CupCol_Slot_submit", false},
        {"[5, 5]", StickMode::FreeForceIn, "ev_col_CupCol_Slot_submit", true},
        {"[0.2, 0.2]", StickMode::ObjectCenterToParent, "ev_col_CupCol_Slot_submit", true},
        {"[0.2, 0.2]", StickMode::FreeForceIn, "ev_col_CupCol_Slot_drag", true},
        {"[0.2, 0.2]", StickMode::FreeForceIn, "ev_col_CupCol_Shelf_submit", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.placeSize) + " " + c.eventId);
        // Digits in the part's name are not part of its basic name.
        ASSERT_TRUE(LoadStick(R"({"type": "ZovStickable"})", c.placeSize, "Holder", "Slot12"));
        ASSERT_TRUE(Cup()->Parts().Data);
        ASSERT_GT(Cup()->Parts().Data->m_size.x, 0.2f);
        StickableEv rule = Rule(c.mode);
        rule.m_eventId = c.eventId;
        Stick()->m_stickEvs = {rule};
        EXPECT_EQ(Stick()->IsValidToCollide(On<ZovPlaceColliderPart>("Slot12")), c.valid);
    }
}

TEST_F(StickableTest, ForceInMovesJustInsideOrCentres) {
    using B = platform::Bounds;
    struct Case {
        B child, place;
        Vector2 want;
    };
    const Case cases[] = {
        {B({0, 0, 0}, {1, 1, 0}), B({0, 0, 0}, {4, 4, 0}), {0, 0}},        // inside already
        {B({-1.8f, 0, 0}, {1, 1, 0}), B({0, 0, 0}, {4, 4, 0}), {0.3f, 0}},  // over the left edge
        {B({1.8f, 1.9f, 0}, {1, 1, 0}), B({0, 0, 0}, {4, 4, 0}), {-0.3f, -0.4f}},
        {B({0.5f, -1.8f, 0}, {3, 1, 0}), B({0, 0, 0}, {2, 4, 0}), {-0.5f, 0.3f}},  // wider: centred on x
    };
    for (const Case& c : cases) {
        const Vector2 got = ZovStickable::GetForceInMove(c.child, c.place);
        EXPECT_NEAR(got.x, c.want.x, 1e-5);
        EXPECT_NEAR(got.y, c.want.y, 1e-5);
    }
}

// A character's hand holds things beside its body, nearer for a kid; other parts are their node.
TEST_F(StickableTest, HandStickPointsSitBesideTheBody) {
    struct Case {
        const char* owner;
        const char* part;
        Vector2 offset;
    };
    const Case cases[] = {
        {"Mom", "HandRightCollider", {0.986f, -0.2f}},   {"Mom", "HandLeftCollider", {-0.986f, -0.2f}},
        {"Kid_Girl", "HandRightCollider", {0.59f, -0.24f}}, {"Kid_Girl", "HandLeftCollider", {-0.59f, -0.24f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.owner) + " " + c.part);
        ASSERT_TRUE(LoadStick(R"({"type": "ZovStickable"})", "[1, 1]", c.owner, c.part));
        const Vector2 got = StickableTargetPosGenerator().GetPos(On<ZovPlaceColliderPart>(c.part));
        ExpectNear(got, XY(Obj(c.owner)->Parts().Trans()->position()) + c.offset, "hand");
    }
    ASSERT_TRUE(LoadStick());
    ExpectNear(StickableTargetPosGenerator().GetPos(HolderPart()), World("HolderColliderPart"), "other part");
}

}  // namespace
