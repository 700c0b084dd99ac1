/*
 * Runs small node trees through frames and checks which hooks fire, in which order, and what the
 * tree and transform queries return. Recorder components append "label.Hook" entries to one shared
 * journal, Step() advances a frame, and the tests compare the whole journal with an expected list.
 * Because the journal keeps growing, a test either lists everything since its start or clears it
 * between frames. Two helper behaviours change the scene from inside Update, to check destruction
 * and creation in the middle of a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/core/node.h"
#include "platform/core/time.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using testing_support::Recorder;

namespace {

// Returns the journal by reference, so clearing it here empties the very list that the recorders
// write to.
std::vector<std::string>& J() { return Recorder::Journal(); }

// The label becomes the prefix of the entries: "A" gives "A.Awake". On an active node the first
// hooks run inside this call, before it returns.
Recorder* AddRecorder(Node* n, const std::string& label) { return n->AddComponent<Recorder>(label); }

// Destroys a node from its Update.
class SelfDestroyer : public Behaviour {
public:
    // A Ref turns false once its object is destroyed, so testing it before use is enough to avoid
    // a stale pointer.
    Ref<Node> victim;
    int frames = 0;
    void Update() override {
        Recorder::Journal().push_back("SelfDestroyer.Update");
        // Waits for the second Update so that the victim has a complete first frame, Start
        // included, behind it. The count then moves past 2, so the request is made once.
        if (++frames == 2 && victim) Object::Destroy(victim.Get());
    }
};

// Adds a recorder to a fresh node during its first Update.
class Spawner : public Behaviour {
public:
    Ref<Node> spawned;
    void Update() override {
        // Spawns one node and then does nothing for as long as that node exists.
        if (spawned) return;
        Node* n = Node::Create("Spawned");
        n->AddComponent<Recorder>("S");
        spawned = n;
    }
};

class LifecycleTest : public AppTest {
protected:
    void SetUp() override { NewScene(); }
};

TEST_F(LifecycleTest, HooksRunInEngineOrderAcrossFrames) {
    Node* n = Node::Create("A");
    AddRecorder(n, "A");
    // Awake and OnEnable at creation, Start only on the first frame.
    EXPECT_EQ(J(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    Step();
    EXPECT_EQ(J(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
    J().clear();
    // The node is marked before the frame begins, so the next frame gives it no Update or
    // LateUpdate, only the two closing hooks.
    Object::Destroy(n);
    Step();
    EXPECT_EQ(J(), (std::vector<std::string>{"A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, DeferredDestroyKeepsRefUntilFrameEndAndSkipsLaterHooks) {
    Node* victim = Node::Create("Victim");
    AddRecorder(victim, "V");
    Ref<Node> ref(victim);
    Node* killer = Node::Create("Killer");
    // The killer updates after the victim in creation order; the victim gets no LateUpdate.
    killer->AddComponent<SelfDestroyer>()->victim = victim;
    // The first frame brings the killer's count to 1 and gets Start out of the way. The journal is
    // cleared so that the list below holds the second frame alone.
    Step();
    J().clear();
    Step();
    EXPECT_EQ(J(), (std::vector<std::string>{"V.Update", "SelfDestroyer.Update", "V.OnDisable", "V.OnDestroy"}));
    EXPECT_FALSE(ref);

    Node* now = Node::Create("Now");
    Ref<Node> nowRef(now);
    Object::Destroy(now);
    EXPECT_TRUE(nowRef) << "deferred destroy keeps the object until the frame ends";
    // Destroying at once is allowed on a node that already waits for the end of the frame, and it
    // ends the wait.
    Object::DestroyImmediate(now);
    EXPECT_FALSE(nowRef);
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndTheirComponents) {
    Node* parent = Node::Create("P");
    Node* child = Node::Create("C", parent);
    // The references are taken before the parent goes, one to the child and one to its component,
    // to show that both die with it. No frame runs, so the journal has no Start, yet OnDisable and
    // OnDestroy still come.
    Ref<Recorder> rc(AddRecorder(child, "C"));
    Ref<Node> childRef(child);
    Object::DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(rc);
    EXPECT_EQ(J(), (std::vector<std::string>{"C.Awake", "C.OnEnable", "C.OnDisable", "C.OnDestroy"}));
}

TEST_F(LifecycleTest, BehaviourCreatedDuringUpdateStartsNextFrame) {
    Node* n = Node::Create("Spawner");
    n->AddComponent<Spawner>();
    Step();
    // Awake and OnEnable ran inside the spawner's Update. The new recorder gets neither Start nor
    // LateUpdate in that frame, even though LateUpdate comes after the point where it was added.
    EXPECT_EQ(J(), (std::vector<std::string>{"S.Awake", "S.OnEnable"}));
    J().clear();
    Step();
    EXPECT_EQ(J(), (std::vector<std::string>{"S.Start", "S.Update", "S.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveNodesWakeOnFirstActivationOnly) {
    Node* parent = Node::Create("P");
    // Must come before the recorder is added: under an inactive parent not even Awake runs, and
    // the frame below leaves the journal empty.
    parent->SetActive(false);
    Node* child = Node::Create("C", parent);
    AddRecorder(child, "C");
    Step();
    EXPECT_TRUE(J().empty());
    parent->SetActive(true);
    EXPECT_EQ(J(), (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    // Switching off and on again before any frame adds OnDisable and a second OnEnable, but no
    // second Awake. Start is still owed and comes once, in the next frame.
    parent->SetActive(false);
    parent->SetActive(true);
    Step();
    EXPECT_EQ(J(), (std::vector<std::string>{"C.Awake", "C.OnEnable", "C.OnDisable", "C.OnEnable", "C.Start",
                                             "C.Update", "C.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdateButIsFound) {
    Node* n = Node::Create("N");
    Recorder* r = AddRecorder(n, "N");
    // The recorder was enabled when added, so it has already had Awake and OnEnable, and disabling
    // it adds OnDisable. Start is held back until the first frame in which it is enabled.
    r->SetEnabled(false);
    Step();
    EXPECT_EQ(J(), (std::vector<std::string>{"N.Awake", "N.OnEnable", "N.OnDisable"}));
    EXPECT_EQ(n->GetComponent<Recorder>(), r);
    J().clear();
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(J(), (std::vector<std::string>{"N.OnEnable", "N.Start", "N.Update", "N.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentQueriesFollowAddOrderAndDepthFirstPreOrder) {
    Node* root = Node::Create("Root");
    Node* a = Node::Create("A", root);
    Node* a1 = Node::Create("A1", a);
    Node* b = Node::Create("B", root);
    // The recorders are added out of tree order on purpose: a's comes last but must be listed
    // before a1's, since the nodes' places decide. Add order counts only within one node, as for
    // r0 and r1.
    auto* r0 = AddRecorder(root, "r0");
    auto* r1 = AddRecorder(root, "r1");
    auto* ra1 = AddRecorder(a1, "a1");
    auto* rb = AddRecorder(b, "b");
    auto* ra = AddRecorder(a, "a");
    EXPECT_EQ(root->GetComponent<Recorder>(), r0);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{r0, r1, ra, ra1, rb}));
    // Hides the whole branch, a1 included, from the plain query. Passing true brings inactive
    // nodes back in the same order.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{r0, r1, rb}));
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{r0, r1, ra, ra1, rb}));
    // The false leaves out the node itself: a1 has its own recorder, yet a's is returned, and a
    // being inactive does not matter. Without an argument the search starts at the node, so b
    // finds its own.
    EXPECT_EQ(a1->GetComponentInParent<Recorder>(false), ra);
    EXPECT_EQ(b->GetComponentInParent<Recorder>(), rb);
    EXPECT_EQ(root->Find("A/A1"), a1);
    EXPECT_EQ(root->Find("A/"), a);
    EXPECT_EQ(root->Find("A/Missing"), nullptr);
    EXPECT_EQ(root->FindDeep("A1"), a1);
    EXPECT_TRUE(a1->IsChildOf(root));
    EXPECT_FALSE(root->IsChildOf(a1));
}

TEST_F(LifecycleTest, SiblingIndexClampsAndSetParentKeepsWorldOrLocal) {
    Node* p = Node::Create("P");
    Node* c1 = Node::Create("c1", p);
    Node* c2 = Node::Create("c2", p);
    Node* c3 = Node::Create("c3", p);
    // Indices outside the list are clamped: -1 becomes 0, and 99 becomes 2, the last of three.
    c3->SetSiblingIndex(-1);
    EXPECT_EQ(p->GetChild(0), c3);
    c3->SetSiblingIndex(99);
    EXPECT_EQ(p->GetChild(2), c3);
    EXPECT_EQ(c1->GetSiblingIndex(), 0);
    EXPECT_EQ(c2->GetSiblingIndex(), 1);

    Node* q = Node::Create("Q");
    q->SetLocalPosition({10, 0, 0});
    q->SetLocalScale({2, 2, 1});
    q->SetLocalRotationZ(90);
    Node* m = Node::Create("M");
    m->SetLocalPosition({12, 0, 5});
    // Keeping the world place means solving for local values. The offset from q is (2, 0), turned
    // back by 90 degrees (0, -2), and divided by scale 2 (0, -1). The scale becomes 1 / 2 = 0.5
    // and the angle 0 - 90 = -90, read as 270.
    m->SetParent(q, true);
    EXPECT_NEAR(m->position().x, 12, 1e-4);
    EXPECT_NEAR(m->position().y, 0, 1e-4);
    EXPECT_NEAR(m->position().z, 5, 1e-4);
    EXPECT_NEAR(m->localScale().x, 0.5f, 1e-5);
    EXPECT_NEAR(m->localEulerAngles().z, 270, 1e-3) << "Euler reads come back in [0, 360)";

    Node* k = Node::Create("K");
    k->SetLocalPosition({1, 1, 0});
    // Keeping the local place moves the node in the world: (1, 1) scaled by 2 is (2, 2), turned by
    // 90 degrees (-2, 2), and shifted by q's 10 it is (8, 2).
    k->SetParent(q, false);
    EXPECT_EQ(k->localPosition(), Vector3(1, 1, 0));
    EXPECT_NEAR(k->position().x, 8, 1e-4);
    EXPECT_NEAR(k->position().y, 2, 1e-4);
}

TEST_F(LifecycleTest, WorldValuesReadCurrentAfterEveryWriteAndZeroScaleStaysFinite) {
    Node* p = Node::Create("P");
    Node* c = Node::Create("C", p);
    c->SetLocalPosition({1, 0, 0});
    EXPECT_NEAR(c->position().x, 1, 1e-6);
    p->SetLocalPosition({5, 0, 0});
    EXPECT_NEAR(c->position().x, 6, 1e-6) << "a parent write is seen by the child at once";
    // The version is read from the child while the write goes to the parent, so a cache keyed on a
    // node's own version also notices changes above it.
    uint64_t v = c->transformVersion();
    p->SetLocalScale({0, 1, 0});
    EXPECT_NE(c->transformVersion(), v);
    // A scale of 0 on x has no inverse. The test asks only for finite numbers, not for particular
    // ones.
    Vector3 local = c->InverseTransformPoint({3, 4, 0});
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));
}

TEST_F(LifecycleTest, InstanceIdsAreNeverReused) {
    std::set<uint64_t> ids;
    for (int i = 0; i < 50; ++i) {
        Node* n = Node::Create("n");
        // Each node is destroyed before the next is made, so its memory may be used again while
        // its id may not. The insert reports false for an id already in the set.
        EXPECT_TRUE(ids.insert(n->GetInstanceID()).second);
        Object::DestroyImmediate(n);
    }
}

}  // namespace
