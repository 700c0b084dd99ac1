#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/physics/physics_world.h"
#include "tests/platform/physics/physics_test_support.h"

using namespace platform;
using physics_test::PhysicsTest;

namespace {

using Journal = std::vector<std::string>;

Journal& J() {
    static Journal j;
    return j;
}

// Writes "<label>.<Message>(<other collider's node or null>)" for every trigger message.
class TriggerLog : public Behaviour {
public:
    explicit TriggerLog(std::string l, bool logUpdate = false) : label(std::move(l)), logUpdate_(logUpdate) {}
    std::string label;
    std::function<void(Collider2D*)> onEnter;

    void OnTriggerEnter2D(Collider2D* other) override {
        Note("Enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(Collider2D* other) override { Note("Stay", other); }
    void OnTriggerExit2D(const Ref<Collider2D>& other) override { Note("Exit", other.Get()); }
    void Update() override {
        if (logUpdate_) J().push_back(label + ".Update");
    }

private:
    void Note(const char* what, Collider2D* other) {
        J().push_back(label + "." + what + "(" + (other ? other->name() : "null") + ")");
    }
    bool logUpdate_;
};

class TriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        J().clear();
    }
    // The journal of one frame.
    Journal Frame() {
        J().clear();
        Step();
        return J();
    }
    // A trigger at the origin and a solid box to its right, each with a logger.
    void MakePair(Vector3 bPos = {5, 0, 0}) {
        a = Box("A", {0, 0, 0}, {1, 1});
        a->SetIsTrigger(true);
        a->node()->AddComponent<TriggerLog>("A");
        b = Box("B", bPos, {1, 1});
        b->node()->AddComponent<TriggerLog>("B");
    }
    static Journal Both(const std::string& what, const std::string& aOther = "B", const std::string& bOther = "A") {
        return {"A." + what + "(" + aOther + ")", "B." + what + "(" + bOther + ")"};
    }

    BoxCollider2D* a = nullptr;
    BoxCollider2D* b = nullptr;
};

TEST_F(TriggerTest, EnterStayExitThroughMovesDisablingAndDeactivation) {
    MakePair();
    EXPECT_EQ(Frame(), Journal{});

    b->node()->SetPosition({0.5f, 0, 0});
    EXPECT_EQ(Frame(), Both("Enter"));
    EXPECT_EQ(Frame(), Both("Stay"));
    EXPECT_EQ(Frame(), Both("Stay"));

    b->node()->SetPosition({5, 0, 0});
    EXPECT_EQ(Frame(), Both("Exit"));
    EXPECT_EQ(Frame(), Journal{});

    b->node()->SetPosition({0.5f, 0, 0});
    EXPECT_EQ(Frame(), Both("Enter"));

    b->SetEnabled(false);
    EXPECT_EQ(Frame(), Both("Exit"));
    EXPECT_EQ(Frame(), Journal{});

    // Enabled while it already overlaps: Enter on the next step.
    b->SetEnabled(true);
    EXPECT_EQ(Frame(), Both("Enter"));

    // The inactive side still hears that its pair ended.
    b->node()->SetActive(false);
    EXPECT_EQ(Frame(), Both("Exit"));
    b->node()->SetActive(true);
    EXPECT_EQ(Frame(), Both("Enter"));

    // Off and on again between two steps: the old pair ends, a new one starts.
    a->SetEnabled(false);
    a->SetEnabled(true);
    Journal expected = Both("Exit");
    for (auto& e : Both("Enter")) expected.push_back(e);
    EXPECT_EQ(Frame(), expected);
    EXPECT_EQ(Frame(), Both("Stay"));
}

TEST_F(TriggerTest, DestroyedCollidersEndTheirPairsWithAnExit) {
    MakePair({0.5f, 0, 0});
    EXPECT_EQ(Frame(), Both("Enter"));

    // Only the collider goes: its node still hears the exit; the other side gets null.
    Node* nodeB = b->node();
    Object::DestroyImmediate(b);
    EXPECT_EQ(Frame(), (Journal{"A.Exit(null)", "B.Exit(A)"}));
    EXPECT_EQ(Frame(), Journal{});

    nodeB->AddComponent<BoxCollider2D>();
    EXPECT_EQ(Frame(), Both("Enter"));

    // Destroying the whole node during a frame: it hears nothing more, the other side an exit.
    app.Post([nodeB] { Object::Destroy(nodeB); });
    EXPECT_EQ(Frame(), Both("Stay"));
    EXPECT_EQ(Frame(), (Journal{"A.Exit(null)"}));
    EXPECT_EQ(PhysicsWorld::Of(app).contactCount(), 0u);
}

// A teardown takes many colliders at once: their pairs end in the order the colliders left, each
// one's pairs in pair order (older collider first), a pair shared by two leavers with the first.
TEST_F(TriggerTest, ExitsOfManyLeaversComeInLeavingThenPairOrder) {
    // Four overlapping boxes, D the only solid one: every pair but none of D with itself.
    std::vector<BoxCollider2D*> boxes;
    for (const char* name : {"A", "B", "C", "D"}) {
        BoxCollider2D* box = Box(name, {0, 0, 0}, {1, 1});
        box->SetIsTrigger(std::string(name) != "D");
        box->node()->AddComponent<TriggerLog>(name);
        boxes.push_back(box);
    }
    Frame();
    ASSERT_EQ(PhysicsWorld::Of(app).contactCount(), 6u);

    boxes[2]->SetEnabled(false);  // C: its pairs A-C, B-C, C-D
    boxes[0]->SetEnabled(false);  // A: what is left of its pairs, A-B, A-D
    EXPECT_EQ(PhysicsWorld::Of(app).contactCount(), 1u) << "only B-D stands";
    EXPECT_EQ(Frame(), (Journal{"A.Exit(C)", "C.Exit(A)", "B.Exit(C)", "C.Exit(B)", "C.Exit(D)", "D.Exit(C)",
                                "A.Exit(B)", "B.Exit(A)", "A.Exit(D)", "D.Exit(A)", "B.Stay(D)", "D.Stay(B)"}));
}

// Pairs whose two nodes both go hear nothing; one whose other side stays still ends with an exit.
TEST_F(TriggerTest, APairOfTwoDestroyedNodesEndsSilently) {
    MakePair({0.5f, 0, 0});
    BoxCollider2D* c = Box("C", {0, 0.2f, 0}, {1, 1});
    c->node()->AddComponent<TriggerLog>("C");
    Frame();
    ASSERT_EQ(PhysicsWorld::Of(app).contactCount(), 2u) << "A-B and A-C; B and C are both solid";
    Node* nodeA = a->node();
    Node* nodeB = b->node();
    app.Post([nodeA, nodeB] {
        Object::Destroy(nodeA);
        Object::Destroy(nodeB);
    });
    Frame();
    EXPECT_EQ(Frame(), (Journal{"C.Exit(null)"}));
    EXPECT_EQ(PhysicsWorld::Of(app).contactCount(), 0u);
}

struct PairCase {
    std::string name;
    bool aTrigger, bTrigger;
    int layerA, layerB;
    bool ignoreLayers, sameNode;
    Vector3 bPos;
    Journal firstStep;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class PairRule : public TriggerTest, public testing::WithParamInterface<PairCase> {};

TEST_P(PairRule, TriggerPairsNeedATriggerAndLayersThatCollide) {
    const PairCase& c = GetParam();
    a = Box("A", {0, 0, 0}, {1, 1});
    a->SetIsTrigger(c.aTrigger);
    a->node()->SetLayer(c.layerA);
    a->node()->AddComponent<TriggerLog>("A");
    if (c.sameNode) {
        b = a->node()->AddComponent<BoxCollider2D>();
    } else {
        b = Box("B", c.bPos, {1, 1});
        b->node()->AddComponent<TriggerLog>("B");
    }
    b->SetIsTrigger(c.bTrigger);
    b->node()->SetLayer(c.layerB);
    if (c.ignoreLayers) Physics2D::IgnoreLayerCollision(c.layerA, c.layerB);
    EXPECT_EQ(Frame(), c.firstStep);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PairRule,
    testing::Values(
        PairCase{"TriggerMeetsSolid", true, false, 0, 0, false, false, {0.5f, 0, 0}, {"A.Enter(B)", "B.Enter(A)"}},
        PairCase{"SolidMeetsTrigger", false, true, 0, 0, false, false, {0.5f, 0, 0}, {"A.Enter(B)", "B.Enter(A)"}},
        PairCase{"TwoTriggersPairOnce", true, true, 0, 0, false, false, {0.5f, 0, 0}, {"A.Enter(B)", "B.Enter(A)"}},
        PairCase{"TwoSolidsNever", false, false, 0, 0, false, false, {0.5f, 0, 0}, {}},
        PairCase{"TouchingEdgesCount", true, false, 0, 0, false, false, {1, 0, 0}, {"A.Enter(B)", "B.Enter(A)"}},
        PairCase{"ApartNever", true, true, 0, 0, false, false, {1.01f, 0, 0}, {}},
        PairCase{"LayersTheMatrixIgnores", true, false, 6, 8, true, false, {0.5f, 0, 0}, {}},
        PairCase{"OtherLayersStillMeet", true, false, 6, 7, false, false, {0.5f, 0, 0}, {"A.Enter(B)", "B.Enter(A)"}},
        PairCase{"SameNodeNever", true, false, 0, 0, false, true, {}, {}}),
    [](const testing::TestParamInfo<PairCase>& i) { return i.param.name; });

TEST_F(TriggerTest, SettingChangesEndPairsAtTheNextStep) {
    MakePair({0.5f, 0, 0});
    EXPECT_EQ(Frame(), Both("Enter"));
    a->SetIsTrigger(false);
    EXPECT_EQ(Frame(), Both("Exit"));
    a->SetIsTrigger(true);
    EXPECT_EQ(Frame(), Both("Enter"));
    b->SetOffset({0, 1000});
    EXPECT_EQ(Frame(), Both("Exit"));
    b->SetOffset({0, 0});
    b->node()->SetLayer(8);
    Physics2D::IgnoreLayerCollision(0, 8);
    EXPECT_EQ(Frame(), Journal{});
}

TEST_F(TriggerTest, EveryBehaviourOnTheColliderNodeHearsItDisabledOnesToo) {
    MakePair({0.5f, 0, 0});
    auto* second = a->node()->AddComponent<TriggerLog>("A2");
    second->SetEnabled(false);
    Node* child = MakeNode("Child", {0, 0, 0}, 0, a->node());
    child->AddComponent<TriggerLog>("Child");
    Node* holder = MakeNode("Holder", {0, 0, 0});
    b->node()->SetParent(holder, true);
    holder->AddComponent<TriggerLog>("Holder");
    EXPECT_EQ(Frame(), (Journal{"A.Enter(B)", "A2.Enter(B)", "B.Enter(A)"}));
}

TEST_F(TriggerTest, StepRunsBeforeUpdate) {
    MakePair({0.5f, 0, 0});
    a->node()->AddComponent<TriggerLog>("U", true);
    EXPECT_EQ(Frame(), (Journal{"A.Enter(B)", "U.Enter(B)", "B.Enter(A)", "U.Update"}));
}

TEST_F(TriggerTest, ChangesInsideACallbackCountFromTheNextStep) {
    MakePair({0.5f, 0, 0});
    a->node()->GetComponent<TriggerLog>()->onEnter = [this](Collider2D* other) {
        if (other == b) b->SetEnabled(false);
    };
    EXPECT_EQ(Frame(), Both("Enter"));
    EXPECT_EQ(Frame(), Both("Exit"));
}

TEST_F(TriggerTest, OtherSideDestroyedInsideACallbackIsSkippedSafely) {
    MakePair({0.5f, 0, 0});
    Node* third = Box("C", {0, 0.5f, 0}, {1, 1})->node();
    third->AddComponent<TriggerLog>("C");
    a->node()->GetComponent<TriggerLog>()->onEnter = [this](Collider2D* other) {
        if (other == b) Object::DestroyImmediate(b->node());
    };
    // B's node goes during A's callback: B hears nothing, the pair with C carries on.
    EXPECT_EQ(Frame(), (Journal{"A.Enter(B)", "A.Enter(C)", "C.Enter(A)"}));
    EXPECT_EQ(Frame(), (Journal{"A.Exit(null)", "A.Stay(C)", "C.Stay(A)"}));
}

}  // namespace

namespace {

// Keeps the Refs its exits carry.
class ExitKeeper : public Behaviour {
public:
    std::vector<Ref<Collider2D>> exits;
    void OnTriggerExit2D(const Ref<Collider2D>& other) override { exits.push_back(other); }
};

TEST_F(TriggerTest, ExitNamesTheColliderThatLeftEvenWhenItIsGone) {
    MakePair({0.5f, 0, 0});
    auto* keeper = a->node()->AddComponent<ExitKeeper>();
    EXPECT_EQ(Frame(), Both("Enter"));
    const Ref<Collider2D> left(b);

    // Disabled: the exit's Ref still reads the collider.
    b->SetEnabled(false);
    EXPECT_EQ(Frame(), Both("Exit"));
    ASSERT_EQ(keeper->exits.size(), 1u);
    EXPECT_EQ(keeper->exits[0].Get(), b);

    // Destroyed with its node during a frame: the Ref reads null but still names the collider.
    b->SetEnabled(true);
    EXPECT_EQ(Frame(), Both("Enter"));
    Node* nodeB = b->node();
    app.Post([nodeB] { Object::Destroy(nodeB); });
    EXPECT_EQ(Frame(), Both("Stay"));
    EXPECT_EQ(Frame(), Journal{"A.Exit(null)"});
    ASSERT_EQ(keeper->exits.size(), 2u);
    EXPECT_TRUE(keeper->exits[1].Expired());
    EXPECT_EQ(keeper->exits[1], left);
    EXPECT_EQ(keeper->exits[1].id(), left.id());
}

// Moves and reads between steps, in the orders where a shortcut in tracking shows.
TEST_F(TriggerTest, PairsFollowEveryMoveWhateverHappensBetweenSteps) {
    MakePair();
    Node* holder = MakeNode("Holder", {0, 0, 0});
    Node* arm = MakeNode("Arm", {0, 0, 0}, 0, holder);
    b->node()->SetParent(arm, true);
    EXPECT_EQ(Frame(), Journal{});

    // A query syncs the moved shape before the step: the step still pairs it.
    holder->SetPosition({-4.5f, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0}), b);
    EXPECT_EQ(Frame(), Both("Enter"));

    // Out and back in again between two steps, with a query in between: the pair stays.
    holder->SetPosition({0, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}, Physics2D::kAllLayers), b);
    holder->SetPosition({-4.5f, 0, 0});
    EXPECT_EQ(Frame(), Both("Stay"));

    // The world read current by someone else, then moved again by the grandparent.
    (void)b->node()->position();
    holder->SetPosition({-4, 0, 0});
    (void)b->bounds();
    holder->SetPosition({0, 0, 0});
    EXPECT_EQ(Frame(), Both("Exit"));

    // Neither side moves: the pair is neither found again nor lost.
    holder->SetPosition({-4.5f, 0, 0});
    EXPECT_EQ(Frame(), Both("Enter"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(), Both("Stay"));

    // A zero scale leaves no shape: the pair ends, and comes back with the scale.
    b->node()->SetLocalScale({0, 1, 1});
    EXPECT_EQ(Frame(), Both("Exit"));
    b->node()->SetLocalScale({1, 1, 1});
    EXPECT_EQ(Frame(), Both("Enter"));

    // The trigger side moving away ends it as well.
    a->node()->SetPosition({-3, 0, 0});
    EXPECT_EQ(Frame(), Both("Exit"));
}

TEST_F(TriggerTest, LayerAndMatrixChangesCountWithoutAnyMove) {
    MakePair({0.5f, 0, 0});
    EXPECT_EQ(Frame(), Both("Enter"));
    Physics2D::IgnoreLayerCollision(0, 8);

    b->node()->SetLayer(8);
    EXPECT_EQ(Frame(), Both("Exit"));
    b->node()->SetLayer(0);
    EXPECT_EQ(Frame(), Both("Enter"));

    // The matrix changing under two layers already in use.
    Physics2D::IgnoreLayerCollision(0, 0);
    EXPECT_EQ(Frame(), Both("Exit"));
    EXPECT_EQ(Frame(), Journal{});
    Physics2D::IgnoreLayerCollision(0, 0, false);
    EXPECT_EQ(Frame(), Both("Enter"));

    // A layer first used now, then opened in the matrix.
    b->node()->SetLayer(9);
    Physics2D::IgnoreLayerCollision(0, 9);
    EXPECT_EQ(Frame(), Both("Exit"));
    Physics2D::IgnoreLayerCollision(0, 9, false);
    EXPECT_EQ(Frame(), Both("Enter"));
}

TEST_F(TriggerTest, ReceiversFollowTheNodesComponents) {
    MakePair({0.5f, 0, 0});
    EXPECT_EQ(Frame(), Both("Enter"));
    a->node()->AddComponent<TriggerLog>("A2");
    EXPECT_EQ(Frame(), (Journal{"A.Stay(B)", "A2.Stay(B)", "B.Stay(A)"}));
    Object::DestroyImmediate(a->node()->GetComponent<TriggerLog>());
    EXPECT_EQ(Frame(), (Journal{"A2.Stay(B)", "B.Stay(A)"}));

    // Added from inside a message: not heard in that message, heard in every later one.
    auto* c = Box("C", {1.2f, 0, 0}, {1, 1});
    c->SetIsTrigger(true);
    c->node()->AddComponent<TriggerLog>("C");
    b->node()->GetComponent<TriggerLog>()->onEnter = [this](Collider2D*) {
        b->node()->AddComponent<TriggerLog>("B2");
    };
    EXPECT_EQ(Frame(), (Journal{"A2.Stay(B)", "B.Stay(A)", "B.Enter(C)", "C.Enter(B)"}));
    EXPECT_EQ(Frame(),
              (Journal{"A2.Stay(B)", "B.Stay(A)", "B2.Stay(A)", "B.Stay(C)", "B2.Stay(C)", "C.Stay(B)"}));
}

// Hears enters and exits only, so its node's stays go unsent.
class EnterOnly : public Behaviour {
public:
    void OnTriggerEnter2D(Collider2D*) override { J().push_back("Q.Enter"); }
};

TEST_F(TriggerTest, StaysReachAListenerAddedToANodeWhoseStaysWentUnheard) {
    a = Box("A", {0, 0, 0}, {1, 1});
    a->SetIsTrigger(true);
    a->node()->AddComponent<EnterOnly>();
    b = Box("B", {0.5f, 0, 0}, {1, 1});
    b->node()->AddComponent<EnterOnly>();
    EXPECT_EQ(Frame(), (Journal{"Q.Enter", "Q.Enter"}));
    EXPECT_EQ(Frame(), Journal{});
    EXPECT_EQ(Frame(), Journal{});

    // Nothing moves: the pair stands while a listener comes and goes on one side.
    auto* listener = a->node()->AddComponent<TriggerLog>("A");
    EXPECT_EQ(Frame(), Journal{"A.Stay(B)"});
    Object::DestroyImmediate(listener);
    EXPECT_EQ(Frame(), Journal{});
    b->node()->AddComponent<TriggerLog>("B");
    EXPECT_EQ(Frame(), Journal{"B.Stay(A)"});
    EXPECT_EQ(Frame(), Journal{"B.Stay(A)"});
}

// A world built at once (most colliders new in one step) pairs exactly as one built a collider a
// step: touching edges, near misses, circles, turned boxes, solid pairs and two
// colliders of one node included, laid out wide and tall.
TEST_F(TriggerTest, AWorldBuiltAtOncePairsAsOneBuiltColliderByCollider) {
    for (const bool tall : {false, true}) {
        SCOPED_TRACE(tall ? "tall" : "wide");
        uint32_t seed = 12345;
        auto next = [&seed](uint32_t n) {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % n;
        };
        struct Layout {
            float x, y, w, h, rot;
            int kind;  // 0 box, 1 circle, 2 two boxes on one node
            bool trigger;
        };
        std::vector<Layout> layouts;
        for (int i = 0; i < 120; ++i) {
            const float along = 0.5f * static_cast<float>(next(40)), across = 0.5f * static_cast<float>(next(6));
            Layout s{tall ? across : along, tall ? along : across, 0.5f * (1 + next(2)), 0.5f * (1 + next(2)), 0, 0,
                   next(4) != 0};
            if (next(8) == 0) s.x += 0.005f;  // just clear of a neighbour it would touch
            if (next(10) == 0) s.rot = 30;
            if (next(10) == 0) s.kind = 1;
            if (next(15) == 0) s.kind = 2;
            layouts.push_back(s);
        }
        auto make = [&](size_t i) {
            const Layout& s = layouts[i];
            const std::string name = "C" + std::to_string(i);
            Collider2D* c = nullptr;
            if (s.kind == 1) {
                auto* circle = MakeNode(name, {s.x, s.y, 0})->AddComponent<CircleCollider2D>();
                circle->SetRadius(s.w * 0.5f);
                c = circle;
            } else {
                c = Box(name, {s.x, s.y, 0}, {s.w, s.h}, s.rot);
                if (s.kind == 2) {
                    auto* second = c->node()->AddComponent<BoxCollider2D>();
                    second->SetSize({s.h, s.w});
                    second->SetIsTrigger(true);
                }
            }
            c->SetIsTrigger(s.trigger);
            c->node()->AddComponent<TriggerLog>(name);
            return c->node();
        };
        auto enters = [](Journal j) {
            std::erase_if(j, [](const std::string& e) { return e.find(".Enter(") == std::string::npos; });
            std::sort(j.begin(), j.end());
            return j;
        };

        std::vector<Node*> nodes;
        for (size_t i = 0; i < layouts.size(); ++i) nodes.push_back(make(i));
        const Journal atOnce = enters(Frame());
        EXPECT_GT(atOnce.size(), 100u) << "a crowded world";
        for (Node* n : nodes) Object::DestroyImmediate(n);
        Frame();

        Journal oneByOne;
        nodes.clear();
        for (size_t i = 0; i < layouts.size(); ++i) {
            nodes.push_back(make(i));
            const Journal j = Frame();
            oneByOne.insert(oneByOne.end(), j.begin(), j.end());
        }
        EXPECT_EQ(atOnce, enters(oneByOne));
        for (Node* n : nodes) Object::DestroyImmediate(n);
        Frame();
    }
}

}  // namespace
