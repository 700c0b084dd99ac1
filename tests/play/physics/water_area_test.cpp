// Water and outer-space areas in a play scene run through the App loop: waves and splashes, the
// shared water material of a carrier and what it carries, hops from water to water, bobbing,
// floating in space and tinted fish.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/particles/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/water/zov_outer_space_area_controller.h"
#include "play/physics/water/zov_water_area_controller.h"
#include "tests/play/physics/physics_scene.h"

namespace {

using platform::Material;
using platform::Node;
using platform::Vector3;
using Kind = ComponentControllerKind;

// A play object at (x, y) with one 1 by 1 sprite; `children` are nodes under its own node.
std::string Thing(const std::string& name, float x, float y, const std::string& children = "",
                  const std::string& more = "") {
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [{"type": "ZovObject"})" + (more.empty() ? "" : ", " + more) +
           R"(], "children": [{"name": "Parts", "children": [{"name": ")" + name +
           R"(Body", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/box"}]}]})" +
           (children.empty() ? "" : ", " + children) + "]}";
}

// A static object whose one part `part` (at y, 8 wide) holds `lying`; `record` adds to its record.
std::string Holder(const std::string& name, const std::string& collider, const std::string& partKind,
                   const std::string& part, float y, const std::string& record, const std::string& lying) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "ZovObject"}, {"type": ")" + collider +
           R"(", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Parts/)" + part +
           R"(", "component": ")" + partKind + R"("}, )" + record + R"(}]}], "children": [{"name": "Parts",
           "children": [{"name": ")" + part + R"(", "pos": [0, )" + std::to_string(y) +
           R"(, 0], "components": [{"type": "BoxCollider2D", "size": [8, 0.2], "isTrigger": true}, {"type": ")" +
           partKind + R"("}], "children": [)" + lying + "]}]}]}";
}

class WaterAreaTest : public physics_scene::PhysicsSceneTest {
protected:
    void SetUp() override {
        PhysicsSceneTest::SetUp();
        const std::filesystem::path root(res.path());
        std::filesystem::create_directories(root / "Sprites");
        std::filesystem::copy_file(std::filesystem::path(QLLBY_SOURCE_DIR) / "resources/Sprites/Demo/box.png",
                                   root / "Sprites/box.png");
        // The wave sprite is 2 wide, so a 1 wide object gets a wave scaled 0.5 + 0.02.
        res.Write("Templates/NonZovObjects/WaterSurfaceEffect/Wave.json", R"({"name": "Wave",
            "components": [{"type": "ZovWave", "m_particleSplash": {"ref": "Splash", "component": "ParticleSystem"}}],
            "children": [
              {"name": "Crest", "scale": [2, 0.1, 1], "components": [{"type": "SpriteRenderer", "sprite": "Sprites/box"},
                {"type": "TweenScale", "m_tweenData": {"m_id": "tw_wave"}, "m_type": "Transform",
                 "m_scaleData": [{"m_scale": [3, 0.1], "m_tween": {"m_tweenType": "To", "m_easeType": "Linear",
                   "m_timeData": {"m_duration": {"m_min": 0.5, "m_max": 0.5}}}}]}]},
              {"name": "Splash", "components": [{"type": "ParticleSystem", "main": {"playOnAwake": false,
                "loop": false, "startLifetime": 1, "startSpeed": 0}, "emission": {"rateOverTime": 0,
                "bursts": [{"time": 0, "count": 3}]}}]}]})");
        res.Write("Materials/WaterSurface.json", R"({"shader": "Sprites/WaterSurface",
            "colors": {"_Color": [1, 1, 1, 1]}, "floats": {"_WaveAmplitude": 0.05}})");
        res.Write("Materials/DeepWater.json", R"({"shader": "Sprites/DeepWater"})");
    }

    // A pond (water at y -1, colour #336699 with a stray alpha) holding a duck with a hat, a
    // second pond (#CC0000) to hop to, a ball elsewhere, a sky with a rocket and a tank with a fish.
    void LoadWater() {
        const std::string duck =
            Thing("Duck", -2, -1, Thing("Hat", -2, -0.5)) + "," + Thing("Boat", 2, -1);
        const std::string content =
            Holder("Pond", "ZovSurface", "ZovSurfacePart", "Water", -1,
                   R"("m_isWaterSurface": true, "m_waterColor": "#33669940")", duck) + "," +
            Holder("Lake", "ZovSurface", "ZovSurfacePart", "RedWater", 2,
                   R"("m_isWaterSurface": true, "m_waterColor": "#CC0000FF")", "") + "," +
            Holder("Sky", "ZovPlaceCollider", "ZovPlaceColliderPart", "Space", 1, R"("m_isOuterSpace": true)",
                   Thing("Rocket", 0, 1)) + "," +
            Holder("Tank", "ZovPlaceCollider", "ZovPlaceColliderPart", "Deep", -2.5,
                   R"("m_isWaterSurface": true, "m_waterColor": "#00FF80FF")",
                   Thing("Fish", 1, -2.5, "", R"({"type": "ZovFish"})") + "," + Thing("Stone", -1, -2.5)) +
            "," + Thing("Ball", 0, 2.5) + "," + Thing("Cup", 3, 2.5);
        LoadPhysics(content);
        water = dynamic_cast<ZovWaterAreaController*>(m_game->GetController(Kind::WaterArea));
        space = dynamic_cast<ZovOuterSpaceAreaController*>(m_game->GetController(Kind::OuterSpace));
        ASSERT_NE(water, nullptr);
        ASSERT_NE(space, nullptr);
    }

    static std::shared_ptr<Material> MaterialOf(ZovObject* obj) {
        return obj->Parts().Sprites().front()->material();
    }
    static bool Tinted(ZovObject* obj) { return MaterialOf(obj)->shader() == "Sprites/WaterSurface"; }
    ZovSurfacePart* Part(const std::string& name) const { return On<ZovSurfacePart>(name); }
    // The lowest and highest local y of the object over `seconds` of frames.
    std::pair<float, float> Swing(ZovObject* obj, float seconds) {
        float lo = obj->node()->localPosition().y, hi = lo;
        for (float t = 0; t < seconds; t += kDt) {
            Step(1, kDt);
            lo = std::min(lo, obj->node()->localPosition().y);
            hi = std::max(hi, obj->node()->localPosition().y);
        }
        return {lo, hi};
    }
    // The scene's nodes of that name.
    static int CountNamed(const std::string& name) {
        int n = 0;
        std::function<void(Node*)> walk = [&](Node* node) {
            n += node->name() == name;
            for (auto& c : node->children()) walk(c.Get());
        };
        for (auto& r : platform::App::Current()->scenes().activeScene()->roots()) walk(r.get());
        return n;
    }

    ZovWaterAreaController* water = nullptr;
    ZovOuterSpaceAreaController* space = nullptr;
};

// What lies on water when the scene opens gets its wave right after it, without a splash, and
// shares one tinted water material with what it carries; it then bobs within its range.
TEST_F(WaterAreaTest, ObjectsOnWaterAtSceneStartHaveAWaveAndBob) {
    LoadWater();
    ZovObject* duck = Obj("Duck");
    ZovObject* hat = Obj("Hat");
    const WaveData* wave = water->WaveOf(duck);
    ASSERT_NE(wave, nullptr);
    Node* waveNode = wave->m_wave.Get();
    ASSERT_NE(waveNode, nullptr);
    EXPECT_EQ(waveNode->name(), "wave_Duck");
    EXPECT_EQ(waveNode->parent(), duck->node()->parent());
    EXPECT_EQ(waveNode->GetSiblingIndex(), duck->node()->GetSiblingIndex() + 1);
    EXPECT_NEAR(waveNode->position().x, -2, 1e-4);
    EXPECT_NEAR(waveNode->localScale().x, 0.52f, 1e-4);
    EXPECT_FALSE(waveNode->GetComponentInChildren<platform::ParticleSystem>()->isPlaying()) << "no splash at start";
    EXPECT_TRUE(water->IsOnWaterSurface(duck));
    EXPECT_FALSE(water->IsOnWaterSurface(hat)) << "a carried object has no wave of its own";
    EXPECT_EQ(water->SurfaceOf(hat), Part("Water"));

    const auto material = MaterialOf(duck);
    EXPECT_EQ(material, wave->m_material);
    EXPECT_EQ(MaterialOf(hat), material) << "one material for the carrier and what it carries";
    EXPECT_EQ(MaterialOf(Obj("Boat")), water->WaveOf(Obj("Boat"))->m_material);
    EXPECT_NE(MaterialOf(Obj("Boat")), material) << "each carrier has its own copy";
    const platform::Color c = material->GetColor("_Color");
    EXPECT_NEAR(c.r, 0x33 / 255.0f, 1e-4);
    EXPECT_NEAR(c.g, 0x66 / 255.0f, 1e-4);
    EXPECT_NEAR(c.b, 0x99 / 255.0f, 1e-4);
    EXPECT_EQ(c.a, 1) << "the water colour's alpha is ignored";
    EXPECT_NEAR(material->GetVector("_WaveWorldPosition").x, -2, 1e-4);

    // The layer controller puts a falling object in front of the objects whose wave lies above
    // its bottom: the duck and its wave, then the boat and its wave.
    Node* waterNode = Part("Water")->node();
    EXPECT_EQ(Layers()->GetIndexInParentBasedOnWave(-1.5f, waterNode), duck->node()->GetSiblingIndex());
    EXPECT_EQ(Layers()->GetIndexInParentBasedOnWave(-2.5f, waterNode), waterNode->childCount());

    // The wave's own tweens run with the controller.
    Node* crest = waveNode->GetChild(0);
    const float crestBefore = crest->localScale().x;
    Step(10, kDt);
    EXPECT_GT(crest->localScale().x, crestBefore);

    const float rest = -1;  // as authored
    const auto [lo, hi] = Swing(duck, 2.5f);
    EXPECT_LE(lo, rest - 0.08f + 0.002f);
    EXPECT_GT(lo, rest - 0.14f);
    EXPECT_NEAR(hi, rest, 1e-4) << "the bob comes back to where the object rested";
}

// A fall onto water: recorded at its start, a wave with a splash in the water's brightened
// colour at the first touch, bobbing once it is done. Calls for unrecorded objects do nothing.
TEST_F(WaterAreaTest, AFallOntoWaterSplashesAndBobs) {
    LoadWater();
    ZovObject* ball = Obj("Ball");
    water->OnFirstTouchSurface(ball, {0, -1}, false);
    water->OnFallDone(ball);
    EXPECT_EQ(water->WaveOf(ball), nullptr) << "not recorded: no wave";
    EXPECT_FALSE(ball->Tweener().IsTweenPlaying("tw_water_surface_floating"));

    water->AddToSurface(ball, Part("Water"));
    water->AddToSurface(ball, Part("RedWater"));
    EXPECT_EQ(water->SurfaceOf(ball), Part("Water")) << "the first record stays";
    water->OnFallDone(ball);
    EXPECT_FALSE(ball->Tweener().IsTweenPlaying("tw_water_surface_floating")) << "no wave yet: no bob";

    water->OnFirstTouchSurface(ball, {0, -1}, false);
    const WaveData* wave = water->WaveOf(ball);
    ASSERT_NE(wave, nullptr);
    auto* splash = wave->m_wave->GetComponentInChildren<platform::ParticleSystem>();
    EXPECT_TRUE(splash->isPlaying());
    const platform::Color s = splash->main().startColor.color();
    EXPECT_NEAR(s.r, 0x33 / 255.0f * 2.5f, 1e-4);
    EXPECT_NEAR(s.b, 0x99 / 255.0f * 2.5f, 1e-4);
    EXPECT_NEAR(s.a, 2.5f, 1e-4);
    EXPECT_TRUE(Tinted(ball));

    water->OnFallDone(ball);
    EXPECT_TRUE(ball->Tweener().IsTweenPlaying("tw_water_surface_floating"));
}

// The one material of a carrier belongs to its wave: what it carries leaving first does not
// destroy it; the carrier leaving destroys it once, with the wave, untints everything and takes
// the carried objects' records along.
TEST_F(WaterAreaTest, TheCarriersMaterialLeavesWithItsWave) {
    LoadWater();
    ZovObject* duck = Obj("Duck");
    ZovObject* hat = Obj("Hat");
    ZovObject* cup = Obj("Cup");
    const auto material = water->WaveOf(duck)->m_material;

    // A cup the layer controller puts onto the duck takes its look.
    Layers()->ChangeParent(cup, duck, duck->node(), 0, "last", false);
    ASSERT_EQ(cup->Parenting().Parent(), duck);
    EXPECT_EQ(MaterialOf(cup), material);
    EXPECT_EQ(water->SurfaceOf(cup), Part("Water"));

    // The hat taken off alone (as a release does): untinted, while the duck keeps its material.
    hat->Parenting().SelfRelease(DragColliderExitType::DragExit);
    EXPECT_FALSE(Tinted(hat));
    EXPECT_EQ(water->SurfaceOf(hat), nullptr);
    EXPECT_FALSE(material->destroyed()) << "the wave still owns it";
    EXPECT_EQ(MaterialOf(duck), material);

    water->OnObjectStartDrag(duck);
    EXPECT_TRUE(material->destroyed());
    EXPECT_FALSE(Tinted(duck));
    EXPECT_FALSE(Tinted(cup));
    EXPECT_EQ(water->WaveOf(duck), nullptr);
    EXPECT_EQ(CountNamed("wave_Duck"), 0);
    EXPECT_EQ(water->SurfaceOf(duck), nullptr);
    EXPECT_EQ(water->SurfaceOf(cup), nullptr) << "carried objects leave with their carrier";
    EXPECT_FALSE(duck->Tweener().IsTweenPlaying("tw_water_surface_floating"));
    EXPECT_EQ(water->WaveCount(), 1u) << "only the boat's wave is left";

    // Taking it off again, or anything never on water, does nothing.
    water->RemoveFromWaterSurface(duck);
    water->RemoveFromWaterSurface(Obj("Ball"));
    EXPECT_EQ(water->WaveCount(), 1u);
    EXPECT_FALSE(water->WaveOf(Obj("Boat"))->m_material->destroyed());
}

// A hop from water onto water replaces the wave and its material instead of keeping a second.
TEST_F(WaterAreaTest, AHopFromWaterToWaterReplacesTheWave) {
    LoadWater();
    ZovObject* duck = Obj("Duck");
    const WaveData* first = water->WaveOf(duck);
    const auto oldMaterial = first->m_material;
    const platform::Ref<Node> oldWave = first->m_wave;
    const size_t waves = water->WaveCount();

    water->OnFirstTouchSurface(duck, {1, -1}, false);
    const WaveData* second = water->WaveOf(duck);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(water->WaveCount(), waves);
    EXPECT_EQ(CountNamed("wave_Duck"), 1);
    EXPECT_EQ(oldWave.Get(), nullptr) << "the old wave object is destroyed";
    EXPECT_TRUE(oldMaterial->destroyed());
    EXPECT_EQ(MaterialOf(duck), second->m_material);
    EXPECT_EQ(MaterialOf(Obj("Hat")), second->m_material) << "what it carries follows";
    EXPECT_NEAR(second->m_material->GetVector("_WaveWorldPosition").x, 1, 1e-4);

    const auto newMaterial = second->m_material;
    water->RemoveFromWaterSurface(duck);
    EXPECT_TRUE(newMaterial->destroyed());
    EXPECT_EQ(CountNamed("wave_Duck"), 0);
}

// Space: a rocket in an outer-space place floats from the start within its range; a drag stops
// it; records and floats for objects never in space do nothing.
TEST_F(WaterAreaTest, ObjectsInOuterSpaceFloat) {
    LoadWater();
    ZovObject* rocket = Obj("Rocket");
    EXPECT_EQ(space->PlaceOf(rocket), On<ZovPlaceColliderPart>("Space"));
    const float rest = 1;  // as authored
    const auto [lo, hi] = Swing(rocket, 4.0f);
    EXPECT_LE(lo, rest - 0.17f + 0.002f);
    EXPECT_GT(lo, rest - 0.23f);
    EXPECT_NEAR(hi, rest, 1e-4);

    space->OnObjectStartDrag(rocket);
    EXPECT_EQ(space->PlaceOf(rocket), nullptr);
    const float stopped = rocket->node()->localPosition().y;
    Step(30, kDt);
    EXPECT_EQ(rocket->node()->localPosition().y, stopped);

    ZovObject* ball = Obj("Ball");
    space->OnStickDone(ball);
    EXPECT_FALSE(ball->Tweener().IsTweenPlaying("tw_outer_space_floating"));
    space->AddToSpace(ball, On<ZovPlaceColliderPart>("Space"));
    space->OnStickDone(ball);
    EXPECT_TRUE(ball->Tweener().IsTweenPlaying("tw_outer_space_floating"));
    space->RemoveFromSpace(ball);
    EXPECT_FALSE(ball->Tweener().IsTweenPlaying("tw_outer_space_floating"));
}

// A fish lying in a water place at the start is tinted with the place's colour; other objects
// there are not. A new tint frees the old one; untinting restores the default and frees the tint.
TEST_F(WaterAreaTest, FishInAWaterPlaceAreTinted) {
    LoadWater();
    ZovObject* fish = Obj("Fish");
    const auto tint = MaterialOf(fish);
    EXPECT_EQ(tint->shader(), "Sprites/DeepWater");
    EXPECT_NEAR(tint->GetColor("_Color").g, 1, 1e-4);
    EXPECT_NEAR(tint->GetColor("_Color").b, 0x80 / 255.0f, 1e-4);
    EXPECT_EQ(MaterialOf(Obj("Stone"))->shader(), "Sprites/Default");

    // Tinted again (the fish swims into other water): the first copy is freed, the new one shown.
    water->AddDeepWaterMaterial(fish, platform::Color32{255, 0, 0, 0});
    const auto again = MaterialOf(fish);
    EXPECT_TRUE(tint->destroyed());
    EXPECT_NEAR(again->GetColor("_Color").r, 1, 1e-4);
    EXPECT_EQ(again->GetColor("_Color").a, 1);

    water->RemoveDeepWaterMaterial(fish);
    EXPECT_EQ(MaterialOf(fish)->shader(), "Sprites/Default");
    EXPECT_TRUE(again->destroyed());
}

// The water shows: the duck's pixels carry the water colour until it leaves the water.
TEST_F(WaterAreaTest, TheWaterTintShowsOnScreen) {
    platform::Renderer::Of(app);  // draws from the first frame on
    LoadWater();
    ZovObject* duck = Obj("Duck");
    // The duck's body above its wave, wherever its bob has taken it.
    auto shot = [&](const char* name) {
        Step();
        auto t = platform::Renderer::Of(app).Capture();
        if (const char* dir = std::getenv("QLLBY_SHOT_DIR")) t->SavePNG(std::string(dir) + "/" + name + ".png");
        const Vector3 at = duck->Parts().Sprites().front()->node()->position();
        const platform::Vector2 p = Px(at.x, at.y + 0.25f);  // above the wave line
        return t->GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const platform::Color32 tinted = shot("water_on");
    water->RemoveFromWaterSurface(duck);
    const platform::Color32 plain = shot("water_off");
    EXPECT_NE(tinted, plain);
    EXPECT_LT(tinted.r, plain.r) << "blue water darkens red";
    EXPECT_LE(tinted.b, plain.b);
}

}  // namespace

namespace {

using physics_scene::Mover;
using physics_scene::Place;
using physics_scene::PlacePart;

// A cup dropped into an outer-space place with the scene's own controllers: once it has stuck
// it floats within the space range; dragging it out stops that.
TEST_F(WaterAreaTest, ACupDroppedIntoSpaceFloatsOnceStuck) {
    ASSERT_TRUE(LoadPhysics(Mover("Cup", -3, 0, R"("Holdable")") + "," +
                            Place("Sky", 0, 0, {"SkyColliderPart"}, {PlacePart("SkyColliderPart", 0, 0)}, "", "",
                                  R"(, "m_isOuterSpace": true)")));
    auto* sky = dynamic_cast<ZovOuterSpaceAreaController*>(m_game->GetController(Kind::OuterSpace));
    ASSERT_NE(sky, nullptr);
    ZovObject* cup = Obj("Cup");
    StartDrag("Cup");
    MoveTo("Cup", 0, 0);
    ASSERT_TRUE(Release("Cup"));
    EXPECT_EQ(sky->PlaceOf(cup), PlaceAt("SkyColliderPart"));
    Step(40, kDt);
    ASSERT_TRUE(cup->Tweener().IsTweenPlaying("tw_outer_space_floating"));
    float lo = cup->node()->localPosition().y, hi = lo;
    for (int i = 0; i < 240; ++i) {
        Step(1, kDt);
        lo = std::min(lo, cup->node()->localPosition().y);
        hi = std::max(hi, cup->node()->localPosition().y);
    }
    EXPECT_GT(hi - lo, 0.17f - 0.002f);
    EXPECT_LT(hi - lo, 0.23f);

    sky->OnObjectStartDrag(cup);
    EXPECT_FALSE(cup->Tweener().IsTweenPlaying("tw_outer_space_floating"));
    EXPECT_EQ(sky->PlaceOf(cup), nullptr);
}

}  // namespace
