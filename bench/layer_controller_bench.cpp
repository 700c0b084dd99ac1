// The layer controller's hit order in a scene of about 4000 nodes: moving one object patches the
// list, against rebuilding the whole list; and one lookup, as the touch step does per candidate.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/app.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/layers/zov_layer_controller.h"

using namespace platform;

namespace {

// The tree has 1 content node, 20 shelves and 800 objects of 5 nodes each, which makes 4021 nodes.
// The controller is declared after the app, so it is destroyed first, while the nodes it was given
// still exist.
struct Fixture {
    App app;
    Node* content = nullptr;
    std::vector<Node*> shelves;
    std::vector<ZovObject*> objects;
    std::unique_ptr<ZovLayerController> layer;

    Fixture() {
        content = app.scenes().activeScene()->AddRoot(std::make_unique<Node>("Content"));
        for (int s = 0; s < 20; ++s) {
            Node* shelf = content->AddChild(std::make_unique<Node>("Shelf" + std::to_string(s)));
            shelf->AddComponent<ZovObject>();
            shelves.push_back(shelf);
            for (int o = 0; o < 40; ++o) {
                Node* obj = shelf->AddChild(std::make_unique<Node>("Obj" + std::to_string(o)));
                obj->AddComponent<SortingGroup>();
                objects.push_back(obj->AddComponent<ZovObject>());
                Node* parts = obj->AddChild(std::make_unique<Node>("Parts"));
                for (int p = 0; p < 3; ++p)
                    parts->AddChild(std::make_unique<Node>("Part" + std::to_string(p)))->AddComponent<SpriteRenderer>();
            }
        }
        // Created last, once the tree under content is complete.
        layer = std::make_unique<ZovLayerController>(nullptr, content, nullptr);
    }
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

void BM_ChangeParentPatchesTheHitOrder(benchmark::State& state) {
    Fixture& f = Shared();
    size_t i = 0;
    for (auto _ : state) {
        ZovObject* obj = f.objects[i % f.objects.size()];
        // The step of 7 shares no factor with the 20 shelves, so successive moves spread over them
        // all: i = 0, 1, 2, 3 picks shelves 3, 10, 17 and 4.
        ZovObject* target = f.shelves[(i * 7 + 3) % f.shelves.size()]->GetComponent<ZovObject>();
        f.layer->ChangeParent(obj, target, target->node(), -1, "last", false);
        ++i;
    }
    state.counters["nodes"] = static_cast<double>(f.layer->AllTransforms().size());
}

void BM_FullRebuildOfTheHitOrder(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        // The list starts empty on each pass, so its growth is part of the rebuild's cost. The
        // controller's own list is not touched.
        std::vector<Node*> all;
        ZovLayerController::GetAllTransforms(f.content, all);
        benchmark::DoNotOptimize(all.data());
    }
}

void BM_HitOrderLookup(benchmark::State& state) {
    Fixture& f = Shared();
    // The node is fetched before the loop, leaving only the lookup to be timed.
    Node* last = f.objects.back()->node();
    for (auto _ : state) benchmark::DoNotOptimize(f.layer->GetRaycastLayerOrderIndex(last));
}

}  // namespace

// The three share one fixture and run in this order by default, so in a full run the later two
// work on the scene after these moves.
BENCHMARK(BM_ChangeParentPatchesTheHitOrder);
BENCHMARK(BM_FullRebuildOfTheHitOrder);
BENCHMARK(BM_HitOrderLookup);
