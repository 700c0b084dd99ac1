/*
 * Draws one particle effect and a plain white square into a small frame and reads single pixels to
 * tell which lies in front, how wide the particle is and whether it moves with its node. SetUp
 * builds the camera, the square and an effect that emits nothing by itself. The test then starts
 * it, emits one motionless particle, changes the sorting order and reads results through Pixel,
 * which steps the app before it captures.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/random.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/particle_system_renderer.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;

namespace {

// A 64 x 48 software frame seeing 6.4 x 4.8 units: 10 pixels per unit, the origin at (32, 24).
class ParticleRenderTest : public AppTest {
protected:
    void SetUp() override {
        NewScene();
        Random::InitState(3);
        Screen::SetResolution(app, 64, 48);
        Renderer::Of(app);
        Node* cam = Node::Create("Camera");
        cam->SetTag("MainCamera");
        cam->SetPosition({0, 0, -10});
        auto* c = cam->AddComponent<Camera>();
        c->SetOrthographicSize(2.4f);
        c->SetBackgroundColor(Color::black());

        // A white unit square under the effect's centre.
        auto tex = std::make_shared<Texture>(10, 10, "white");
        for (auto& px : tex->pixelData()) px = Color32{255, 255, 255, 255};
        tex->Apply();
        auto* square = Node::Create("Square")->AddComponent<SpriteRenderer>();
        square->SetSprite(Sprite::Create(tex, Rect{0, 0, 10, 10}, {0.5f, 0.5f}, 10));

        Node* n = Node::Create("Burst");
        // The node stays inactive until playOnAwake is off and the rate is 0, so activating it
        // starts nothing.
        n->SetActive(false);
        ps = n->AddComponent<ParticleSystem>();
        ps->main().playOnAwake = false;
        ps->main().startSpeed = 0;
        ps->main().startSize = 2;
        ps->main().startLifetime = 10;
        ps->main().startColor = Color::red();
        ps->emission().rateOverTime = 0;
        ps->shape().enabled = false;
        n->SetActive(true);
        // SetUp adds no renderer of its own; the system supplies it, and the test asserts that it
        // was found.
        renderer = n->GetComponent<ParticleSystemRenderer>();
    }
    // Steps first so that changes made since the last call reach the picture. Each call also ages
    // the particles, which the 10 s lifetime allows for.
    Color32 Pixel(int x, int y) {
        Step();
        auto shot = Renderer::Of(app).Capture();
        if (const char* dir = std::getenv("QLLBY_SHOT_DIR"))
            shot->SavePNG(std::string(dir) + "/particles_" + std::to_string(app.frameCount()) + ".png");
        return shot->GetPixel32(x, y);
    }
    ParticleSystem* ps = nullptr;
    ParticleSystemRenderer* renderer = nullptr;
};

TEST_F(ParticleRenderTest, ParticlesDrawAsSpritesInTheirRenderersSortingOrder) {
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(Pixel(32, 24), (Color32{255, 255, 255, 255})) << "nothing emitted yet";
    ps->Play();
    ps->Emit(1);
    renderer->SetSortingOrder(1);
    EXPECT_EQ(Pixel(32, 24), (Color32{255, 0, 0, 255})) << "in front of the square";
    // A size of 2 reaches 10 pixels either side of the centre, the square only 5. Pixel 38 is
    // therefore particle alone, and pixel 47 is background.
    EXPECT_EQ(Pixel(32 + 6, 24), (Color32{255, 0, 0, 255})) << "two units across: beyond the square";
    EXPECT_EQ(Pixel(32 + 15, 24), (Color32{0, 0, 0, 255}));
    renderer->SetSortingOrder(-1);
    EXPECT_EQ(Pixel(32, 24), (Color32{255, 255, 255, 255})) << "behind the square";
    EXPECT_EQ(Pixel(32 + 6, 24), (Color32{255, 0, 0, 255}));

    // Moving a local effect moves its particles.
    ps->node()->SetPosition({-2, 0, 0});
    EXPECT_EQ(Pixel(32 - 20, 24), (Color32{255, 0, 0, 255}));
    // With its centre now at pixel 12, the particle ends near pixel 22 and leaves this one black.
    EXPECT_EQ(Pixel(32 + 6, 24), (Color32{0, 0, 0, 255}));
}

}  // namespace
