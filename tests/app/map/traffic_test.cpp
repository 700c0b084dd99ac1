// The map's traffic: headings, vehicle looks and drives, carriage turns, planes and their puffs,
// the runway lights and the clouds. Set up from scene files; most tables advance the parts by
// hand with exact frame times, the carriage runs under the map's controller in the App loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/map/carriage_base.h"
#include "app/map/maps_cloud.h"
#include "app/map/maps_controller.h"
#include "app/map/maps_helper.h"
#include "app/map/maps_plane.h"
#include "app/map/maps_plane_particle.h"
#include "app/map/maps_plane_runway.h"
#include "app/map/route_base.h"
#include "app/map/vehicle_base.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_tween.h"
#include "tests/app/app_scene_rig.h"

using namespace app_rig;

namespace {

// Each call makes its own texture and sprite, so two pictures of equal size are still different
// objects. The tests rely on that when they compare sprite pointers to tell which picture is
// shown.
std::shared_ptr<platform::Sprite> SpriteOf(int w, int h) {
    return platform::Sprite::Create(std::make_shared<platform::Texture>(w, h), platform::Rect(0, 0, w, h));
}

// A route point at content (x, y) with its legs (JSON list) and the children given.
std::string Point(const std::string& name, float x, float y, const std::string& legs,
                  const std::string& children = "") {
    // Minimum and maximum stay are both 0.5, which leaves one possible wait and lets the tests
    // reckon with exact times. Legs and children are pasted in as they are, so callers pass valid
    // JSON with commas between elements. An empty legs string gives a point that no leg leaves.
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchoredPosition": [)" +
           std::to_string(x) + ", " + std::to_string(y) + R"(]},
        {"type": "RouteBase", "m_stayTime": {"m_min": 0.5, "m_max": 0.5}, "m_nextPossibleDestinations": [)" +
           legs + R"(]}], "children": [)" + children + "]}";
}
// The destination is written as an absolute path directly below the content node, so a leg can
// lead to a point placed at the top level of LoadContent's list, not to one nested deeper.
std::string Leg(const std::string& to, float seconds, bool backward = false) {
    return R"({"m_route": {"ref": "/Canvas/Content/)" + to + R"(", "component": "RouteBase"}, "m_duration": )" +
           std::to_string(seconds) + R"(, "m_isBackward": )" + (backward ? "true" : "false") + "}";
}
// The component sits on the parent while the picture hangs on the child Look, so mirroring scales
// the picture and leaves the driving node alone. One side picture serves both ways: scale 1 faces
// left and -1 flips it to face right. The scene text holds no sprites; Car() supplies them before
// InitVehicle.
const std::string kCar = R"({"name": "Car", "components": [{"type": "RectTransform"},
    {"type": "VehicleBase", "m_targetImage": {"ref": "Look", "component": "Image"},
     "m_images": {"m_leftScale": [1, 1], "m_rightScale": [-1, 1]}}],
    "children": [{"name": "Look", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})";

class TrafficTest : public AppSceneTest {
protected:
    // A scene of one overlay canvas whose 1000 × 1000 content holds `content`.
    void LoadContent(const std::string& content, const std::string& extraRoots = "") {
        // The extra roots go in front of the canvas in the same JSON list, so a non-empty string
        // has to end with a comma. The empty default needs none.
        Load("Map", R"({"name": "Map", "children": [)" + extraRoots + R"(
            {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}],
             "children": [{"name": "Content", "components": [{"type": "RectTransform", "sizeDelta": [1000, 1000]}],
               "children": [)" +
                        content + "]}]}]}");
    }
    static platform::RectTransform* ContentRect() {
        return Find("Canvas/Content")->GetComponent<platform::RectTransform>();
    }
    // Tests that advance a vehicle by hand call this after loading and before InitVehicle. The
    // carriage test leaves it out because it runs under the map's controller.
    static void InitRoutes() {
        for (RouteBase* r : Find("Canvas/Content")->GetComponentsInChildren<RouteBase>(false))
            r->InitVehicleRoute(ContentRect());
    }
    // The car with pictures of distinct sizes: up 40 × 60, down 60 × 40, side 80 × 40 pixels.
    VehicleBase* Car(const std::string& path) {
        // The three pictures differ in their halved sizes too, 20 × 30, 30 × 20 and 40 × 20, so a
        // wrong choice shows up in the size as well as in the sprite pointer. The lookup is not
        // checked: a wrong path ends in a null dereference, not a test failure.
        auto* car = Find(path)->GetComponent<VehicleBase>();
        car->m_images.m_upImage = up;
        car->m_images.m_downImage = down;
        car->m_images.m_horizontalImage = side;
        return car;
    }
    std::shared_ptr<platform::Sprite> up = SpriteOf(40, 60), down = SpriteOf(60, 40), side = SpriteOf(80, 40);
};

// A vehicle compares the sizes of both differences, while a carriage goes by the sign of dx alone.
// For (50, -50) the tie counts as vertical and dy is negative, so the vehicle heads down, yet the
// carriage heads right. With dx at 0 the carriage falls to left, and with no difference at all the
// vehicle falls to down.
TEST(RouteHeadingTest, TheLargerDifferenceWinsAndEqualOnesCountAsVertical) {
    struct Case {
        float dx, dy;
        RouteDir vehicle, carriage;
    };
    const std::vector<Case> cases{
        {100, 100, RouteDir::Up, RouteDir::Right},  {100, 99, RouteDir::Right, RouteDir::Right},
        {-100, 50, RouteDir::Left, RouteDir::Left}, {50, -50, RouteDir::Down, RouteDir::Right},
        {0, -10, RouteDir::Down, RouteDir::Left},   {30, 0, RouteDir::Right, RouteDir::Right},
        {0, 0, RouteDir::Down, RouteDir::Left},     {0, 40, RouteDir::Up, RouteDir::Left},
    };
    for (const Case& c : cases) {
        // Starting away from the origin proves that the difference is used and not the target
        // itself. For (0, -10) the target is (10, 10), which taken alone would read as a tie and
        // give up instead of down.
        const platform::Vector2 from{10, 20}, to{10 + c.dx, 20 + c.dy};
        EXPECT_EQ(RouteBase::Heading(from, to, false), c.vehicle) << c.dx << "," << c.dy;
        EXPECT_EQ(RouteBase::Heading(from, to, true), c.carriage) << c.dx << "," << c.dy;
    }
    // Turning back has to be its own inverse, so each pair is checked in both directions.
    for (auto [dir, back] : {std::pair{RouteDir::Up, RouteDir::Down}, std::pair{RouteDir::Left, RouteDir::Right}}) {
        EXPECT_EQ(RouteBase::BackwardDir(dir), back);
        EXPECT_EQ(RouteBase::BackwardDir(back), dir);
    }
}

// The backward flag reverses the heading worked out from the two points: a leg to (100, 100) is a
// tie and gives up, and driven backward it gives down. The mirrored scale belongs to the right
// heading; up and down stay at scale 1.
TEST_F(TrafficTest, AVehicleFacesEachLegAndShowsThatPictureAtHalfItsNativeSize) {
    struct Case {
        float x, y;
        bool backward;
        RouteDir dir;
        platform::Vector2 scale, size;
        // A pointer to member lets a row name the expected picture before any car exists. It is
        // applied to the loaded car's own images when the row is checked.
        std::shared_ptr<platform::Sprite> VehicleImage::*sprite;
    };
    const std::vector<Case> cases{
        {100, 100, false, RouteDir::Up, {1, 1}, {20, 30}, &VehicleImage::m_upImage},
        {100, 100, true, RouteDir::Down, {1, 1}, {30, 20}, &VehicleImage::m_downImage},
        {150, 20, false, RouteDir::Right, {-1, 1}, {40, 20}, &VehicleImage::m_horizontalImage},
        {150, 20, true, RouteDir::Left, {1, 1}, {40, 20}, &VehicleImage::m_horizontalImage},
        {-10, -300, false, RouteDir::Down, {1, 1}, {30, 20}, &VehicleImage::m_downImage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.backward ? " backward" : ""));
        // P0 has a single leg, so the next destination is settled whichever way one is picked.
        LoadContent(Point("P0", 0, 0, Leg("P1", 1, c.backward), kCar) + "," + Point("P1", c.x, c.y, ""));
        InitRoutes();
        VehicleBase* car = Car("Canvas/Content/P0/Car");
        car->InitVehicle(nullptr);
        ASSERT_EQ(car->GetDirectionByDestination(), c.dir);
        car->DirectTo(c.dir);
        platform::Node* look = Find("Canvas/Content/P0/Car/Look");
        EXPECT_EQ(look->GetComponent<platform::Image>()->sprite(), car->m_images.*c.sprite);
        EXPECT_FLOAT_EQ(look->localScale().x, c.scale.x);
        EXPECT_FLOAT_EQ(look->localScale().y, c.scale.y);
        EXPECT_EQ(look->GetComponent<platform::RectTransform>()->sizeDelta(), c.size);
    }
}

TEST_F(TrafficTest, AVehicleWaitsDrivesToTheNextPointAndParksWhereNoLegLeaves) {
    LoadContent(Point("P0", 0, 0, Leg("P1", 1), kCar) + "," + Point("P1", 200, 0, ""));
    InitRoutes();
    VehicleBase* car = Car("Canvas/Content/P0/Car");
    platform::Node* node = car->node();
    car->InitVehicle(nullptr);
    ASSERT_EQ(car->CurrentRoute(), Find("Canvas/Content/P0")->GetComponent<RouteBase>());
    car->UpdateVehicle(0.25f);
    EXPECT_TRUE(car->IsWaiting());
    EXPECT_EQ(node->parent()->name(), "P0");
    car->UpdateVehicle(0.375f);  // the 0.5 s wait is over; the drive's first 0.375 s follow at once
    EXPECT_FALSE(car->IsWaiting());
    EXPECT_EQ(node->parent()->name(), "P1") << "re-parented under the destination";
    EXPECT_EQ(car->CurrentRoute(), Find("Canvas/Content/P1")->GetComponent<RouteBase>());
    // The car starts its drive at -200 relative to P1 and covers 200 units in 1 s, so 0.375 s
    // gives -200 + 75 = -125. The whole step counts towards the drive, not just the 0.125 s left
    // over after the wait, which would give -175.
    EXPECT_FLOAT_EQ(node->localPosition().x, -125);
    EXPECT_FLOAT_EQ(node->position().x, 400 + 75) << "its place on screen carried over";
    // Driving time is now 0.875 s, which puts the car at -200 + 175 = -25. With the next 0.125 s
    // the total is exactly 1 s; these fractions are exact in binary, so no rounding can shift the
    // step that completes the drive.
    car->UpdateVehicle(0.5f);
    EXPECT_FLOAT_EQ(node->localPosition().x, -25);
    EXPECT_EQ(Find("Canvas/Content/P1/Car/Look")->localScale().x, -1) << "facing right";
    // Clearing the log here makes the warning count below cover the completing step and the
    // hundred parked updates after it. One match shows that parking is reported once, not on every
    // update.
    log.Clear();
    car->UpdateVehicle(0.125f);  // the drive completes: this step does not move it
    EXPECT_FALSE(car->IsDriving());
    EXPECT_FLOAT_EQ(node->localPosition().x, -25);
    EXPECT_TRUE(car->IsParked());
    for (int i = 0; i < 100; ++i) car->UpdateVehicle(0.25f);
    EXPECT_FALSE(car->IsWaiting() || car->IsDriving());
    EXPECT_FLOAT_EQ(node->localPosition().x, -25);
    EXPECT_EQ(log.CountContaining(platform::LogLevel::Warning, "parks at P1"), 1);
}

// Both turns last 5 s, far longer than the 0.5 s waits and legs, so a turn that is no longer
// playing at a check was stopped and did not simply run out.
TEST_F(TrafficTest, UnderTheMapsControllerACarriageTurnsByItsTweensAndKeepsHopping) {
    const std::string carriage = R"({"name": "Cart", "components": [{"type": "RectTransform"}, {"type": "ZovObject"},
        {"type": "CarriageBase"},
        {"type": "TweenRotation", "m_tweenData": {"m_id": "tw_rotateleft"}, "m_type": "Transform",
         "m_rotationData": [{"m_rotation": 10, "m_tween": {"m_tweenType": "To", "m_easeType": "Linear",
           "m_timeData": {"m_duration": {"m_min": 5, "m_max": 5}}}}]},
        {"type": "TweenRotation", "m_tweenData": {"m_id": "tw_rotateRight"}, "m_type": "Transform",
         "m_rotationData": [{"m_rotation": -10, "m_tween": {"m_tweenType": "To", "m_easeType": "Linear",
           "m_timeData": {"m_duration": {"m_min": 5, "m_max": 5}}}}]}]})";
    // P0 and P1 lead to each other, so the cart goes left, then right, and never parks. The engine
    // node, the starter and the controller are what let Step drive the cart without any direct
    // update calls.
    LoadContent(Point("P0", 0, 0, Leg("P1", 0.5f), carriage) + "," + Point("P1", -200, 0, Leg("P0", 0.5f)),
                EngineNode() + R"(,
        {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": [{"ref": "/Controller"}]}]},
        {"name": "Controller", "components": [{"type": "MapsController", "m_gameContent": {"ref": "/Canvas/Content"}}]},)");
    Step(1, kDt);
    auto* map = Find("Controller")->GetComponent<MapsController>();
    ASSERT_EQ(map->AllCarriages().size(), 1u);
    // The pointer is kept because the cart changes parents: once it hops, this path no longer
    // finds it.
    ZovObject* cart = Find("Canvas/Content/P0/Cart")->GetComponent<ZovObject>();
    // The right turn is started by hand so that the leg to the left has something to stop. Without
    // it the check that the right turn has ended would pass even if nothing were ever stopped.
    cart->Tweener().PlayTween(CarriageBase::kRotateRight, {});
    ASSERT_TRUE(cart->Tweener().IsTweenPlaying("tw_rotateRight"));
    Step(35, kDt);  // past the 0.5 s wait: the leg to the left begins
    EXPECT_EQ(cart->node()->parent()->name(), "P1");
    EXPECT_FALSE(cart->Tweener().IsTweenPlaying("tw_rotateRight")) << "the right turn is stopped";
    EXPECT_TRUE(cart->Tweener().IsTweenPlaying("tw_rotateleft"));
    // Wait, leg and second wait take 1.5 s together and the return leg ends at about 2 s. The
    // frame count must land between the two, or the cart would sit under the other point or be
    // waiting.
    Step(70, kDt);  // arrived, waited, and on the way back to the right
    EXPECT_EQ(cart->node()->parent()->name(), "P0");
    EXPECT_TRUE(cart->Tweener().IsTweenPlaying("tw_rotateRight"));
    EXPECT_FALSE(cart->Tweener().IsTweenPlaying("tw_rotateleft"));
}

// The flight ends where the plane is fully outside the sky: half of 800 plus half of 100 gives 450
// on either side. Equal delay limits fix the pause at 1 s.
const std::string kSky = R"({"name": "Sky", "components": [{"type": "RectTransform", "sizeDelta": [800, 200]}],
  "children": [{"name": "Plane", "components": [{"type": "RectTransform", "sizeDelta": [100, 40]},
      {"type": "MapsPlane", "m_isFromRightToLeft": true, "m_delayTime": {"m_min": 1, "m_max": 1}}]}]})";

TEST_F(TrafficTest, APlaneFliesAtTenUnitsASecondTimesItsMultiplier) {
    struct Case {
        float multiplier, speed;
    };
    // Multipliers of zero and below count as 1, hence speed 10 for both 0 and -3. At 2.5 the plane
    // moves 25 units a second and stands at -12.5 after the first update and -37.5 after the
    // second.
    for (const Case c : {Case{0, 10}, Case{-3, 10}, Case{1, 10}, Case{2.5f, 25}}) {
        SCOPED_TRACE(c.multiplier);
        LoadContent(kSky);
        auto* plane = Find("Canvas/Content/Sky/Plane")->GetComponent<MapsPlane>();
        plane->m_speedMultiplier = c.multiplier;
        plane->InitPlane();
        EXPECT_FLOAT_EQ(plane->FarLeftX(), -450);
        EXPECT_FLOAT_EQ(plane->FarRightX(), 450);
        plane->UpdatePlane(0.5f);  // the first pause is 0 s: the flight starts on this update
        EXPECT_TRUE(plane->IsRunning());
        EXPECT_FLOAT_EQ(plane->X(), -c.speed * 0.5f);
        plane->UpdatePlane(1.0f);
        EXPECT_FLOAT_EQ(plane->X(), -c.speed * 1.5f);
    }
}

TEST_F(TrafficTest, APlaneReachingTheFarEdgeJumpsToTheOtherAndPausesBeforeTheNextFlight) {
    struct Case {
        bool rightToLeft;
        float start, restart;
    };
    // The start at -440 lands exactly on the edge, -450, while -445 overshoots to -455. Both must
    // restart at exactly 450, so the overshoot is dropped and not carried over.
    for (const Case c : {Case{true, -440, 450}, Case{false, 440, -450}, Case{true, -445, 450}}) {
        SCOPED_TRACE(c.rightToLeft);
        LoadContent(kSky);
        auto* plane = Find("Canvas/Content/Sky/Plane")->GetComponent<MapsPlane>();
        plane->m_isFromRightToLeft = c.rightToLeft;
        plane->InitPlane();
        // An update of 0 s gets past the first pause and starts the flight without moving the
        // plane. Only then is the plane placed near the edge, so the next full second is all
        // flight.
        plane->UpdatePlane(0);
        Find("Canvas/Content/Sky/Plane")->GetComponent<platform::RectTransform>()->SetAnchoredPosition({c.start, 0});
        plane->UpdatePlane(1.0f);  // 10 units: reaches or passes the edge
        EXPECT_FALSE(plane->IsRunning());
        EXPECT_FLOAT_EQ(plane->X(), c.restart);
        plane->UpdatePlane(0.75f);
        EXPECT_FLOAT_EQ(plane->X(), c.restart) << "pausing for 1 s";
        // The pause reaches 1.25 s here and ends. The full 0.5 s then counts as flight, 5 units,
        // rather than the 0.25 s beyond the pause.
        plane->UpdatePlane(0.5f);
        EXPECT_TRUE(plane->IsRunning());
        EXPECT_FLOAT_EQ(plane->X(), c.restart + (c.rightToLeft ? -5 : 5));
    }
}

TEST_F(TrafficTest, PuffsUseEveryButTheLastSpriteAndComeBackToTheEmitterBetweenDrops) {
    const std::string sky = R"({"name": "Trail", "components": [{"type": "RectTransform"}]},
      {"name": "Plane", "pos": [300, 0, 0], "components": [{"type": "RectTransform", "sizeDelta": [100, 40]}],
       "children": [{"name": "Emitter", "components": [{"type": "RectTransform"},
          {"type": "MapsPlaneParticle", "m_template": {"ref": "Puff", "component": "Image"},
           "m_particlePlace": {"ref": "/Canvas/Content/Trail"}, "m_delay": {"m_min": 0.25, "m_max": 0.25}}],
         "children": [{"name": "Puff", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"},
           {"type": "TweenScale", "m_tweenData": {"m_id": "tw_para"}, "m_type": "Transform",
            "m_scaleData": [{"m_scale": [2, 2], "m_tween": {"m_tweenType": "To", "m_easeType": "Linear",
              "m_timeData": {"m_duration": {"m_min": 0.5, "m_max": 0.5}}}}]}]}]}]})";
    struct Case {
        int sprites;
        int expected;  // index of the only sprite ever drawn; -1: any but the last
    };
    // A single sprite is both first and last and still has to be drawn. With two, index 0 remains;
    // with four, indices 0 to 2 may appear and 3 may not.
    for (const Case c : {Case{1, 0}, Case{2, 0}, Case{4, -1}}) {
        SCOPED_TRACE(c.sprites);
        LoadContent(sky);
        auto* puffs = Find("Canvas/Content/Plane/Emitter")->GetComponent<MapsPlaneParticle>();
        // The widths differ but the height stays 40, so the halved height is 20 whichever sprite
        // is picked.
        for (int i = 0; i < c.sprites; ++i) puffs->m_particleSprites.push_back(SpriteOf(20 + 20 * i, 40));
        puffs->InitPlaneParticle();
        // The first puff may already have been moved to the trail by the initialisation, so both
        // places are searched.
        platform::Node* puff = Find("Canvas/Content/Plane/Emitter/Puff");
        if (!puff) puff = Find("Canvas/Content/Trail/Puff");
        ASSERT_TRUE(puff);
        std::vector<int> used(static_cast<size_t>(c.sprites), 0);
        // Forty drops make the check on four sprites dependable: if three are equally likely, a
        // given one is missed with a chance of (2/3)^40, about one in ten million.
        for (int drop = 0; drop < 40; ++drop) {
            ASSERT_TRUE(puff->activeSelf());
            EXPECT_EQ(puff->parent()->name(), "Trail") << "left behind where the trail is";
            auto* image = puff->GetComponent<platform::Image>();
            for (int i = 0; i < c.sprites; ++i)
                if (image->sprite() == puffs->m_particleSprites[static_cast<size_t>(i)]) ++used[static_cast<size_t>(i)];
            EXPECT_FLOAT_EQ(puff->GetComponent<platform::RectTransform>()->sizeDelta().y, 20) << "half its native size";
            float shown = 0;  // tw_para runs for 0.5 s
            // The updates themselves run the scale tween, as no App step happens in here. The
            // limit of 1 s keeps a puff that never hides from looping for ever; it fails the
            // assertion below instead.
            for (; shown < 1 && puff->activeSelf(); shown += 0.05f) puffs->UpdatePlaneParticle(0.05f);
            ASSERT_FALSE(puff->activeSelf());
            EXPECT_NEAR(shown, 0.5f, 0.06f);
            EXPECT_EQ(puff->parent()->name(), "Emitter");
            EXPECT_FLOAT_EQ(puff->localPosition().x, 0);
            EXPECT_TRUE(puffs->IsPausing());
            puffs->UpdatePlaneParticle(0.3f);  // the pause is over: the next puff drops
        }
        if (c.expected >= 0) {
            EXPECT_EQ(used[static_cast<size_t>(c.expected)], 40);
        } else {
            EXPECT_EQ(used.back(), 0) << "the last sprite is never drawn";
            for (int i = 0; i + 1 < c.sprites; ++i) EXPECT_GT(used[static_cast<size_t>(i)], 0) << i;
        }
    }
}

// Five lights and one dark step make a cycle of six. Starting at 3, the light goes 3, 4, dark, 0,
// 1, 2 and then 3 again, in both groups at once.
TEST_F(TrafficTest, RunwayLightsRunAlongWithOneDarkStepAtTheEnd) {
    std::string back, front;
    for (int i = 0; i < 5; ++i) {
        const std::string light =
            std::string(i ? "," : "") + R"({"name": "Glow)" + std::to_string(i) +
            R"(", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [1, 1, 1, 0]}]})";
        back += light;
        front += light;
    }
    LoadContent(R"({"name": "Runway", "components": [{"type": "RectTransform"},
        {"type": "MapsPlaneRunway", "m_backGroup": {"ref": "Back"}, "m_frontGroup": {"ref": "Front"},
         "m_glowAnimSpeed": 0.25, "m_startGlowIndex": 3}],
        "children": [{"name": "Back", "components": [{"type": "RectTransform"}], "children": [)" +
                back + R"(]}, {"name": "Front", "components": [{"type": "RectTransform"}], "children": [)" + front +
                "]}]}");
    auto* runway = Find("Canvas/Content/Runway")->GetComponent<MapsPlaneRunway>();
    runway->InitPlaneRunway();
    EXPECT_EQ(runway->TotalGlow(), 5);
    // Gathering every lit index, not just the first, lets an empty list stand for the dark step
    // and exposes two lights burning together.
    auto lit = [](const std::string& group) {
        std::vector<int> on;
        for (int i = 0; i < 5; ++i) {
            const float a = Find("Canvas/Content/Runway/" + group + "/Glow" + std::to_string(i))
                                ->GetComponent<platform::Image>()
                                ->color()
                                .a;
            if (a > 0) on.push_back(i);
            EXPECT_TRUE(a == 0 || a == 1) << "a light is off or fully on, never part way";
        }
        return on;
    };
    runway->UpdatePlaneRunway(0.25f * 1.01f / 255);  // just past 1/255 of the step: fully on
    EXPECT_EQ(lit("Back"), std::vector<int>{3});
    const std::vector<std::vector<int>> steps{{3}, {4}, {}, {0}, {1}, {2}, {3}, {4}, {}};
    runway->UpdatePlaneRunway(0.25f);  // the first step completes
    // Step 0 was checked above, so the loop starts at 1. Sampling in the middle, 0.125 s from
    // either change, keeps the tiny extra time of the very first update from deciding which step
    // is seen.
    for (size_t s = 1; s < steps.size(); ++s) {
        runway->UpdatePlaneRunway(0.125f);  // half way through step s
        EXPECT_EQ(lit("Back"), steps[s]) << "step " << s;
        EXPECT_EQ(lit("Front"), steps[s]) << "step " << s;
        runway->UpdatePlaneRunway(0.125f);
    }
}

// The picture and its clone travel as a pair, one picture width apart. When one jumps back by two
// widths, 600 units, it takes its place behind the other.
TEST_F(TrafficTest, CloudsDriftRightAsOneBandWithoutAGapOpening) {
    LoadContent(R"({"name": "Clouds", "components": [{"type": "RectTransform", "sizeDelta": [300, 100]},
        {"type": "MapsCloud", "m_content": {"ref": "Picture", "component": "RectTransform"}, "m_multiplier": 1.3}],
        "children": [{"name": "Picture", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [0, 0], "anchoredPosition": [0, 12], "sizeDelta": [50, 50]}, {"type": "Image"}]}]})");
    auto* cloud = Find("Canvas/Content/Clouds")->GetComponent<MapsCloud>();
    cloud->InitCloud();
    platform::RectTransform* picture = cloud->Picture();
    platform::RectTransform* clone = cloud->Clone();
    ASSERT_TRUE(clone && clone != picture);
    EXPECT_EQ(picture->sizeDelta(), (platform::Vector2{300, 100})) << "the cloud's own size";
    EXPECT_EQ(clone->anchoredPosition(), (platform::Vector2{-300, 12}));
    EXPECT_FLOAT_EQ(cloud->FarRightX(), 300);
    float travelled = 0;
    for (int i = 0; i < 2000; ++i) {
        cloud->UpdateCloud(0.37f);  // 4.81 units a frame: never lands on the edge exactly
        travelled += 0.37f * 10 * 1.3f;
        const float a = picture->anchoredPosition().x, b = clone->anchoredPosition().x;
        // A jump that dropped the overshoot would shift the two by up to 4.81 units, far beyond
        // this tolerance. The 2000 frames cover about 9620 units, roughly 16 laps, so small errors
        // also have time to add up.
        ASSERT_NEAR(std::fabs(a - b), 300, 0.05f) << "frame " << i;
        ASSERT_GE(a, -300);
        ASSERT_LT(a, 300);
    }
    EXPECT_GT(travelled, 4 * 600) << "several laps were checked";
}

TEST_F(TrafficTest, TheAuthoringHelperListsInactivePointsAndTheControllerOnlyActiveOnes) {
    // P2 is active itself but sits under an inactive parent. The controller must therefore judge a
    // point by its whole chain of parents, while the helper takes it in regardless.
    LoadContent(Point("P0", 0, 0, "") + "," + Point("P1", 100, 0, "") + R"(, {"name": "Closed", "active": false,
        "components": [{"type": "RectTransform"}], "children": [)" +
                    Point("P2", 200, 0, "") + "]}",
                EngineNode() + R"(,
        {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": [{"ref": "/Controller"}]}]},
        {"name": "Controller", "components": [{"type": "MapsController", "m_gameContent": {"ref": "/Canvas/Content"}}]},
        {"name": "Helper", "components": [{"type": "MapsHelper", "m_gameContent": {"ref": "/Canvas/Content"}}]},)");
    Step(1, kDt);
    std::vector<std::string> all;
    // Comparing names as an ordered list also pins the order, which follows the order of the
    // points in the scene.
    for (RouteBase* r : Find("Helper")->GetComponent<MapsHelper>()->GetAllRoutes()) all.push_back(r->node()->name());
    EXPECT_EQ(all, (std::vector<std::string>{"P0", "P1", "P2"}));
    EXPECT_EQ(Find("Controller")->GetComponent<MapsController>()->AllRoutes().size(), 2u);
}

}  // namespace
