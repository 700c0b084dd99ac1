// Headless frame cost: N sprites walked, sorted and drawn through the software renderer.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/app.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"

using namespace platform;

namespace {

std::shared_ptr<Sprite> Square() {
    auto t = std::make_shared<Texture>(32, 32, "square");
    for (auto& p : t->pixelData()) p = Color32{255, 255, 255, 255};
    t->Apply();
    return Sprite::Create(t, Rect{0, 0, 32, 32}, Vector2{0.5f, 0.5f}, 32);
}

// state.range(0) sprites in groups of ten; range(1) != 0 puts every group's sprites inside a mask.
void BM_DrawSprites(benchmark::State& state) {
    Log::SetEcho(false);
    App app;
    Screen::SetResolution(app, 1280, 720);
    app.scenes().persistentScene();
    Renderer& renderer = Renderer::Of(app);
    auto square = Square();
    Scene& scene = app.scenes().persistentScene();
    auto camNode = std::make_unique<Node>("Camera");
    camNode->SetTag("MainCamera");
    camNode->SetPosition(Vector3{0, 0, -10});
    camNode->AddComponent<Camera>();
    scene.AddRoot(std::move(camNode));
    const int n = static_cast<int>(state.range(0));
    const bool masked = state.range(1) != 0;
    for (int g = 0; g < (n + 9) / 10; ++g) {
        auto group = std::make_unique<Node>("Group");
        group->SetPosition(Vector3{static_cast<float>(g % 16) - 8.0f, static_cast<float>(g / 16 % 9) - 4.0f, 0});
        group->AddComponent<SortingGroup>()->SetSortingOrder(g % 7);
        if (masked) {
            auto m = std::make_unique<Node>("Mask");
            m->AddComponent<SpriteMask>()->SetSprite(square);
            group->AddChild(std::move(m));
        }
        for (int i = 0; i < 10 && g * 10 + i < n; ++i) {
            auto s = std::make_unique<Node>("Sprite");
            s->SetLocalPosition(Vector3{0.05f * static_cast<float>(i), 0.03f * static_cast<float>(i), 0});
            auto* r = s->AddComponent<SpriteRenderer>();
            r->SetSprite(square);
            r->SetSortingOrder(i % 3);
            r->SetColor(Color{1, 0.5f, 0.25f, 0.8f});
            if (masked) r->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
            group->AddChild(std::move(s));
        }
        scene.AddRoot(std::move(group));
    }
    for (auto _ : state) renderer.RenderFrame();
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["drawn"] = renderer.stats().drawn;
}
BENCHMARK(BM_DrawSprites)
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({5000, 0})
    ->Args({100, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
