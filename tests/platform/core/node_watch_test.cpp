#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/node.h"
#include "tests/support/test_app.h"

using namespace platform;

namespace {

// Counts the calls per node name.
class CountingWatcher : public Node::Watcher {
public:
    std::map<std::string, int> stale, layer;
    void OnTransformStale(Node& n) override { ++stale[n.name()]; }
    void OnLayerChanged(Node& n) override { ++layer[n.name()]; }
};

class NodeWatchTest : public testing_support::AppTest {
protected:
    void SetUp() override { NewScene(); }
    // The watcher dies before the App frees the nodes (and freeing moves transforms).
    void TearDown() override {
        for (Node* n : {root, mid, leaf})
            if (n) n->RemoveWatcher(&w);
    }
    // Root > Mid > Leaf, each watched, each world transform read (current).
    void MakeChain() {
        root = Node::Create("Root");
        mid = Node::Create("Mid", root);
        leaf = Node::Create("Leaf", mid);
        for (Node* n : {root, mid, leaf}) n->AddWatcher(&w);
        ReadAll();
    }
    void ReadAll() {
        for (Node* n : {root, mid, leaf}) (void)n->localToWorldMatrix();
    }
    CountingWatcher w;
    Node* root = nullptr;
    Node* mid = nullptr;
    Node* leaf = nullptr;
};

TEST_F(NodeWatchTest, StaleIsToldOncePerNodeUntilItsWorldIsReadAgain) {
    MakeChain();
    root->SetLocalPosition({1, 0, 0});
    EXPECT_EQ(w.stale, (std::map<std::string, int>{{"Root", 1}, {"Mid", 1}, {"Leaf", 1}}));

    // Already stale: further writes say nothing.
    root->SetLocalPosition({2, 0, 0});
    mid->SetLocalRotationZ(30);
    EXPECT_EQ(w.stale, (std::map<std::string, int>{{"Root", 1}, {"Mid", 1}, {"Leaf", 1}}));

    // Reading the leaf makes the whole chain current; a mid write then reaches mid and leaf only.
    (void)leaf->position();
    mid->SetLocalScale({2, 2, 1});
    EXPECT_EQ(w.stale, (std::map<std::string, int>{{"Root", 1}, {"Mid", 2}, {"Leaf", 2}}));

    // Re-parenting moves the world transform too.
    ReadAll();
    Node* other = Node::Create("Other");
    leaf->SetParent(other, false);
    EXPECT_EQ(w.stale["Leaf"], 3);
    EXPECT_EQ(w.stale["Mid"], 2);

    // A removed watcher hears nothing more.
    (void)leaf->position();
    leaf->RemoveWatcher(&w);
    leaf->SetLocalPosition({5, 5, 0});
    EXPECT_EQ(w.stale["Leaf"], 3);
}

TEST_F(NodeWatchTest, LayerChangesAreToldOnlyWhenTheLayerChanges) {
    MakeChain();
    mid->SetLayer(6);
    mid->SetLayer(6);
    leaf->SetLayer(0);  // already 0
    root->SetLayer(99);  // clamped to 31
    EXPECT_EQ(w.layer, (std::map<std::string, int>{{"Mid", 1}, {"Root", 1}}));
    EXPECT_EQ(root->layer(), 31);
    EXPECT_TRUE(w.stale.empty());
}

TEST_F(NodeWatchTest, ComponentsVersionMovesOnEveryAddAndRemove) {
    Node* n = Node::Create("N");
    uint64_t v = n->componentsVersion();
    auto* a = n->AddComponent<Behaviour>();
    EXPECT_NE(n->componentsVersion(), v);
    v = n->componentsVersion();
    auto* b = n->AddComponent<Behaviour>();
    EXPECT_NE(n->componentsVersion(), v);
    v = n->componentsVersion();
    Object::DestroyImmediate(a);
    EXPECT_NE(n->componentsVersion(), v);
    v = n->componentsVersion();
    // A deferred destroy changes the list when it really happens, at the end of the frame.
    app.Post([&] {
        Object::Destroy(b);
        EXPECT_EQ(n->componentsVersion(), v);
    });
    Step();
    EXPECT_NE(n->componentsVersion(), v);
    EXPECT_TRUE(n->components().empty());
}

}  // namespace
