// Fish in a tank, run frame by frame at the fixed step: swim targets inside the water band,
// bobbing, entering the water on release (sound, tint, swimming once stuck) and leaving it on a
// drag start.
#include "play/physics/water/zov_fish.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "platform/core/system_random.h"
#include "platform/render/sprite_renderer.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "tests/play/physics/physics_scene.h"

namespace {

// Only the type Fish and one collider ID are listed, so the shelf that Tank also builds has no row
// here. The ID has to stay equal to the part name Tank passes to PlacePart, or a release over the
// water would match nothing.
constexpr const char* kFishTable = R"({"m_commonObjectColsData": [
    {"m_type": "Fish", "m_collideWith": [{"m_colliderID": "DeepWaterPlaceColliderPart", "m_comparisonType": "Match",
        "m_stickMode": "ObjectCenterToParent"}]}]})";

// A fish whose move part "ColPart" is `box` wide; `fields` go on its ZovFish.
std::string Fish(const std::string& name, float x, float y, const std::string& fields = "",
                 const std::string& box = "[0.6, 0.4]", const std::string& boxOffset = "[0, 0]") {
    // `fields` is pasted straight after the m_bubbles array, so a non-empty value must begin with
    // a comma. The reselect delay is 0 to 0, which takes random waiting out of the swim tests. The
    // null entry behind the real bubbles makes each load run the fish with an empty reference in
    // its list.
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [{"type": "ZovObject", "m_bottom": {"ref": "Bottom"}},
        {"type": "ZovMoveCollider", "m_moveCollideableData": {"m_moveColliderPart": {"ref": "ColPart"},
          "m_objectType": ["Fish"]}},
        {"type": "ZovStickable"},
        {"type": "ZovFish", "m_bodyPart": {"ref": "Parts/FishContainer/Body"}, "m_reselectDelay": {"min": 0, "max": 0},
         "m_bubbles": [{"ref": "Bubbles", "component": "ParticleSystem"}, null])" + fields + R"(}],
      "children": [{"name": "Parts", "children": [{"name": "FishContainer", "children": [{"name": "Body",
          "components": [{"type": "SpriteRenderer", "sprite": "Sprites/box"}]}]}]},
        {"name": "ColPart", "components": [{"type": "BoxCollider2D", "size": )" + box + R"(, "offset": )" + boxOffset +
           R"(}, {"type": "ZovMoveColliderPart"}]},
        {"name": "Bottom", "pos": [0, -0.2, 0], "components": [{"type": "BoxCollider2D", "size": [0.6, 0.1],
          "enabled": false}]},
        {"name": "Bubbles", "components": [{"type": "ParticleSystem", "main": {"loop": true, "startLifetime": 0.5,
          "playOnAwake": true}, "emission": {"rateOverTime": 10}}]}]})";
}

// A tank whose water part (4 wide, 2 high, centre offset `offset`) holds `lying`.
std::string Tank(const std::string& lying, float offset = 0, const std::string& width = "4") {
    // The width string closes the size array itself and then opens an "offset" key, so one
    // argument carries both size and offset of the water box. The returned text holds two sibling
    // nodes, Tank and Shelf, and must therefore be placed inside a list.
    return physics_scene::Place("Tank", 0, -2, {"DeepWaterPlaceColliderPart"},
                                {physics_scene::PlacePart("DeepWaterPlaceColliderPart", 0, 0,
                                                          "[" + width + R"(, 2], "offset": [)" +
                                                              std::to_string(offset) + ", 0]",
                                                          "", lying)},
                                "", "", R"(, "m_isWaterSurface": true, "m_waterColor": "#00FF80FF")") +
           R"(, {"name": "Shelf", "components": [{"type": "ZovObject"}, {"type": "ZovPlaceCollider",
             "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "ShelfPlaceColliderPart"}}]}],
             "children": [{"name": "ShelfPlaceColliderPart", "pos": [0, 2, 0], "components": [{"type": "BoxCollider2D",
               "size": [2, 1], "isTrigger": true, "enabled": false}, {"type": "ZovPlaceColliderPart"}]}]})";
}

// Loads a tank scene per test and finds its parts by object name. Body, Bubbles and Shader rely on
// the node names that Fish() writes, so a renamed node there has to be renamed here too.
class FishTest : public physics_scene::PhysicsSceneTest {
protected:
    void SetUp() override {
        PhysicsSceneTest::SetUp();
        // A counter from 7 replaces real entropy and starts again for each test, so the random
        // choices repeat from run to run. The lambda is mutable because it keeps the counter in
        // its own capture.
        platform::SystemRandom::SetEntropySource([next = uint64_t{7}]() mutable { return next++; });
        const std::filesystem::path root(res.path());
        std::filesystem::create_directories(root / "Sprites");
        std::filesystem::copy_file(std::filesystem::path(QLLBY_SOURCE_DIR) / "resources/Sprites/Demo/box.png",
                                   root / "Sprites/box.png");
        // The material has to exist before a fish is released into the water: its shader name is
        // what Shader() reads back in the release test.
        res.Write("Materials/DeepWater.json", R"({"shader": "Sprites/DeepWater"})");
    }
    void Load(const std::string& content) { LoadPhysics(content, kFishTable); }
    ZovFish* FishOf(const std::string& id) { return Obj(id)->ComponentSystem().GetComponent<ZovFish>(); }
    platform::Node* Body(const std::string& id) { return Obj(id)->node()->Find("Parts/FishContainer/Body"); }
    platform::ParticleSystem* Bubbles(const std::string& id) {
        return Obj(id)->node()->FindChild("Bubbles")->GetComponent<platform::ParticleSystem>();
    }
    std::string Shader(const std::string& id) {
        return Body(id)->GetComponent<platform::SpriteRenderer>()->material()->shader();
    }
};

TEST_F(FishTest, SwimTargetsStayInTheBandAndANarrowBandOrNoOwnBoxAreHandled) {
    struct Case {
        const char* what;
        std::string box, offset, width;
        float waterOffset;
        float low, high;
    };
    // With water 4 wide at offset 0 the box spans -2 to 2, and a half fish of 0.3 leaves -1.7 to
    // 1.7. With water 2 wide at offset 0.5 the box spans -0.5 to 1.5, but half of a 3 wide fish is
    // 1.5, so the limits cross (1 and 0) and the centre 0.5 is the one target.
    const Case cases[] = {
        {"a band less the fish's half width on each side", "[0.6, 0.4]", "[0, 0]", "4", 0, -1.7f, 1.7f},
        {"an own box off centre shifts the band", "[0.6, 0.4]", "[0.2, 0]", "4", 1, -0.5f, 2.9f},
        {"a band narrower than the fish gives the centre", "[3, 0.4]", "[0, 0]", "2", 0.5f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(Tank(Fish("Nemo", 0, 0, "", c.box, c.offset), c.waterOffset, c.width));
        ZovFish* fish = FishOf("Nemo");
        ASSERT_NE(fish->DeepWaterArea(), nullptr) << "starts in the water";
        for (int i = 0; i < 400; ++i) {
            Step(1, kDt);
            // A frame without a target has nothing to compare. The position check after the loop
            // still covers where the fish ended up.
            if (!fish->Target()) continue;
            EXPECT_GE(fish->Target()->x, c.low - 1e-4f);
            EXPECT_LE(fish->Target()->x, c.high + 1e-4f);
            EXPECT_FLOAT_EQ(fish->Target()->y, Obj("Nemo")->node()->localPosition().y) << "only ever horizontal";
        }
        const float x = Obj("Nemo")->node()->localPosition().x;
        EXPECT_GE(x, c.low - 1e-4f);
        EXPECT_LE(x, c.high + 1e-4f);
    }
}

TEST_F(FishTest, ItSwimsAtItsSpeedFacingItsWayAndAReversedFishFlipsTheOtherWay) {
    for (const bool reverse : {false, true}) {
        SCOPED_TRACE(reverse);
        Load(Tank(Fish("Nemo", 0, 0, reverse ? R"(, "m_reverse": true)" : "")));
        ZovFish* fish = FishOf("Nemo");
        // The first step lets the fish choose a target; the second one is measured. Target and
        // position are both read between the two, because the fish may drop its target on arrival.
        Step(1, kDt);
        ASSERT_TRUE(fish->Target());
        const float target = fish->Target()->x;
        const float before = Obj("Nemo")->node()->localPosition().x;
        Step(1, kDt);
        const float moved = Obj("Nemo")->node()->localPosition().x - before;
        // A target nearer than one step cuts the last move short, so speed and facing are checked
        // only when the distance is greater. No field sets the speed, so 0.2 is the default.
        if (std::abs(target - before) > 0.2f * kDt) {
            EXPECT_NEAR(std::abs(moved), 0.2f * kDt, 1e-5f);
            const float facing = target > before ? 1.0f : -1.0f;
            EXPECT_EQ(Body("Nemo")->localScale().x, reverse ? -facing : facing);
        }
    }
}

TEST_F(FishTest, BobbingFollowsThePeriodAndStopsForPeriodZeroAndWhenLiftedOut) {
    Load(Tank(Fish("Nemo", 0, 0, R"(, "m_allowHorizontal": false)") + ", " +
              Fish("Still", 1, 0, R"(, "m_allowHorizontal": false, "m_pulsePeriode": 0)")));
    const float x0 = Obj("Nemo")->node()->localPosition().x;
    // The starting phase is read from the fish and not assumed, and the expected value is built
    // from it.
    const float phase = FishOf("Nemo")->Phase();
    Step(1, kDt);
    // One step adds a full turn times kDt over the default period of 1.5 s; a step of 1/60 s would
    // add about 0.07 rad. Past 2π one turn is taken off, so the expected phase stays within a
    // single turn.
    float expected = phase + 2 * std::numbers::pi_v<float> * kDt / 1.5f;
    if (expected > 2 * std::numbers::pi_v<float>) expected -= 2 * std::numbers::pi_v<float>;
    EXPECT_NEAR(FishOf("Nemo")->Phase(), expected, 1e-4f);
    // The bob moves the Body child by 0.3 times the sine of the phase. The root node stays where
    // it is, which is why the swim test can compare root heights exactly.
    EXPECT_NEAR(Body("Nemo")->localPosition().y, 0.3f * std::sin(FishOf("Nemo")->Phase()), 1e-5f);
    Step(30, kDt);
    EXPECT_EQ(Obj("Nemo")->node()->localPosition().x, x0) << "a fish held in place still bobs, never swims";
    // Period 0 means no bobbing at all: the phase stays 0 and is not advanced by a division by
    // zero.
    EXPECT_EQ(FishOf("Still")->Phase(), 0.0f);
    EXPECT_EQ(Body("Still")->localPosition().y, 0.0f);

    // The phase falls to 0 inside the callback, while the body's height is read only after a
    // further step, when sin(0) gives exactly 0.
    FishOf("Nemo")->OnStartDrag();
    EXPECT_EQ(FishOf("Nemo")->Phase(), 0.0f) << "lifted out: phase 0 at once";
    Step(1, kDt);
    EXPECT_EQ(Body("Nemo")->localPosition().y, 0.0f);
}

TEST_F(FishTest, AFishOutOfWaterAtTheStartKeepsStillWithItsBubblesOff) {
    Load(Tank("") + ", " + Fish("Dry", 3, 2));
    ZovFish* fish = FishOf("Dry");
    EXPECT_EQ(fish->DeepWaterArea(), nullptr);
    EXPECT_EQ(fish->Phase(), 0.0f);
    // The bubbles are authored with playOnAwake true, so both checks prove that the fish itself
    // switched them off on finding no water.
    EXPECT_FALSE(Bubbles("Dry")->isEmitting());
    EXPECT_FALSE(Bubbles("Dry")->main().playOnAwake);
    Step(60, kDt);
    EXPECT_EQ(Obj("Dry")->node()->localPosition().x, 3.0f);
    EXPECT_EQ(Body("Dry")->localPosition().y, 0.0f);
}

TEST_F(FishTest, ReleasedIntoTheWaterItSoundsTakesTheTintAndSwimsOnceStuck) {
    Load(Tank("") + ", " + Fish("Nemo", 3, 2));
    ZovFish* fish = FishOf("Nemo");
    StartDrag("Nemo");
    fish->OnStartDrag();
    // The tank stands at (0, -2) and its water is 4 wide and 2 high, so this point lies inside the
    // box but half a unit off its centre.
    MoveTo("Nemo", 0.5f, -2, 2);
    ASSERT_TRUE(Release("Nemo"));
    EXPECT_EQ(fish->DeepWaterArea(), PlaceAt("DeepWaterPlaceColliderPart")->BoxCollider());
    EXPECT_EQ(Bubbles("Nemo")->trigger().GetCollider(0), fish->DeepWaterArea()) << "bubbles die at the water box";
    EXPECT_EQ(Shader("Nemo"), "Sprites/DeepWater");
    // Water box, bubble collider and tint are already set by the release, while swimming waits for
    // the stick to finish. Enabling the fish earlier would let two movers work on the same node.
    EXPECT_FALSE(fish->Enabled()) << "not swimming before the stick completes";
    Step(120, kDt);
    EXPECT_TRUE(fish->Enabled());
    EXPECT_TRUE(Bubbles("Nemo")->isEmitting());
    // A fish between two targets has none, so having already left x = 0 counts as proof of
    // swimming as well.
    EXPECT_TRUE(fish->Target().has_value() || Obj("Nemo")->node()->localPosition().x != 0.0f);

    StartDrag("Nemo");
    fish->OnStartDrag();
    // The drag start must undo everything the release set up: swimming, water box, bubble
    // collider, emission and tint. Collider slot 0 has to be emptied too, or the bubbles would
    // stay bound to the tank the fish has left.
    EXPECT_FALSE(fish->Enabled());
    EXPECT_EQ(fish->DeepWaterArea(), nullptr);
    EXPECT_EQ(Bubbles("Nemo")->trigger().GetCollider(0), nullptr);
    EXPECT_FALSE(Bubbles("Nemo")->isEmitting());
    EXPECT_EQ(Shader("Nemo"), "Sprites/Default");
}

TEST_F(FishTest, APlaceWithoutTheDeepWaterNameLeavesItStill) {
    Load(Tank("") + ", " + Fish("Nemo", 3, 2));
    ZovFish* fish = FishOf("Nemo");
    fish->OnStartDrag();
    // The submit is called directly with only the place part filled in and a null first argument,
    // so no drag or collision pass takes part. The fish has to decide from that part alone.
    ColliderTriggerData data;
    data.collidedPart2 = PlaceAt("ShelfPlaceColliderPart");
    fish->OnPlaceSubmit(nullptr, data);
    EXPECT_EQ(fish->DeepWaterArea(), nullptr);
    EXPECT_EQ(Shader("Nemo"), "Sprites/Default");
    Step(30, kDt);
    EXPECT_EQ(Obj("Nemo")->node()->localPosition().x, 3.0f);
}

}  // namespace
