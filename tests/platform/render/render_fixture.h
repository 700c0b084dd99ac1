#pragma once
// Headless screenshot scaffolding: a 64 x 48 software target, a camera seeing 6.4 x 4.8 world
// units (10 pixels per unit, world origin at pixel (32, 24)), and the sprites of
// tests/fixtures/render (16 pixels per unit: white is 1 x 1 unit, halves 2 x 1, circle 2 x 2).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/node.h"
#include "platform/data/project_settings.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "tests/support/test_app.h"

namespace render_testing {

using namespace platform;

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

inline bool Near(Color32 a, Color32 b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class RenderFixture : public testing_support::AppTest {
protected:
    void SetUp() override {
        NewScene();
        UseFixtureResources("render");
        ProjectSettings::Load();
        Screen::SetResolution(app, 64, 48);
        Renderer::Of(app);
        camera = MakeCamera("Main", 2.4f);
    }

    Camera* MakeCamera(const std::string& name, float size, Vector3 pos = {0, 0, -10}) {
        Node* n = Node::Create(name);
        n->SetTag("MainCamera");
        n->SetPosition(pos);
        auto* c = n->AddComponent<Camera>();
        c->SetOrthographicSize(size);
        c->SetBackgroundColor(Color::black());
        return c;
    }

    static std::shared_ptr<Sprite> Art(const std::string& name) { return Resources::Load<Sprite>("Sprites/" + name); }

    SpriteRenderer* AddSprite(const std::string& name, const std::string& art, Vector3 pos, int order = 0,
                              Node* parent = nullptr) {
        Node* n = Node::Create(name, parent);
        n->SetPosition(pos);
        auto* r = n->AddComponent<SpriteRenderer>();
        r->SetSprite(Art(art));
        r->SetSortingOrder(order);
        return r;
    }

    // One frame drawn and read back.
    std::shared_ptr<Texture> Shot() {
        Step();
        auto t = Renderer::Of(app).Capture();
        if (const char* dir = std::getenv("QLLBY_SHOT_DIR"))  // handy when a picture looks wrong
            t->SavePNG(std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                       ".png");
        return t;
    }

    // The pixel under a world point, through the main camera.
    Color32 At(const Texture& shot, float x, float y) const {
        const Vector3 s = camera->WorldToScreenPoint(Vector3{x, y, 0});
        return shot.GetPixel32(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    Camera* camera = nullptr;
};

}  // namespace render_testing
