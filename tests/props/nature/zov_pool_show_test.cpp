// The pool show, frame by frame at the fixed step: dolphins join the pool's show, the button
// blinks while all are ready and its press sends each along a route, with splashes, waves, a
// dive and levelling; drags, reloads mid-air and a show without routes.
#include "props/nature/zov_pool_show.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "framework/persistence/json_data_serializer.h"
#include "platform/core/log_capture.h"
#include "platform/core/system_random.h"
#include "play/physics/collision/zov_collision_controller.h"
#include "props/nature/zov_blinking_button.h"
#include "props/nature/zov_dolphin.h"
#include "tests/props/general/spawn_scene.h"

using namespace props_testing;

namespace {

// Length of one `Step` in seconds, used to work out expected positions; 60 steps make one second.
constexpr float kDt = 1.0f / 60;

// `fields` is spliced in after the last field of the ZovDolphin component, so it must be empty or
// begin with a comma. The dolphin starts at y -2, the middle of the water, and its parents add no
// offset, so local positions compare directly with route points.
std::string Dolphin(const std::string& name, float x, const std::string& fields = "") {
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) + R"(, -2, 0], "components": [
        {"type": "ZovObject", "m_bottom": {"ref": "Bottom"}},
        {"type": "ZovMoveCollider", "m_moveCollideableData": {"m_moveColliderPart": {"ref": "ColPart"},
          "m_objectType": ["Fish"]}},
        {"type": "ZovStickable"},
        {"type": "ZovDolphin", "m_bodyPart": {"ref": "Parts/FishContainer/Body"}, "m_reselectDelay": {"min": 0, "max": 0},
         "m_allowHorizontal": false)" + fields + R"(}],
      "children": [{"name": "Parts", "children": [{"name": "FishContainer", "children": [{"name": "Body",
          "components": [{"type": "SpriteRenderer", "sprite": "Sprites/box"}]}]}]},
        {"name": "ColPart", "components": [{"type": "BoxCollider2D", "size": [0.6, 0.4]}, {"type": "ZovMoveColliderPart"}]},
        {"name": "Bottom", "pos": [0, -0.2, 0], "components": [{"type": "BoxCollider2D", "size": [0.6, 0.1],
          "enabled": false}]}]})";
}

// A route from (sx, -2) to (ex, -2) topping out at `top`.
std::string Route(const std::string& name, float sx, float ex, float top) {
    auto at = [](const char* n, float x, float y) {
        return R"({"name": ")" + std::string(n) + R"(", "pos": [)" + std::to_string(x) + ", " + std::to_string(y) + ", 0]}";
    };
    // The top lies midway between the ends: `Route("R1", -1, 2, 0)` gives launch (-1, -2), drop
    // (2, -2) and top (0.5, 0).
    return R"({"name": ")" + name + R"(", "children": [)" + at("launch", sx, -2) + ", " + at("drop", ex, -2) + ", " +
           at("top", (sx + ex) / 2, top) + "]}";
}

// The pool at the origin: water 8 wide around y -2 holding `dolphins`, with its routes.
std::string Pool(const std::string& dolphins, const std::string& routes) {
    // The text holds two objects side by side, the pool and its button, so it only fits inside a
    // list. The water box of 8 by 2 with its offset spans x -4 to 4 and y -3 to -1. The dolphins
    // are children of the water node, and empty strings for either parameter still give valid
    // lists. The button points at the pool as its trigger and listens for the same event the tests
    // send.
    return R"({"name": "Pool", "components": [{"type": "ZovObject"},
        {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "DeepWaterPlaceColliderPart"},
          "m_isWaterSurface": true, "m_waterColor": "#3366CCFF"}]},
        {"type": "ZovPoolShow", "m_attractTransform": {"ref": "Routes"}, "m_splashColor": "#80C0FFFF"}],
      "children": [{"name": "Parts"},
        {"name": "DeepWaterPlaceColliderPart", "components": [{"type": "BoxCollider2D", "size": [8, 2],
          "offset": [0, -2], "isTrigger": true, "enabled": false}, {"type": "ZovPlaceColliderPart"}], "children": [)" +
           dolphins + R"(]},
        {"name": "Routes", "children": [)" + routes + R"(]}]},
      {"name": "Button", "pos": [5, 2, 0], "components": [{"type": "ZovObject"},
        {"type": "ZovBlinkingButton", "m_lights": {"ref": "Lights"}, "m_triggerObject": {"ref": "/Content/Pool"},
         "m_eventReciever": )" + FromSwitch("ev_show") + R"(}],
       "children": [{"name": "Parts"}, {"name": "Lights"}]})";
}

class PoolShowTest : public SpawnSceneTest {
protected:
    void SetUp() override {
        SpawnSceneTest::SetUp();
        UseLayerController();
        // Random seeds count up from 3, so every run draws the same numbers.
        platform::SystemRandom::SetEntropySource([next = uint64_t{3}]() mutable { return next++; });
        // The Fish entry links the dolphins' collider type to the water part by its exact ID,
        // which has to agree with the node name used in `Pool`.
        res.Write("Data/TypeTable.json", R"({"m_commonObjectColsData": [{"m_type": "Holdable"}, {"m_type": "Toy"},
            {"m_type": "Fish", "m_collideWith": [{"m_colliderID": "DeepWaterPlaceColliderPart", "m_comparisonType": "Match",
              "m_stickMode": "ObjectCenterToParent"}]}]})");
        for (const char* clip : {"whistle", "water_splash", "heavy_water_splash", "fish_to_water"})
            res.Write(std::string("Audio/Sfx/") + clip + ".wav", audio_rig::Wav(0.5f));
        // The splash effect is added by text replacement, so this string must occur in the base
        // scene character for character. If it does not, `find` returns npos and `replace` throws,
        // which stops the setup at once.
        const std::string sparkle = R"({"m_id": "Sparkle", "m_particle": {"ref": "SparkleTemplate", "component": "ParticleSystem"}})";
        extraRoots.replace(extraRoots.find(sparkle), sparkle.size(),
                           sparkle + R"(, {"m_id": "WaterSplash", "m_particle": {"ref": "SplashTemplate", "component": "ParticleSystem"}})");
        // Adds the particle template named by the new splash entry beside the existing one; the
        // same exact match is needed here.
        const std::string tail = Burst("SparkleTemplate") + "]},";
        extraRoots.replace(extraRoots.find(tail), tail.size(), Burst("SparkleTemplate") + "," + Burst("SplashTemplate") + "]},");
        res.Write("Templates/NonZovObjects/WaterSurfaceEffect/Wave.json",
                  R"({"name": "Wave", "children": [{"name": "Crest"}]})");
        // The dolphin bodies name this sprite, so a real image is copied into the temporary
        // resources.
        const std::filesystem::path root(res.path());
        std::filesystem::create_directories(root / "Sprites");
        std::filesystem::copy_file(std::filesystem::path(QLLBY_SOURCE_DIR) / "resources/Sprites/Demo/box.png",
                                   root / "Sprites/box.png");
    }
    void LoadPool(const std::string& dolphins, const std::string& routes) { Load(Pool(dolphins, routes)); }
    ZovDolphin* D(const std::string& id) { return Obj(id)->ComponentSystem().GetComponent<ZovDolphin>(); }
    ZovPoolShow* Show() { return Get<ZovPoolShow>("Pool"); }
    ZovBlinkingButton* Button() { return Get<ZovBlinkingButton>("Button"); }
    bool LightsOn() { return Find("Content")->Find("Button/Lights")->activeSelf(); }
    platform::Node* Water() { return Find("Content")->Find("Pool/DeepWaterPlaceColliderPart"); }
    // Counts only direct children of the water node that carry this dolphin's wave name. Emptied
    // child handles are skipped.
    int Waves(const std::string& id) {
        int n = 0;
        for (const auto& c : Water()->children())
            if (c.Get() && c.Get()->name() == "wave_" + id) ++n;
        return n;
    }
    platform::Vector3 At(const std::string& id) { return Obj(id)->node()->localPosition(); }
    // Brings the angle into -180 to 180 so that its sign tells the direction of the tilt: 350
    // becomes -10, nose down, while 30 stays 30.
    float BodyAngle(const std::string& id) {
        float a = Obj(id)->node()->Find("Parts/FishContainer/Body")->localRotationZ();
        return a > 180 ? a - 360 : a;
    }
    ZovCollisionController* Collision() {
        return dynamic_cast<ZovCollisionController*>(game->GetController(ComponentControllerKind::Collision));
    }
    // Stands in for the start of a drag: the collision controller is told first, then the dolphin.
    void Lift(const std::string& id) {
        Collision()->OnObjectStartDrag(Obj(id));
        D(id)->OnStartDrag();
    }
};

TEST_F(PoolShowTest, DolphinsInThePoolJoinItsShowAndAnEmptyPoolLeavesTheButtonDark) {
    LoadPool("", Route("R1", -1, 2, 0));
    EXPECT_FALSE(Show()->GetActiveTrigger());
    EXPECT_FALSE(Button()->IsOn());
    EXPECT_FALSE(LightsOn());
    // The event still arrives, but with no trigger active the button must not be switched on by
    // it.
    Send("ev_show");
    Step(60);
    EXPECT_FALSE(Button()->IsOn()) << "a press while dark does nothing";

    LoadPool(Dolphin("Flip", -1) + ", " + Dolphin("Flop", 1), Route("R1", -1, 2, 0));
    ASSERT_EQ(Show()->DolphinList().size(), 2u);
    EXPECT_EQ(D("Flip")->PoolShow(), Show());
    EXPECT_TRUE(Button()->IsOn());
    EXPECT_TRUE(LightsOn()) << "the lamps keep their authored state when on";
    // 37 steps are 0.617 s, one frame past the 0.6 s blink. The next 36 bring the total to 73
    // steps or 1.217 s, just past the second one.
    Step(37);
    EXPECT_FALSE(LightsOn()) << "inverted after 0.6 s";
    Step(36);
    EXPECT_TRUE(LightsOn());
}

TEST_F(PoolShowTest, OnePressSendsEveryReadyDolphinWithOneWhistleAndTheButtonWaitsForTheSlowestCooldown) {
    // Each range has equal ends, which fixes the cooldowns at 0.2 s and 2 s and makes Flop the
    // slow one.
    LoadPool(Dolphin("Flip", -1, R"(, "m_reselectAttraction": {"min": 0.2, "max": 0.2})") + ", " +
                 Dolphin("Flop", 1, R"(, "m_reselectAttraction": {"min": 2, "max": 2})"),
             Route("R1", -1, 2, -1));
    Send("ev_show");
    // The press hands out the routes at once; no frame has run yet.
    EXPECT_EQ(D("Flip")->PendingRoutes(), 1u);
    EXPECT_EQ(D("Flop")->PendingRoutes(), 1u);
    EXPECT_EQ(Sounding("whistle"), 1) << "requested as a unique sound";
    Step(1);
    EXPECT_FALSE(Button()->IsOn());
    // The limit of 600 frames, ten seconds, turns a jump that never ends into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 600 && (D("Flip")->PendingRoutes() || D("Flop")->PendingRoutes()); ++i) Step(1);
    ASSERT_EQ(D("Flip")->PendingRoutes() + D("Flop")->PendingRoutes(), 0u);
    // A full 2 s means Flop finished in the last step of the loop and has not counted down yet, so
    // the waits below start from here.
    EXPECT_FLOAT_EQ(D("Flop")->Cooldown(), 2.0f);
    // 30 steps are 0.5 s, more than Flip's 0.2 s. With 95 more the total is 125 steps or 2.08 s,
    // just beyond Flop's 2 s.
    Step(30);
    EXPECT_EQ(D("Flip")->Cooldown(), 0.0f);
    EXPECT_TRUE(D("Flip")->CanAttract());
    EXPECT_FALSE(Button()->IsOn()) << "dark while one dolphin still cools down";
    Step(95);
    EXPECT_TRUE(D("Flop")->CanAttract());
    EXPECT_TRUE(Button()->IsOn());
}

TEST_F(PoolShowTest, AJumpRunsUpLeapsWithTwoSplashesDivesAndLevels) {
    // The dolphin starts one unit short of the launch point at -1, so there is a run-up to
    // measure.
    LoadPool(Dolphin("Flip", -2), Route("R1", -1, 2, 0));
    const float h = Obj("Flip")->Parts().Data->m_halfSize.y;
    ASSERT_GT(h, 0);
    Send("ev_show");
    Step(1);
    // 10 * 0.2 / 60 is about 0.033, so one step takes x from -2 to about -1.967 while y does not
    // change.
    EXPECT_NEAR(At("Flip").x, -2 + 10 * 0.2f * kDt, 1e-4f) << "the run-up at ten times the swim speed";
    EXPECT_EQ(At("Flip").y, -2.0f);
    while (!D("Flip")->IsAttract()) Step(1);
    // The run-up moves in whole steps and need not stop exactly at -1, so the flight is measured
    // from where the jump really began.
    const float launchX = At("Flip").x;
    EXPECT_FLOAT_EQ(D("Flip")->LaunchY(), -2.0f);
    EXPECT_EQ(Waves("Flip"), 0) << "the jump starts without moving this frame";

    Step(1);
    EXPECT_EQ(Waves("Flip"), 1) << "the take-off wave";
    EXPECT_EQ(Sounding("water_splash", true), 1);
    // Take-off speed needed to rise 2 units, from -2 to 0, under a gravity of 9.8: the root of
    // 39.2, about 6.26. The first step therefore climbs about 0.104. The whole flight takes 2 * s
    // / 9.8, about 1.28 s, so x covers about 1.3 % of the way to 2 in that step.
    const float s = std::sqrt(2 * 9.8f * 2);
    EXPECT_NEAR(At("Flip").y, -2 + s * kDt, 1e-4f);
    EXPECT_NEAR(At("Flip").x, launchX + (2 - launchX) * (kDt / (2 * s / 9.8f)), 1e-3f);
    EXPECT_GT(BodyAngle("Flip"), 0) << "tilted up along the path";

    // 50 steps after take-off are 0.83 s, so the wave has gone while the flight of 1.28 s still
    // runs. That gap is what allows a second splash at re-entry.
    Step(49);
    EXPECT_EQ(Waves("Flip"), 0) << "the wave lives 0.8 s";
    int frames = 0;
    while (Sounding("heavy_water_splash", true) == 0 && frames++ < 120) Step(1);
    EXPECT_EQ(Waves("Flip"), 1) << "the re-entry wave";
    EXPECT_LT(BodyAngle("Flip"), 0) << "tilted down on the way back";

    // Hitting the water does not end the route. It stays pending through the dive and the
    // levelling, so the resting position can be checked only after this loop.
    for (int i = 0; i < 300 && D("Flip")->PendingRoutes(); ++i) Step(1);
    EXPECT_EQ(D("Flip")->PendingRoutes(), 0u);
    EXPECT_FALSE(D("Flip")->IsAttract());
    // Compared without tolerance: the dolphin must be set back to its launch height, not left
    // wherever the last step of the dive ended.
    EXPECT_EQ(At("Flip").y, -2.0f) << "back at the water line exactly";
    EXPECT_NEAR(At("Flip").x, 2, 1e-4f);
    EXPECT_NEAR(BodyAngle("Flip"), 0, 1e-3f);
    EXPECT_GE(D("Flip")->Cooldown(), 0.4f);
}

TEST_F(PoolShowTest, AShortJumpReentersWhileTheTakeOffWaveLivesAndSplashesOnce) {
    // A rise of only 0.2 gives a take-off speed of about 1.98 and a flight of about 0.4 s, half
    // the life of the 0.8 s wave. The dolphin is back in the water before that wave has gone.
    LoadPool(Dolphin("Flip", -1), Route("R1", -1, 1, -1.8f));
    Send("ev_show");
    // The dolphin already stands at the launch point, so the first step can start the jump and the
    // second lifts it off with its splash.
    Step(2);
    ASSERT_TRUE(D("Flip")->IsAttract());
    EXPECT_EQ(Sounding("water_splash", true), 1);
    for (int i = 0; i < 120 && D("Flip")->PendingRoutes(); ++i) Step(1);
    EXPECT_EQ(D("Flip")->PendingRoutes(), 0u);
    EXPECT_EQ(Sounding("heavy_water_splash", true), 0) << "only the take-off splash";
}

TEST_F(PoolShowTest, ADragInMidAirLevelsAtOnceTheWaveStillGoesAndPutBackTheDolphinIsReady) {
    // The cooldown of 5 s is longer than the rest of the test, about 1.8 s. A dolphin found ready
    // at the end was therefore freed by its return to the pool, not by time running out.
    LoadPool(Dolphin("Flip", -1, R"(, "m_reselectAttraction": {"min": 5, "max": 5})"), Route("R1", -1, 2, 0));
    Send("ev_show");
    Step(10);
    ASSERT_TRUE(D("Flip")->IsAttract());
    ASSERT_NE(BodyAngle("Flip"), 0);
    // Everything up to the next step is checked with no frame in between: the lift alone must
    // level the body, drop the route and take the dolphin out of the show.
    Lift("Flip");
    EXPECT_EQ(BodyAngle("Flip"), 0) << "level at once";
    EXPECT_FALSE(D("Flip")->IsAttract());
    EXPECT_EQ(D("Flip")->PendingRoutes(), 0u);
    EXPECT_TRUE(Show()->DolphinList().empty());
    EXPECT_EQ(Waves("Flip"), 1);
    // With the 10 steps before the lift this makes 55, about 0.92 s, so the wave has to be gone
    // although its dolphin left it.
    Step(45);
    EXPECT_EQ(Waves("Flip"), 0) << "the wave still ends after its 0.8 s";

    // Put back by hand in the middle of the water. The collision controller must accept the spot
    // before the dolphin can count as in the pool, and the following second lets it settle and
    // join again.
    Obj("Flip")->node()->SetPosition({0, -2, 0});
    Step(2);
    ASSERT_TRUE(Collision()->IsCollisionSubmitted({0, 0}, Obj("Flip")));
    Step(60);
    EXPECT_EQ(Show()->DolphinList().size(), 1u);
    EXPECT_TRUE(D("Flip")->CanAttract()) << "ready at once once back in the pool";
}

TEST_F(PoolShowTest, ADolphinSavedInMidAirReloadsAtItsLaunchHeightSwimming) {
    LoadPool(Dolphin("Flip", -1), Route("R1", -1, 2, 0));
    JsonDataSerializer json;
    EXPECT_EQ(D("Flip")->ComponentSave(&json, nullptr, false), "") << "nothing outside a jump";
    Send("ev_show");
    Step(20);
    ASSERT_TRUE(D("Flip")->IsAttract());
    const std::string saved = D("Flip")->ComponentSave(&json, nullptr, false);
    // The record is the bare launch height, not the height in the air at the moment of saving.
    EXPECT_EQ(saved, "-2");

    LoadPool(Dolphin("Flip", -1), Route("R1", -1, 2, 0));
    // Recreates a pose caught in the air, raised and tilted. The read must correct the height and
    // the tilt but leave x, since the record holds no x.
    Obj("Flip")->node()->SetLocalPosition({0.5f, 1.25f, 0});
    Obj("Flip")->node()->Find("Parts/FishContainer/Body")->SetLocalRotationZ(30);
    D("Flip")->ComponentJsonRead(saved, &json);
    EXPECT_EQ(At("Flip").y, -2.0f);
    EXPECT_EQ(At("Flip").x, 0.5f) << "x kept";
    EXPECT_EQ(BodyAngle("Flip"), 0);
    EXPECT_FALSE(D("Flip")->IsAttract()) << "the jump is not resumed";

    // Capturing starts only here, so the count covers just these three reads: a number too large
    // for a double, a NaN and an object. Each gives one warning and leaves the height as it was.
    platform::LogCapture logs;
    D("Flip")->ComponentJsonRead("1.5e400", &json);
    D("Flip")->ComponentJsonRead("nan", &json);
    D("Flip")->ComponentJsonRead("{\"y\":1}", &json);
    EXPECT_EQ(At("Flip").y, -2.0f);
    EXPECT_EQ(logs.CountContaining(platform::LogLevel::Warning, "is not a number"), 3);
}

TEST_F(PoolShowTest, AShowWithoutRoutesGivesEmptyRoutesSoNothingMovesAndTheDolphinsStayReady) {
    LoadPool(Dolphin("Flip", -1) + ", " + Dolphin("Flop", 1), "");
    // The press has to be one the button accepts, otherwise dolphins that stay put would prove
    // nothing.
    ASSERT_TRUE(Button()->IsOn());
    Send("ev_show");
    Step(60);
    EXPECT_EQ(At("Flip").x, -1.0f);
    EXPECT_EQ(At("Flop").x, 1.0f);
    // An empty route costs no cooldown either: a second later the dolphin can be sent again and
    // the button is lit.
    EXPECT_TRUE(D("Flip")->CanAttract());
    EXPECT_TRUE(Button()->IsOn());
}

}  // namespace
