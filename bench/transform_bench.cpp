// Transform costs that every prop pays each frame: moving a root that carries a subtree, and
// mapping a touch into the space of a deeply nested node.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/app.h"
#include "platform/core/node.h"

using namespace platform;

namespace {

// A root with 20 children of 9 children each: 200 descendants.
struct WideTree {
    App app;
    Node* root = nullptr;
    std::vector<Node*> leaves;

    WideTree() {
        root = Node::Create("Root");
        for (int i = 0; i < 20; ++i) {
            Node* mid = Node::Create("Mid", root);
            mid->SetLocalPosition({static_cast<float>(i), 0, 0});
            for (int j = 0; j < 9; ++j) {
                Node* leaf = Node::Create("Leaf", mid);
                leaf->SetLocalPosition({0, static_cast<float>(j), 0});
                leaf->SetLocalRotationZ(static_cast<float>(j * 10));
                leaves.push_back(leaf);
            }
        }
        benchmark::DoNotOptimize(leaves.back()->position());
    }
};

// Repeated writes with no read in between, as a tween and a drag both writing in one frame.
void BM_RootLocalPositionWrite(benchmark::State& state) {
    WideTree t;
    float x = 0;
    for (auto _ : state) {
        x += 0.001f;
        t.root->SetLocalPosition({x, 1, 0});
    }
    benchmark::DoNotOptimize(t.leaves.front()->position());
}
BENCHMARK(BM_RootLocalPositionWrite);

// A write followed by reading one leaf's world position, as a renderer would.
void BM_RootLocalPositionWriteThenLeafRead(benchmark::State& state) {
    WideTree t;
    float x = 0;
    for (auto _ : state) {
        x += 0.001f;
        t.root->SetLocalPosition({x, 1, 0});
        benchmark::DoNotOptimize(t.leaves.back()->position());
    }
}
BENCHMARK(BM_RootLocalPositionWriteThenLeafRead);

// A chain Root -> N1 -> ... -> N6, each level moved, turned and scaled.
struct Chain {
    App app;
    Node* root = nullptr;
    Node* leaf = nullptr;

    Chain() {
        root = Node::Create("Root");
        Node* n = root;
        for (int depth = 1; depth <= 6; ++depth) {
            n = Node::Create("N", n);
            n->SetLocalPosition({1.5f, -0.5f, 0});
            n->SetLocalRotationZ(15.0f * static_cast<float>(depth));
            n->SetLocalScale({1.1f, 0.9f, 1});
        }
        leaf = n;
    }
};

void BM_InverseTransformPointDepth6(benchmark::State& state) {
    Chain c;
    Vector3 p{3, 4, 0};
    for (auto _ : state) {
        p.x += 0.001f;
        benchmark::DoNotOptimize(c.leaf->InverseTransformPoint(p));
    }
}
BENCHMARK(BM_InverseTransformPointDepth6);

// The same right after the root moved, so nothing cached can be reused.
void BM_InverseTransformPointDepth6AfterRootWrite(benchmark::State& state) {
    Chain c;
    Vector3 p{3, 4, 0};
    float x = 0;
    for (auto _ : state) {
        x += 0.001f;
        c.root->SetLocalPosition({x, 0, 0});
        benchmark::DoNotOptimize(c.leaf->InverseTransformPoint(p));
    }
}
BENCHMARK(BM_InverseTransformPointDepth6AfterRootWrite);

}  // namespace
