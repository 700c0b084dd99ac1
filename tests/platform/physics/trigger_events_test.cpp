#include <gtest/gtest.h>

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
    void OnTriggerExit2D(Collider2D* other) override { Note("Exit", other); }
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
