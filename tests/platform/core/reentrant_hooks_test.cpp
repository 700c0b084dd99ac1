// Hooks that re-parent, destroy or add objects while the engine is walking the tree that holds
// them. Each of these once skipped a sibling or touched freed memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/core/node.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using testing_support::Recorder;

namespace {

// One journal serves all recorders, so the tests clear it after their set-up to leave just the
// lines they are about.
std::vector<std::string>& J() { return Recorder::Journal(); }

// Matches whole lines such as "B.OnDisable"; a label or hook name alone finds nothing.
int Count(const std::string& line) { return static_cast<int>(std::count(J().begin(), J().end(), line)); }

// A recorder that runs an action from one of its hooks, once.
class Actor : public Recorder {
public:
    Actor(std::string label, std::string hook, std::function<void(Actor&)> action)
        : Recorder(std::move(label)), hook_(std::move(hook)), action_(std::move(action)) {}
    // The base hook runs first, so this object's own line stands in the journal before any line
    // the action causes.
    void OnDisable() override {
        Recorder::OnDisable();
        Fire("OnDisable");
    }
    void OnDestroy() override {
        Recorder::OnDestroy();
        Fire("OnDestroy");
    }

private:
    void Fire(const std::string& hook) {
        if (hook != hook_ || !action_) return;
        // The action is taken out before it runs, so a nested call of the same hook finds none and
        // returns. A moved-from std::function has an unspecified state, hence the explicit null
        // below. The local also keeps the callable alive if the action destroys this Actor.
        auto action = std::move(action_);
        action_ = nullptr;
        action(*this);
    }
    std::string hook_;
    std::function<void(Actor&)> action_;
};

// Keeps the nodes in Refs, so a test can ask after a destroy whether each one is gone without
// touching freed memory.
class ReentrantHooksTest : public AppTest {
protected:
    void SetUp() override { NewScene(); }

    // Holder with children A, B, C; A runs `action` from `hook`.
    void MakeHolder(const std::string& hook, std::function<void(Actor&)> action) {
        holder = Node::Create("Holder");
        a = Node::Create("A", holder);
        b = Node::Create("B", holder);
        c = Node::Create("C", holder);
        a->AddComponent<Actor>("A", hook, std::move(action));
        b->AddComponent<Recorder>("B");
        c->AddComponent<Recorder>("C");
        // Drops the Awake and OnEnable lines of the set-up, so later counts start from zero.
        J().clear();
    }
    Ref<Node> holder, a, b, c;
};

TEST_F(ReentrantHooksTest, ChildDroppingOutInOnDisableLeavesItsSiblingsHidden) {
    MakeHolder("OnDisable", [](Actor& self) { self.node()->SetParent(nullptr); });
    // A leaves the child list while this call is walking it. A walk by index over the live list
    // would see B slide into A's place and skip it.
    holder->SetActive(false);
    for (Node* n : {b.Get(), c.Get()}) EXPECT_FALSE(n->activeInHierarchy()) << n->name();
    EXPECT_EQ(Count("B.OnDisable"), 1);
    EXPECT_EQ(Count("C.OnDisable"), 1);
    // The one that dropped out is a live root again.
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    // A was disabled with the holder, then enabled again on becoming a root, as its own active
    // flag was never cleared.
    EXPECT_EQ(Count("A.OnEnable"), 1);
    J().clear();
    Step();
    EXPECT_EQ(Count("B.Update"), 0);
    EXPECT_EQ(Count("C.Update"), 0);
    EXPECT_EQ(Count("A.Update"), 1);
}

// The same hooks during a destroy: the node that moved away was marked with its holder, so it
// goes too, and nobody's hooks are skipped or run twice.
TEST_F(ReentrantHooksTest, ChildDroppingOutDuringDestroyStillGetsEveryHookOnce) {
    // The second pass starts afresh: MakeHolder points the same Refs at new nodes and clears the
    // journal, so a count of one holds for each pass by itself.
    for (bool deferred : {false, true}) {
        SCOPED_TRACE(deferred ? "Destroy" : "DestroyImmediate");
        MakeHolder("OnDisable", [](Actor& self) { self.node()->SetParent(nullptr); });
        if (deferred) {
            Object::Destroy(holder.Get());
            // Destroy only marks the holder; the hooks run at the end of this frame.
            Step();
        } else {
            Object::DestroyImmediate(holder.Get());
        }
        for (const char* label : {"A", "B", "C"}) {
            EXPECT_EQ(Count(std::string(label) + ".OnDisable"), 1) << label;
            EXPECT_EQ(Count(std::string(label) + ".OnDestroy"), 1) << label;
        }
        EXPECT_FALSE(holder || a || b || c);
        // A's hook had made it a root of the scene, so zero roots shows that it was taken off that
        // list too.
        EXPECT_EQ(app.scenes().activeScene()->rootCount(), 0);
    }
}

TEST_F(ReentrantHooksTest, OnDestroyDestroyingASiblingComponentRunsEachDestroyOnce) {
    Node* n = Node::Create("N");
    Ref<Recorder> victim;
    bool victimAliveInHook = false;
    // K is added before V so that its OnDestroy comes first, while V is still waiting for its own.
    // The lambda therefore captures victim by reference: it is filled in only after K exists.
    n->AddComponent<Actor>("K", "OnDestroy", [&](Actor&) {
        victimAliveInHook = static_cast<bool>(victim);
        Object::DestroyImmediate(victim.Get());
    });
    victim = n->AddComponent<Recorder>("V");
    n->AddComponent<Recorder>("W");
    J().clear();
    Object::DestroyImmediate(n);
    EXPECT_TRUE(victimAliveInHook) << "every object of a destroy exists while its OnDestroy hooks run";
    // The disable hooks of the whole node come before its first OnDestroy. V.OnDestroy appears
    // once, though both the node's destroy and K's hook asked for it.
    EXPECT_EQ(J(), (std::vector<std::string>{"K.OnDisable", "V.OnDisable", "W.OnDisable", "K.OnDestroy",
                                             "V.OnDestroy", "W.OnDestroy"}));
    EXPECT_FALSE(victim);
}

TEST_F(ReentrantHooksTest, DestroyingOneComponentWhoseOnDestroyDestroysASiblingTakesBothAtOnce) {
    Node* n = Node::Create("N");
    Ref<Recorder> victim;
    Ref<Actor> killer(n->AddComponent<Actor>("K", "OnDestroy", [&](Actor&) { Object::DestroyImmediate(victim.Get()); }));
    victim = n->AddComponent<Recorder>("V");
    n->AddComponent<Recorder>("W");
    J().clear();
    Object::DestroyImmediate(killer.Get());
    // V isn't part of the outer destroy here, so K's hook starts a complete one for it:
    // V.OnDisable comes after K.OnDestroy, not before it as when the whole node goes.
    EXPECT_EQ(J(), (std::vector<std::string>{"K.OnDisable", "K.OnDestroy", "V.OnDisable", "V.OnDestroy"}));
    EXPECT_FALSE(killer || victim);
    ASSERT_EQ(n->components().size(), 1u);
    EXPECT_EQ(n->GetComponent<Recorder>()->label, "W");
}

// A component added from OnDisable is left for the next walk: it wakes at the next activation,
// or, on a node being destroyed, goes with it without hooks it never had.
TEST_F(ReentrantHooksTest, ComponentAddedInOnDisableWaitsForTheNextWalk) {
    auto adder = [](Actor& self) { self.node()->AddComponent<Recorder>("Late"); };
    Node* n = Node::Create("N");
    n->AddComponent<Actor>("X", "OnDisable", adder);
    n->AddComponent<Recorder>("R");
    J().clear();
    n->SetActive(false);
    EXPECT_EQ(J(), (std::vector<std::string>{"X.OnDisable", "R.OnDisable"}));
    // X has used up its action, so a later disable would add no second Late.
    n->SetActive(true);
    EXPECT_EQ(Count("Late.Awake"), 1);
    EXPECT_EQ(Count("Late.OnEnable"), 1);
    // One, because the OnEnable from the set-up was cleared with the journal.
    EXPECT_EQ(Count("R.OnEnable"), 1);

    Node* d = Node::Create("D");
    d->AddComponent<Actor>("Y", "OnDisable", adder);
    d->AddComponent<Recorder>("S");
    Ref<Node> dRef(d);
    J().clear();
    Object::DestroyImmediate(d);
    EXPECT_EQ(J(), (std::vector<std::string>{"Y.OnDisable", "S.OnDisable", "Y.OnDestroy", "S.OnDestroy"}));
    EXPECT_FALSE(dRef);
}

TEST_F(ReentrantHooksTest, NodeAddedBelowADyingNodeByItsHookGoesWithIt) {
    Ref<Node> added;
    Node* p = Node::Create("P");
    p->AddComponent<Actor>("P", "OnDestroy", [&](Actor& self) {
        Node* late = Node::Create("Late", self.node());
        late->AddComponent<Recorder>("Late");
        added = late;
    });
    J().clear();
    Object::DestroyImmediate(p);
    // Late arrives after P's disable hooks have run, yet it wakes at once and is then owed its own
    // OnDisable and OnDestroy. The destroy has to look for new children after P's OnDestroy, or
    // Late would be left without them.
    EXPECT_EQ(J(), (std::vector<std::string>{"P.OnDisable", "P.OnDestroy", "Late.Awake", "Late.OnEnable",
                                             "Late.OnDisable", "Late.OnDestroy"}));
    EXPECT_TRUE(added.Expired());
}

TEST_F(ReentrantHooksTest, WalkingChildrenWhileMovingOrDestroyingThemReachesEveryOne) {
    Node* from = Node::Create("From");
    Node* to = Node::Create("To");
    for (const char* name : {"0", "1", "2", "3"}) Node::Create(name, from);
    // Each SetParent takes the current child out of the list being walked. A plain index walk
    // would move 0 and 2 and leave 1 and 3 behind.
    for (auto& ch : from->children()) ch->SetParent(to);
    EXPECT_EQ(from->childCount(), 0);
    ASSERT_EQ(to->childCount(), 4);
    // The children were moved one by one from the front and appended, so their order is kept.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(to->GetChild(i)->name(), std::to_string(i));

    // The same walk with nodes freed as it goes: once a child is destroyed, stepping to the next
    // must not read it.
    for (auto& ch : to->children()) Object::DestroyImmediate(&*ch);
    EXPECT_EQ(to->childCount(), 0);
}

TEST_F(ReentrantHooksTest, UpdateDestroyingALaterBehaviourNowSkipsIt) {
    struct Killer : Behaviour {
        Ref<Node> target;
        // From the second frame on the target is gone, so Get() gives null and DestroyImmediate
        // has to accept that.
        void Update() override { Object::DestroyImmediate(target.Get()); }
    };
    auto* killer = Node::Create("First")->AddComponent<Killer>();
    Node* second = Node::Create("Second");
    second->AddComponent<Recorder>("Second");
    killer->target = second;
    Node::Create("Third")->AddComponent<Recorder>("Third");
    Step();  // Start, then the first Update removes Second before its turn
    EXPECT_EQ(Count("Second.Update"), 0);
    EXPECT_EQ(Count("Second.OnDestroy"), 1);
    // Third comes after the removed entry; if the update walk closed the gap at once, Third would
    // lose its turn in this frame.
    EXPECT_EQ(Count("Third.Update"), 1);
    Step();
    EXPECT_EQ(Count("Third.Update"), 2);
}

TEST_F(ReentrantHooksTest, SetParentOnADetachedNodeLogsAndChangesNothing) {
    Node* p = Node::Create("P");
    // Made with make_unique, the node belongs to this test and to no scene. A parent that took it
    // from the raw pointer SetParent works on would be a second owner, and the node would be freed
    // twice.
    auto loose = std::make_unique<Node>("Loose");
    loose->SetParent(p);
    loose->SetParent(nullptr);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Loose (GameObject): it is detached"), 2);
    EXPECT_EQ(loose->parent(), nullptr);
    EXPECT_EQ(p->childCount(), 0);
    // AddChild is the way in for a detached node.
    p->AddChild(std::move(loose));
    EXPECT_EQ(p->childCount(), 1);
}

// A scene going away destroys all its roots in one go: every OnDestroy runs while every other
// root still exists, whichever root it sits on.
TEST_F(ReentrantHooksTest, SceneUnloadRunsEveryDestroyHookWhileAllRootsExist) {
    struct Watcher : Recorder {
        std::vector<Ref<Node>> others;
        // Points at a counter in the test, as the watchers themselves are gone when the total is
        // read.
        int* aliveSeen = nullptr;
        using Recorder::Recorder;
        void OnDestroy() override {
            Recorder::OnDestroy();
            // The Refs are tested, not followed, so a root that is already gone adds 0. The list
            // includes the watcher's own root.
            for (auto& o : others) *aliveSeen += o ? 1 : 0;
        }
    };
    int aliveSeen = 0;
    Scene& scene = NewScene("Unloading");
    std::vector<Ref<Watcher>> watchers;
    std::vector<Ref<Node>> roots;
    for (const char* name : {"First", "Middle", "Last"}) {
        Node* n = Node::Create(name);
        Node::Create(std::string(name) + "Child", n)->AddComponent<Recorder>(std::string(name) + "Child");
        roots.emplace_back(n);
        watchers.emplace_back(n->AddComponent<Watcher>(name));
    }
    // A second loop, because roots is complete only when the first has ended.
    for (auto& w : watchers) {
        w->others = roots;
        w->aliveSeen = &aliveSeen;
    }
    J().clear();
    scene.DestroyAll();
    EXPECT_EQ(aliveSeen, 9) << "each of three roots saw all three";
    for (auto& w : watchers) EXPECT_FALSE(w);
    std::vector<std::string> expected;
    // All disables come before the first OnDestroy, and in each pass a root comes just before its
    // child: First, FirstChild, Middle and so on, 12 lines in total.
    for (const char* hook : {"OnDisable", "OnDestroy"})
        for (const char* name : {"First", "Middle", "Last"}) {
            expected.push_back(std::string(name) + "." + hook);
            expected.push_back(std::string(name) + "Child." + hook);
        }
    EXPECT_EQ(J(), expected);
    EXPECT_EQ(scene.rootCount(), 0);
}

}  // namespace
