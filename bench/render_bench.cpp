// Headless frame cost: N sprites walked, sorted and drawn through the software renderer; a busy
// play scene drawn all through SDL, with the software renderer's prepared copies, and with its own
// blits as well, and not drawn at all when nothing reads the frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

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
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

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

// A soft disc, opaque inside with an alpha ramp at the rim and clear corners, like most art.
std::shared_ptr<Sprite> Disc() {
    const int n = 32;
    auto t = std::make_shared<Texture>(n, n, "disc");
    auto px = t->pixelData();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / (n / 2) - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / (n / 2) - 1;
            const float a = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 8.0f, 0.0f, 1.0f);
            px[static_cast<size_t>(y * n + x)] = Color32{230, 230, 230, Color32::ToByte(a)};
        }
    t->Apply();
    return Sprite::Create(t, Rect{0, 0, 32, 32}, Vector2{0.5f, 0.5f}, 32);
}

// 1,000 sprites of 0.25 to 0.75 units (18 to 54 px) over a 1280 x 720 view, every other one
// tinted from a small palette, 200 of them moved every frame; a sprite mask with ten sprites
// visible inside it (half of them near it); an overlay canvas of 20 texts.
struct BusyScene {
    App app;
    Renderer* renderer = nullptr;
    std::shared_ptr<Sprite> disc = Disc();
    std::vector<Node*> moving;
    int frame = 0;

    BusyScene() {
        Log::SetEcho(false);
        Screen::SetResolution(app, 1280, 720);
        renderer = &Renderer::Of(app);
        Scene& scene = app.scenes().persistentScene();
        auto camNode = std::make_unique<Node>("Camera");
        camNode->SetTag("MainCamera");
        camNode->SetPosition(Vector3{0, 0, -10});
        camNode->AddComponent<Camera>();
        scene.AddRoot(std::move(camNode));
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-8.5f, 8.5f), y(-4.8f, 4.8f), size(0.25f, 0.75f);
        const Color palette[] = {{1, 0.4f, 0.4f, 1},    {0.4f, 1, 0.4f, 1}, {0.4f, 0.5f, 1, 1},
                                 {1, 1, 0.3f, 0.9f},    {1, 0.6f, 0.2f, 1}, {0.7f, 0.3f, 1, 0.8f},
                                 {0.3f, 1, 1, 1},       {1, 1, 1, 0.6f}};
        for (int i = 0; i < 1000; ++i) {
            auto n = std::make_unique<Node>("Sprite");
            const bool masked = i % 100 == 0;
            n->SetPosition(masked && i % 200 == 0 ? Vector3{x(rng) * 0.1f, y(rng) * 0.1f, 0} : Vector3{x(rng), y(rng), 0});
            const float k = size(rng);
            n->SetLocalScale(Vector3{k, k, 1});
            auto* r = n->AddComponent<SpriteRenderer>();
            r->SetSprite(disc);
            r->SetSortingOrder(i % 5);
            if (i % 2) r->SetColor(palette[(i / 2) % 8]);
            if (masked) r->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
            Node* added = scene.AddRoot(std::move(n));
            if (i % 5 == 1) moving.push_back(added);
        }
        auto mask = std::make_unique<Node>("Mask");
        mask->SetLocalScale(Vector3{4, 4, 1});
        mask->AddComponent<SpriteMask>()->SetSprite(disc);
        scene.AddRoot(std::move(mask));
        auto canvasNode = std::make_unique<Node>("Canvas");
        canvasNode->AddComponent<RectTransform>();
        Node* canvas = scene.AddRoot(std::move(canvasNode));
        canvas->AddComponent<Canvas>();
        for (int i = 0; i < 20; ++i) {
            Node* t = Node::Create("Label", canvas);
            auto* rt = t->AddComponent<RectTransform>();
            rt->SetAnchors(Vector2{0, 0}, Vector2{0, 0});
            rt->SetPivot(Vector2{0, 0});
            rt->SetSizeDelta(Vector2{300, 30});
            rt->SetAnchoredPosition(
                Vector2{20.0f + 940.0f * static_cast<float>(i % 2), 20.0f + 34.0f * static_cast<float>(i / 2)});
            auto* text = t->AddComponent<Text>();
            text->SetText("Score " + std::to_string(i * 137));
            text->SetFontSize(24);
            text->SetColor(i % 2 ? Color{0.1f, 0.1f, 0.2f, 1} : Color::white());
        }
        Advance();
    }

    // One frame of play: 200 sprites move, then the engine steps (the frame is due, not drawn).
    void Advance() {
        const float dx = frame % 2 ? 0.05f : -0.05f;
        for (Node* n : moving) n->SetPosition(n->position() + Vector3{dx, 0.02f * dx, 0});
        ++frame;
        app.Step(1.0f / 60);
    }
};

// The frame drawn: range(0) = 0 derives every tint, stretch and mask from scratch as the
// software renderer always did (the original figure), 1 uses the prepared copies and kept mask
// targets with SDL's blits, 2 also blends the plain copies itself.
void BM_BusySceneDrawn(benchmark::State& state) {
    BusyScene s;
    s.renderer->SetCopyCaching(state.range(0) != 0);
    s.renderer->SetDirectBlits(state.range(0) == 2);
    s.renderer->DrawDueFrame();
    for (auto _ : state) {
        state.PauseTiming();
        s.Advance();
        state.ResumeTiming();
        s.renderer->DrawDueFrame();
    }
    state.counters["drawn"] = s.renderer->stats().drawn;
    state.counters["masked"] = s.renderer->stats().masked;
    state.counters["prepared"] = s.renderer->stats().prepared;
    state.counters["direct"] = s.renderer->stats().direct;
}
BENCHMARK(BM_BusySceneDrawn)->ArgName("path")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A whole headless frame (the 200 moves and App::Step) when nothing reads it.
void BM_BusySceneUnread(benchmark::State& state) {
    BusyScene s;
    for (auto _ : state) s.Advance();
    state.counters["due"] = s.renderer->frameDue();
}
BENCHMARK(BM_BusySceneUnread)->Unit(benchmark::kMillisecond);

}  // namespace
