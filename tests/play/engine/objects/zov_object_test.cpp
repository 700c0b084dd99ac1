/*
 * Builds small play objects from JSON, sets them up and checks what their companions report:
 * measured parts, water materials, bottom point, sorting order, parent links and tweens. Most
 * tests load a node, call Setup and then read or drive one companion directly; frames pass only
 * where a test calls UpdateObject itself. Setup is the step that fills the companions from the
 * node tree, so nearly everything checked here depends on it having run. The string comparison and
 * the repeated-reference count are tested without a play object.
 */
#include "play/engine/objects/zov_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/ext/scene/transform_ext.h"
#include "platform/render/material.h"
#include "play/engine/objects/referrence_unique_check.h"
#include "play/engine/objects/zov_utils.h"
#include "tween/components/tween_scale.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_scale.h"
#include "tests/support/play_test.h"

using namespace platform;
using play_testing::PlayTest;

namespace {

// The extra text goes between the position and the components, so it must start with a comma, as
// in the tag given to Shine.
std::string Sprite(const std::string& name, const std::string& pos, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "pos": )" + pos + extra +
           R"(, "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Demo/box"}]})";
}

// A toy whose parts span x -0.5..2 and y -0.5..1.5 around its origin (the box sprite is 1 x 1),
// with parts that the measurement must leave out or ignore.
std::string Toy(const std::string& placement) {
    // The Parts node has a turn of its own, so measuring has to level it as well as the object.
    // Body covers -0.5..0.5 on both axes, Arm reaches x = 2 and Head reaches y = 1.5. The far-off
    // sprites would visibly stretch the box if one were measured by mistake: Shine alone would
    // raise the top to 6.5.
    return R"({"name": "Toy", )" + placement + R"(, "components": [{"type": "ZovObject"}], "children": [
        {"name": "Parts", "rot": 15, "children": [)" +
           Sprite("Body", "[0, 0]") + "," + Sprite("Arm", "[1.5, 0]") + "," + Sprite("Head", "[0, 1]") + "," +
           // An object of its own inside the parts: its sprite counts, nothing below it does.
           R"({"name": "Badge", "components": [{"type": "ZovObject"},
               {"type": "SpriteRenderer", "sprite": "Sprites/Demo/box"}], "children": [)" + Sprite("Pin", "[7, 7]") + "]}," +
           Sprite("debugMarker", "[9, 9]") + "," + Sprite("Sample", "[-9, 0]") + "," +
           Sprite("Shine", "[0, 6]", R"(, "tag": "NonPart")") + "," +
           R"({"name": "TapArea", "components": [{"type": "BoxCollider2D", "size": [2, 2]}]}]}]})";
}

class ZovObjectTest : public PlayTest {
protected:
    // Loading alone leaves the companions empty, so Setup has to be called before a test reads
    // them.
    ZovObject* SetUpObject(const std::string& json) {
        Node* n = Load(json);
        auto* o = n->GetComponent<ZovObject>();
        o->Setup();
        return o;
    }
};

// Sizes are in the object's own units, so a turn of 30 and a scale of 2 by 3 must give the same
// numbers as the upright toy: 2 - (-0.5) = 2.5 wide and 1.5 - (-0.5) = 2 high.
TEST_F(ZovObjectTest, MeasuringARotatedScaledObjectMatchesItUprightAndRestoresItsPose) {
    ZovObject* upright = SetUpObject(Toy(R"("pos": [2, 1])"));
    ZovObject* turned = SetUpObject(Toy(R"("pos": [2, 1], "rot": 30, "scale": [2, 3])"));
    for (ZovObject* o : {upright, turned}) {
        ASSERT_NE(o->Parts().Data, nullptr);
        const PartData& d = *o->Parts().Data;
        EXPECT_NEAR(d.m_size.x, 2.5f, 1e-4f);
        EXPECT_NEAR(d.m_size.y, 2.0f, 1e-4f);
        EXPECT_NEAR(d.m_halfSize.x, 1.25f, 1e-4f);
        // Origin minus the middle of the parts: the parts reach further right and up.
        EXPECT_NEAR(d.m_partMidToObjectGap.x, -0.75f, 1e-4f);
        // The middle of the parts is halfway along -0.5..2 and -0.5..1.5, at (0.75, 0.5), hence
        // gaps of -0.75 and -0.5.
        EXPECT_NEAR(d.m_partMidToObjectGap.y, -0.5f, 1e-4f);
        EXPECT_EQ(d.m_spriteRight->node()->name(), "Arm");
        EXPECT_EQ(d.m_spriteTop->node()->name(), "Head");
        // The left and bottom edges tie between Body and Head: the earlier sprite keeps them.
        EXPECT_EQ(d.m_spriteLeft->node()->name(), "Body");
        // On this edge Body shares -0.5 with Arm and Badge, while Head begins only at 0.5.
        EXPECT_EQ(d.m_spriteBottom->node()->name(), "Body");
        std::vector<std::string> names;
        for (auto* s : o->Parts().Sprites()) names.push_back(s->node()->name());
        // The list follows tree order and is wider than the measurement: Shine is in it although
        // its position did not count towards the size. Pin, debugMarker and Sample are in neither.
        EXPECT_EQ(names, (std::vector<std::string>{"Body", "Arm", "Head", "Badge", "Shine"}));
        ASSERT_NE(o->Parts().TapArea(), nullptr);
        EXPECT_EQ(o->Parts().TapArea()->node()->name(), "TapArea");
    }
    Node* t = turned->node();
    // Measuring levels the object and its Parts, so both turns and the scale have to be back
    // afterwards.
    EXPECT_NEAR(TransformExt::LocalRotation(t), 30.0f, 1e-3f);
    EXPECT_EQ(t->localScale(), (Vector3{2, 3, 1}));
    EXPECT_NEAR(TransformExt::LocalRotation(t->FindChild("Parts")), 15.0f, 1e-3f);
}

// These two tags keep a sprite out of the list altogether, unlike NonPart, which only keeps it out
// of the size. With nothing left to measure, Data stays null, so readers must check it before use.
TEST_F(ZovObjectTest, PartsMadeOnlyOfSpeciallyTaggedSpritesMeasureAsNoSprites) {
    ZovObject* o = SetUpObject(R"({"name": "Cup", "components": [{"type": "ZovObject"}], "children": [
        {"name": "Parts", "children": [)" + Sprite("Tea", "[0, 0]", R"(, "tag": "DrinkTexture")") + "," +
                               Sprite("Flash", "[1, 0]", R"(, "tag": "CameraFlash")") + "]}]}");
    EXPECT_EQ(o->Parts().Data, nullptr);
    EXPECT_TRUE(o->Parts().Sprites().empty());
    // The material operations have nothing to act on.
    auto water = Material::Create();
    // Tea is a sprite under Parts but not in the list, so it keeps the default material.
    o->Parts().SetDeepWater(water, Color{0, 0, 1, 1});
    EXPECT_EQ(o->node()->Find("Parts/Tea")->GetComponent<SpriteRenderer>()->material(), Material::defaultSprite());
}

TEST_F(ZovObjectTest, WaterMaterialIsSharedAndDisposedOnceWhenTheObjectLeaves) {
    ZovObject* o = SetUpObject(Toy(R"("pos": [0, 0])"));
    auto water = Material::Create("Water/Surface");
    // The sprites get the very material passed in, not copies, so one colour and one wave position
    // serve the whole object. The position is stored as a four-part vector with 0 last.
    o->Parts().SetOnSurfaceWater(water, Color{0, 0.5f, 1, 1}, Vector3{3, -1, 0.5f});
    for (auto* s : o->Parts().Sprites()) EXPECT_EQ(s->material(), water);
    EXPECT_EQ(water->GetColor("_Color"), (Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(water->GetVector("_WaveWorldPosition"), (Vector4{3, -1, 0.5f, 0}));

    int disposed = 0;
    auto dispose = [&](const std::shared_ptr<Material>& m) {
        EXPECT_EQ(m, water);
        ++disposed;
        Material::Destroy(m);
    };
    // Five sprites hold the same material, yet the disposer may run only once for it, because it
    // destroys the material.
    o->Parts().SetOutOffSurfaceWater(Material::defaultSprite(), dispose);
    EXPECT_EQ(disposed, 1);
    for (auto* s : o->Parts().Sprites()) EXPECT_EQ(s->material(), Material::defaultSprite());
    // Already out: nothing more to dispose.
    o->Parts().SetOutOffDeepWater(Material::defaultSprite(), dispose);
    // The sprites already carry the default material, so leaving by the deep-water call finds no
    // water material to hand over, and the default one must not be disposed of in its place.
    EXPECT_EQ(disposed, 1);
    EXPECT_TRUE(water->destroyed());
    // The local pointer still keeps the destroyed material reachable, and destroying it a second
    // time has to be harmless.
    Material::Destroy(water);
}

TEST_F(ZovObjectTest, BottomPointComesFromTheUprightBoxAndSurvivesAZeroScale) {
    ZovObject* o = SetUpObject(R"({"name": "Pot", "rot": 40, "scale": [1, 2],
        "components": [{"type": "ZovObject", "m_bottom": {"ref": "Parts/Base", "component": "BoxCollider2D"}}],
        "children": [{"name": "Parts", "rot": 10, "children": [
          {"name": "Base", "pos": [0.5, -1], "components": [{"type": "BoxCollider2D", "size": [2, 1], "offset": [0, 0.25]}]}]}]})");
    ASSERT_NE(o->Bottom(), nullptr);
    // Local (0.5, -1) plus the offset, less half the box height in the object's units.
    EXPECT_NEAR(o->Bottom()->NormalizedBottomPos.x, 0.5f, 1e-4f);
    // -1 + 0.25 - 0.5 = -1.25. The object's y scale of 2 stretches box and offset alike and
    // cancels out.
    EXPECT_NEAR(o->Bottom()->NormalizedBottomPos.y, -1.25f, 1e-4f);
    EXPECT_NEAR(TransformExt::LocalRotation(o->node()), 40.0f, 1e-3f);
    EXPECT_NEAR(TransformExt::LocalRotation(o->node()->FindChild("Parts")), 10.0f, 1e-3f);

    o->node()->SetLocalScale(Vector3{1, 0, 1});
    // Converting to the object's units would divide by the y scale, which is now 0, so the point
    // has to stay finite and keep its earlier height.
    o->Bottom()->ReInit();
    EXPECT_NEAR(o->Bottom()->NormalizedBottomPos.y, -1.25f, 1e-4f);
    EXPECT_TRUE(std::isfinite(o->Bottom()->NormalizedBottomPos.x));
    // Back at a real scale, a resized box moves the point; the object's own scale cancels out.
    o->node()->SetLocalScale(Vector3{1, 3, 1});
    o->Bottom()->Box()->SetSize(Vector2{2, 2});
    o->Bottom()->ReInit();
    // The box is now 2 high, so the point drops by half the growth: -1 + 0.25 - 1 = -1.75.
    EXPECT_NEAR(o->Bottom()->NormalizedBottomPos.y, -1.75f, 1e-4f);

    ZovObject* plain = SetUpObject(R"({"name": "Ball", "components": [{"type": "ZovObject"}]})");
    // Without an m_bottom reference or a Parts child these are null, so callers must test them
    // first.
    EXPECT_EQ(plain->Bottom(), nullptr);
    EXPECT_EQ(plain->Parts().Trans(), nullptr);
    EXPECT_EQ(plain->Parts().TapArea(), nullptr);
}

TEST_F(ZovObjectTest, SortingOrderWritesClampAtZero) {
    ZovObject* o = SetUpObject(R"({"name": "Lamp", "components": [{"type": "ZovObject"},
        {"type": "SortingGroup", "sortingLayer": "Props", "order": 2}]})");
    EXPECT_EQ(o->LayerSortingOrder(), 2);
    o->SetLayerSortingOrder(-3);
    EXPECT_EQ(o->LayerSortingOrder(), 0);
    o->SetLayerSortingOrder(5);
    // The order lives in the node's SortingGroup, so a write through the object shows up there.
    EXPECT_EQ(o->SortingGroup()->sortingOrder(), 5);
}

// The pattern comes first and the value second: "Pot" begins "PotLid", so StartsWith holds. The
// last row passes a number outside the enum and still expects true for two equal strings.
TEST(ZovUtilsTest, ComparisonTypesMatchCaseSensitively) {
    struct Case {
        const char* pattern;
        const char* value;
        ComparisonType type;
        bool expected;
    } cases[] = {
        {"Lid", "lid", ComparisonType::Match, false},  {"Lid", "Lid", ComparisonType::Match, true},
        {"Lid", "lid", ComparisonType::NotEqual, true}, {"Lid", "Lid", ComparisonType::NotEqual, false},
        {"Pot", "PotLid", ComparisonType::StartsWith, true}, {"pot", "PotLid", ComparisonType::StartsWith, false},
        {"Lid", "PotLid", ComparisonType::EndsWith, true}, {"tL", "PotLid", ComparisonType::Contain, true},
        {"x", "PotLid", ComparisonType::Contain, false},
        {"Lid", "Lid", static_cast<ComparisonType>(99), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZovUtils::CheckWithComparisonType(c.pattern, c.value, c.type), c.expected)
            << c.pattern << " / " << c.value << " / " << static_cast<int>(c.type);
}

TEST_F(ZovObjectTest, ParentingMovesAChildBetweenParentsOnce) {
    Node* root = Load(R"({"name": "Room", "children": [
        {"name": "A", "components": [{"type": "ZovObject"}]}, {"name": "B", "components": [{"type": "ZovObject"}]},
        {"name": "C", "components": [{"type": "ZovObject"}]}]})");
    ZovObject* a = Obj(root, "A");
    ZovObject* b = Obj(root, "B");
    ZovObject* c = Obj(root, "C");
    for (ZovObject* o : {a, b, c}) o->Setup();
    c->Parenting().SetParent(a);
    // Setting the same parent again must not list the child twice.
    c->Parenting().SetParent(a);
    EXPECT_EQ(a->Parenting().Childs(), (std::vector<ZovObject*>{c}));
    // Moving to a new parent also takes the child out of the old parent's list, so it is never in
    // both.
    c->Parenting().SetParent(b);
    EXPECT_TRUE(a->Parenting().Childs().empty());
    EXPECT_EQ(b->Parenting().Childs(), (std::vector<ZovObject*>{c}));
    EXPECT_EQ(c->Parenting().Parent(), b);
    // There is no clearing a parent.
    c->Parenting().SetParent(nullptr);
    EXPECT_EQ(c->Parenting().Parent(), b);
    // A destroyed child drops out of the list rather than dangling.
    Object::DestroyImmediate(c->node());
    EXPECT_TRUE(b->Parenting().Childs().empty());
    int visited = 0;
    b->Parenting().Loop([&](ZovObject*) { ++visited; });
    // Loop skips the destroyed child too, so a visitor is not handed a dead object.
    EXPECT_EQ(visited, 0);
}

TEST_F(ZovObjectTest, PlayTweenCallsBackOnlyForTweensThatRan) {
    ZovObject* o = SetUpObject(R"({"name": "Jar", "components": [{"type": "ZovObject"},
        {"type": "TweenScale", "m_tweenData": {"m_id": "tw_drag_scale_up"}, "m_type": "Transform",
         "m_scaleData": [{"m_scale": [2, 2], "m_tween": {"m_tweenType": "To", "m_easeType": "Linear",
           "m_timeData": {"m_duration": {"m_min": 0.5, "m_max": 0.5}}}}]}]})");
    int done = 0;
    // An unknown id starts nothing and drops its callback, so code that waits for the callback
    // would wait forever.
    o->Tweener().PlayTween("tw_missing", [&] { ++done; });
    // Ids match regardless of case: this starts the tween authored in lower case.
    o->Tweener().PlayTween("TW_DRAG_SCALE_UP", [&] { ++done; });
    EXPECT_TRUE(o->Tweener().IsTweenPlaying("tw_drag_scale_up"));
    // Already playing: this call starts nothing and will never call back.
    o->Tweener().PlayTween("tw_drag_scale_up", [&] { done += 10; });
    // 60 steps of 1/30 s make 2 s, well past the 0.5 s tween. A count of exactly 1 then shows that
    // neither the missing id (+1) nor the repeated call (+10) called back.
    for (int i = 0; i < 60; ++i) o->UpdateObject(1.0f / 30);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(o->node()->localScale().x, 2.0f, 1e-4f);

    // An empty callback is allowed. No frame passes before the stop, so the tween cannot have
    // ended by itself.
    o->Tweener().PlayTween("tw_drag_scale_up", {});
    o->Tweener().StopScaleTweens();
    EXPECT_FALSE(o->Tweener().IsTweenPlaying("tw_drag_scale_up"));
}

TEST_F(ZovObjectTest, UniqueCheckCountsRepeatedReferences) {
    Node* a = Node::Create("A");
    Node* b = Node::Create("B");
    ReferrenceUniqueCheck check;
    check.AddRange({a, b, nullptr});
    EXPECT_TRUE(check.IsAllUnique());
    // With the range above, a has now been added three times. The count is the total, not the
    // number of extras, and b, seen once, is not reported.
    check.AddData(a);
    check.AddData(a);
    EXPECT_FALSE(check.IsAllUnique());
    auto repeated = check.GetAllNotUnique();
    ASSERT_EQ(repeated.size(), 1u);
    EXPECT_EQ(repeated[0].obj.Get(), a);
    EXPECT_EQ(repeated[0].existCount, 3);
}

}  // namespace

// Before Setup the companions exist but are empty, so they can be called and even updated without
// a null check. Bottom is the exception and is a null pointer.
TEST_F(ZovObjectTest, AnObjectNeverSetUpHasEmptyCompanionsUntilSetupGathersItsNode) {
    Node* n = Load(R"({"name": "Kite", "components": [{"type": "ZovObject"},
        {"type": "TweenScale", "m_tweenData": {"m_id": "tw_kite"}, "m_type": "Transform"}],
        "children": [{"name": "Parts", "children": [{"name": "Body",
            "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Demo/box"}]}]}]})");
    auto* o = n->GetComponent<ZovObject>();
    EXPECT_EQ(o->RootTransform().Trans(), nullptr);
    EXPECT_EQ(o->Parts().Trans(), nullptr);
    EXPECT_EQ(o->Parts().Data, nullptr);
    EXPECT_EQ(o->Parenting().Parent(), nullptr);
    EXPECT_TRUE(o->Tweener().tweens().empty());
    EXPECT_TRUE(o->ComponentSystem().Components().empty());
    EXPECT_EQ(o->Bottom(), nullptr);
    o->UpdateObject(1.0f / 30);
    // What was filed into the empty companions does not survive Setup.
    o->Tweener().AddTween(std::make_shared<CTweenScale>("tw_early", n, Vector2{2, 2}, 0.5f, 0.0f, Easing::Linear,
                                                        TargetType::Transform));

    o->Setup();
    EXPECT_EQ(o->RootTransform().Trans(), n);
    EXPECT_EQ(o->Parts().Trans(), n->FindChild("Parts"));
    ASSERT_NE(o->Parts().Data, nullptr);
    // Only the tween authored on the node is left: Setup starts the list afresh instead of adding
    // to it, so tweens made in code must be added after Setup.
    ASSERT_EQ(o->Tweener().tweens().size(), 1u);
    EXPECT_EQ(o->Tweener().tweens()[0]->TweenId(), "tw_kite");
}
