/*
 * Checks helpers that work on nodes and components: reading and writing position, rotation and
 * scale, searching up and down the tree, walking it with callbacks, cloning, and destroying
 * children. Each test builds a small tree in a fresh scene. Marker components carry an id, so that
 * the results of a search or a copy can be told apart by pointer or by number.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/ext/scene/component_ext.h"
#include "framework/ext/scene/scene_node_ext.h"
#include "framework/ext/scene/transform_ext.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using testing_support::Recorder;

namespace {

class Marker : public Behaviour {
    QLLBY_COMPONENT(Marker)

public:
    int id = 0;
    // Declares id as a field of the component. The clone test expects a copy to carry the same id
    // as its source.
    void Describe(Fields& f) override { f.Field("id", id); }
};
QLLBY_REGISTER_COMPONENT(Marker);

Marker* Mark(Node* n, int id) {
    auto* m = n->AddComponent<Marker>();
    m->id = id;
    return m;
}

class TransformExtTest : public AppTest {
protected:
    void SetUp() override { NewScene(); }
};

TEST_F(TransformExtTest, PositionsKeepZAndLocalFloatArraysDoNotDrift) {
    Node* parent = Node::Create("P");
    parent->SetLocalPosition({0, 0, 5});
    Node* t = Node::Create("T", parent);
    t->SetLocalPosition({0, 0, -1});
    const float pos[2] = {3, 4};
    // Repeating the call must change nothing. A setter that mixed world and local z would shift z
    // by the parent's 5 on every round.
    for (int i = 0; i < 3; ++i) TransformExt::SetLocalPos(t, pos);
    EXPECT_EQ(t->localPosition(), Vector3(3, 4, -1));
    TransformExt::SetPos(t, Vector2{10, 20});
    // World z is the parent's 5 plus the local -1, and setting x and y must leave it there.
    EXPECT_NEAR(TransformExt::Z(t), 4, 1e-5);
    EXPECT_NEAR(TransformExt::X(t), 10, 1e-5);
    TransformExt::AddY(t, 1);
    EXPECT_NEAR(TransformExt::Y(t), 21, 1e-5);
    TransformExt::SetLocalX(t, -2);
    // Local y equals world y here, because the parent has no offset in x or y.
    EXPECT_EQ(TransformExt::LocalPos(t), Vector2(-2, 21));
}

TEST_F(TransformExtTest, RotationFoldsAndScaleSettersTreatZDifferently) {
    Node* t = Node::Create("T");
    struct {
        // reads is the angle folded into the range above -180 up to and including 180: 540 - 360
        // gives 180, and -180 is reported as 180.
        float angle, reads;
    } cases[] = {{-90, -90}, {270, -90}, {180, 180}, {0, 0}, {540, 180}, {-180, 180}};
    for (auto c : cases) {
        TransformExt::SetLocalRotation(t, c.angle);
        EXPECT_NEAR(TransformExt::LocalRotation(t), c.reads, 1e-3) << c.angle;
    }
    TransformExt::SetLocalRotation(t, 170);
    // 170 + 200 = 370, which is one full turn and 10 degrees.
    TransformExt::AddRotation(t, 200);
    EXPECT_NEAR(TransformExt::LocalRotation(t), 10, 1e-3);

    t->SetLocalScale({2, 2, 3});
    // Scale keeps the z of 3 that was there, while SetScale below puts z to 1.
    TransformExt::Scale(t, Vector2{4, 5});
    EXPECT_EQ(t->localScale(), Vector3(4, 5, 3));
    TransformExt::SetScale(t, Vector2{4, 5});
    EXPECT_EQ(t->localScale(), Vector3(4, 5, 1));
}

TEST_F(TransformExtTest, SearchesThroughParentsAndChildren) {
    Node* root = Node::Create("Root");
    Node* shelf = Node::Create("Shelf", root);
    Node* frame = Node::Create("BigDoorFrame", shelf);
    Node* door = Node::Create("Door", root);
    Marker* mr = Mark(root, 1);
    Marker* ms = Mark(shelf, 2);
    Marker* mf = Mark(frame, 3);
    // The match ignores case and accepts a part of the name. BigDoorFrame lies deeper than Door
    // but is reached first, because its parent Shelf is the root's first child.
    EXPECT_EQ(TransformExt::FindChildByNameContaining(root, "door"), frame) << "depth first, pre-order";
    // Empty text matches any name, so the first node visited is returned. That is Shelf and not
    // Root: the search starts below the node passed in.
    EXPECT_EQ(TransformExt::FindChildByNameContaining(root, ""), shelf);
    EXPECT_EQ(TransformExt::FindChildByNameContaining(root, "nothing"), nullptr);
    // BigDoorFrame contains the text as well, but it is a grandchild, and this search looks at
    // direct children alone.
    EXPECT_EQ(TransformExt::FindContains(root, "DOOR"), (std::vector<Node*>{door}));
    // The flag says whether the node itself takes part: with false the search begins at the
    // parent, Shelf; with true it finds the frame's own Marker.
    EXPECT_EQ(TransformExt::GetComponentThroughParent<Marker>(frame, false), ms);
    EXPECT_EQ(TransformExt::GetComponentThroughParent<Marker>(frame, true), mf);
    EXPECT_EQ(TransformExt::GetComponentThroughParent<Marker>(root, false), nullptr);
    EXPECT_EQ(TransformExt::GetComponentsThroughParent<Marker>(frame), (std::vector<Marker*>{mf, ms, mr}));
    EXPECT_TRUE(TransformExt::GetComponentInDirectChildren<Marker>(frame).empty()) << "empty, not absent";
    // Door has no Marker and the one on the frame sits a level too deep, which leaves Shelf's.
    EXPECT_EQ(TransformExt::GetComponentInDirectChildren<Marker>(root), (std::vector<Marker*>{ms}));
}

TEST_F(TransformExtTest, WalksVisitChildrenAndStopWherePredicateSaysSo) {
    Node* root = Node::Create("Root");
    Node* a = Node::Create("A", root);
    Node::Create("A1", a);
    Node* b = Node::Create("B", root);
    Node::Create("B1", b);
    std::vector<std::string> seen;
    // The children of the start node are visited even though the callback returns false for Root.
    // For A and B, false keeps the walk out of their subtrees.
    SceneNodeExt::IterateSelfAndChildren(root, [&](Node* n) {
        seen.push_back(n->name());
        return false;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"Root", "A", "B"}));
    seen.clear();
    SceneNodeExt::IterateChildren(root, [&](Node* n) {
        seen.push_back(n->name());
        // True for B alone opens its subtree, so B1 is seen and A1 is not.
        return n->name() == "B";
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "B1"}));
    seen.clear();
    // The walk begins at the parent, so A1 itself is not visited, and it ends at Root, which has
    // no parent.
    ComponentExt::IterateParent(a->GetChild(0), [&](Node* n) {
        seen.push_back(n->name());
        return true;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "Root"}));

    Mark(root, 1);
    Mark(b, 2);
    // The ids follow the depth of the nodes: Root 1, B 2, A1 3. A depth-first walk would give 1,
    // 3, 2, since A comes before B.
    Mark(a->GetChild(0), 3);
    a->SetActive(false);
    std::vector<int> order;
    for (auto* m : SceneNodeExt::GetComponentsInChildrenBreadthFirst<Marker>(root)) order.push_back(m->id);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3})) << "generation by generation, inactive included";
    // A has no Marker of its own and is inactive; the one on its child A1 still counts.
    EXPECT_TRUE(SceneNodeExt::HasComponentInChildren<Marker>(a));
    SceneNodeExt::SetLayer(root, 6, true);
    EXPECT_EQ(a->GetChild(0)->layer(), 6);
}

TEST_F(TransformExtTest, ComponentIdentityCloneAndChildDestruction) {
    Node* n = Node::Create("N");
    Marker* m1 = Mark(n, 1);
    Recorder* r = n->AddComponent<Recorder>();
    EXPECT_TRUE(ComponentExt::Same(m1, r)) << "two components on one object are the same";
    EXPECT_FALSE(ComponentExt::Same(m1, nullptr));
    EXPECT_FALSE(SceneNodeExt::Same(n, nullptr));

    Node* parent = Node::Create("Parent");
    parent->SetLocalPosition({5, 0, 0});
    n->SetLocalPosition({1, 2, 0});
    // The copy keeps the local numbers (1, 2, 0) under a parent at x = 5, so in the world it
    // stands at x = 6, not at the source's x = 1.
    Marker* copy = SceneNodeExt::Clone<Marker>(n, parent, "Copy");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->node()->name(), "Copy");
    EXPECT_EQ(copy->node()->localPosition(), Vector3(1, 2, 0)) << "local placement kept";
    EXPECT_EQ(copy->id, 1);

    std::vector<Marker*> list;
    ComponentExt::CloneToParent<Marker>(list, 3, nullptr);
    EXPECT_TRUE(list.empty()) << "an empty list does nothing";
    list.push_back(copy);
    int cloned = 0;
    // 2 is the number of copies to add, not the final size: the list grows from 1 to 3. The new
    // nodes join the parent of the existing copy, which then has 3 children.
    ComponentExt::CloneToParent<Marker>(list, 2, [&](Marker*) { ++cloned; });
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(cloned, 2);
    EXPECT_EQ(parent->childCount(), 3);
    SceneNodeExt::DestroyChildren(parent);
    // The count is 0 directly after the call, without a frame passing in between.
    EXPECT_EQ(parent->childCount(), 0);
}

}  // namespace
