// 2D collision with 1,000 colliders: query throughput and the per-frame cost of moving some.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/core/app.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_collider_2d.h"

using namespace platform;

namespace {

// With 40 columns this gives 25 full rows.
constexpr int kColliders = 1000;
constexpr int kColumns = 40;
constexpr float kSpacing = 1.6f;  // close enough for neighbours to overlap

// A grid of mixed shapes: boxes (every third one turned), circles, concave L outlines; one in ten
// is a trigger so the step has pairs to track.
struct World {
    App app;
    Node* root = nullptr;
    std::vector<Node*> nodes;
    // The fixed seed repeats the same sequence of query points when the same benchmarks run with
    // the same iteration counts.
    std::mt19937 rng{12345};

    World() {
        root = app.scenes().persistentScene().AddRoot(std::make_unique<Node>("Root"));
        for (int i = 0; i < kColliders; ++i) {
            Node* n = Node::Create(std::string("C").append(std::to_string(i)), root);
            // The index fills the grid row by row: i = 85 is column 5 of row 2, at (8, 3.2).
            n->SetLocalPosition(
                {static_cast<float>(i % kColumns) * kSpacing, static_cast<float>(i / kColumns) * kSpacing, 0});
            Collider2D* c;
            // Of each seven indices, five become boxes, one a circle and one a polygon, which
            // gives 715, 143 and 142 colliders.
            switch (i % 7) {
                case 5: {
                    auto* circle = n->AddComponent<CircleCollider2D>();
                    circle->SetRadius(0.8f);
                    c = circle;
                    break;
                }
                case 6: {
                    auto* poly = n->AddComponent<PolygonCollider2D>();
                    // The corner at (0, 0) points inwards and makes the outline concave, leaving
                    // the upper right quarter open.
                    poly->SetPoints({{-1, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}});
                    c = poly;
                    break;
                }
                default: {
                    auto* box = n->AddComponent<BoxCollider2D>();
                    box->SetSize({1.5f, 1.2f});
                    // The test is on the grid index and sits in the box case, so i = 6 is
                    // divisible by three but stays an unturned polygon.
                    if (i % 3 == 0) n->SetLocalRotationZ(30);
                    c = box;
                }
            }
            c->SetIsTrigger(i % 10 == 0);
            nodes.push_back(n);
        }
        // One step runs before timing, so work due on the new colliders' first frame is not
        // charged to a benchmark.
        app.Step(1.0f / 60.0f);
    }

    Vector2 RandomPoint() {
        // The range matches the grid, 64 wide and 40 high. The row count relies on integer
        // division being exact here: 1000 / 40 = 25, times 1.6.
        std::uniform_real_distribution<float> x(0, kColumns * kSpacing), y(0, (kColliders / kColumns) * kSpacing);
        // Braces evaluate left to right, so x is drawn before y and the point sequence stays
        // fixed.
        return {x(rng), y(rng)};
    }
};

World& TheWorld() {
    // The world is shared, so the colliders moved by the frame benchmark stay moved for whatever
    // runs after it.
    static World w;
    return w;
}

void BM_OverlapBox(benchmark::State& state) {
    World& w = TheWorld();
    size_t found = 0;
    for (auto _ : state) {
        // The random point is drawn inside the timed loop, so its small cost is part of each
        // query.
        auto hits = Physics2D::OverlapBoxAll(w.RandomPoint(), {3, 3}, 15, Physics2D::kAllLayers);
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    // An average: 50 hits over 10 queries would be reported as 5. It shows whether a change in
    // speed comes with a change in the work found.
    state.counters["hits/query"] =
        benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OverlapBox);

void BM_BoxCastAll(benchmark::State& state) {
    World& w = TheWorld();
    size_t found = 0;
    for (auto _ : state) {
        // Ten units downwards spans about six rows of 1.6, but a cast that starts near the bottom
        // leaves the grid sooner.
        auto hits = Physics2D::BoxCastAll(w.RandomPoint(), {1, 1}, 0, {0, -1}, 10, Physics2D::kAllLayers);
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["hits/query"] =
        benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BoxCastAll);

void BM_RaycastAll(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) {
        auto hits = Physics2D::RaycastAll(w.RandomPoint(), {1, -0.5f}, 20, Physics2D::kAllLayers);
        benchmark::DoNotOptimize(hits.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RaycastAll);

// One frame (physics step with trigger pairs included) after moving `range(0)` colliders.
void BM_FrameMovingColliders(benchmark::State& state) {
    World& w = TheWorld();
    // Zero moves gives the cost of a step alone, the baseline for the run with 100.
    const int moving = static_cast<int>(state.range(0));
    size_t next = 0;
    float phase = 0;
    for (auto _ : state) {
        phase += 0.05f;
        for (int i = 0; i < moving; ++i) {
            Node* n = w.nodes[next];
            // A stride of 7 shares no factor with 1000, so each node is visited once before one
            // repeats. The position carries over between frames, so at 100 moves a frame the whole
            // grid has moved after ten frames.
            next = (next + 7) % w.nodes.size();
            Vector3 p = n->localPosition();
            // The fraction of phase grows by 0.05 a frame, so nodes go right for about ten frames
            // and then left for about ten. This keeps the grid from drifting away and its overlaps
            // from thinning out.
            p.x += (phase - static_cast<float>(static_cast<int>(phase))) < 0.5f ? 0.05f : -0.05f;
            n->SetLocalPosition(p);
        }
        w.app.Step(1.0f / 60.0f);
    }
    // Read once after the loop, so it shows the contacts of the last frame, not an average.
    state.counters["contacts"] = benchmark::Counter(static_cast<double>(PhysicsWorld::Of(w.app).contactCount()));
}
BENCHMARK(BM_FrameMovingColliders)->Arg(0)->Arg(100);

}  // namespace
