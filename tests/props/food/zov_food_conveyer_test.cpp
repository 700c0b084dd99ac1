/*
 * Exercises a conveyor oven in a small scene built from JSON strings: what the tray accepts, what
 * a tap starts, how cooked foods travel and how the belt is animated. The builders make raw foods
 * and ovens, and the fixture sets up three ovens that differ in name, height and tray load. After
 * a tap a food passes from Tray() to Sliding(), then through Queue() and OnBelt(), and drops out
 * of the last list when it stops at the belt's right end. The checks read state at chosen moments
 * of simulated time, so the waits and taps inside a test must keep their order.
 */
#include "props/food/zov_food_conveyer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "play/physics/colliders/zov_surface_part.h"
#include "tests/props/food/food_machines_scene.h"

using namespace cooking_scene;

namespace {

// With no `results` the m_results key is left out altogether, which makes a food that browns
// instead of being replaced.
std::string Raw(const std::string& name, float x, const std::string& results = "", const std::string& children = "") {
    return Prop(name, x, 0, R"("Food")",
                R"({"type": "ZovCookFood", "m_foodSprites": [)" + Ref("Parts/Body", "SpriteRenderer") + "]" +
                    (results.empty() ? "" : R"(, "m_results": )" + results) + "}",
                "", children);
}
// OvenNode builds its oven with m_type "FoodConveyer", so the second entry is the one that applies
// there; the first belongs to another cooker.
const char* kFries = R"([{"m_cookWith": "Oven", "m_templatePath": "Food/Slice"}, {"m_cookWith": "FoodConveyer", "m_templatePath": "Food/Fried"}])";

// A 0.2 s tween of the lamp, so that the oven itself keeps its scale.
std::string LampTween(const char* id) {
    // Only y changes, from 1 to 1.5, and y is what Lamp() reads. Equal m_min and m_max give the
    // tween a fixed length, which the waits in the tests rely on.
    return std::string(R"({"type": "TweenScale", "m_tweenData": {"m_id": ")") + id +
           R"(", "m_otherTarget": {"ref": "Lamp"}}, "m_type": "Transform", "m_scaleData": [{"m_scale": [1, 1.5], "m_tween": {"m_tweenType": "To", "m_easeType": "Linear", "m_timeData": {"m_duration": {"m_min": 0.2, "m_max": 0.2}}}}]})";
}

// A conveyor oven whose belt is 2 wide; `tray` lies on its tray.
std::string OvenNode(const std::string& name, float y, const std::string& tray) {
    // The belt collider is 2 wide and centred on its node, so in the belt's local space foods
    // travel from x = -1 to x = 1. The names Tray, Inside, Belt, Lamp, F0 to F2 and Smoke are
    // looked up by path in the tests and must stay in step with them.
    return N(name, 0, y,
             R"({"type": "ZovObject"}, {"type": "ZovPlaceCollider", "m_unmoveCollideableData": )" + Parts({"Tray"}) +
                 R"(}, {"type": "ZovSurface", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Belt"}}]},
                 {"type": "ZovFoodConveyer", "m_type": "FoodConveyer", "m_dropPlace": {"ref": "Tray"}, "m_cookPlace": {"ref": "Inside"},
                  "m_conveyerSurface": )" + Ref("Belt", "ZovSurfacePart") +
                 R"(, "m_conveyers": [{"ref": "F0"}, {"ref": "F1"}, {"ref": "F2"}], "m_smokeParticles": [)" +
                 Ref("Smoke", "ParticleSystem") + "]}, " + LampTween("tw_init") + ", " + LampTween("tw_blink"),
             Place("Tray", -3, 0, tray) + "," + N("Inside", -1.5f, 0.5f, "") + "," +
                 SurfacePart("Belt", 1, -0.5f, "", "[2, 0.2]") + "," + N("F0", 0, 0, "") + "," + N("F1", 0, 0, "") + "," +
                 N("F2", 0, 0, "") + "," + N("Lamp", 0, 1, "") + "," + Smoke());
}

// Gives the tests one loaded oven, one empty oven and one with two foods that cook differently.
class FoodConveyerTest : public food_machines_scene::FoodMachinesTest {
protected:
    // "Cook" holds a potato with results and a bun without, and the bun carries cheese in a place
    // of its own. Extra and Toy stand outside the ovens as candidates for the tray.
    void SetUp() override {
        FoodMachinesTest::SetUp();
        std::string five;
        // The comma goes before every food but the first, so P0 to P4 form a valid JSON list.
        for (int i = 0; i < 5; ++i) five += std::string(i ? "," : "") + Raw("P" + std::to_string(i), 0);
        LoadMachines(OvenNode("Full", 0, five) + "," + OvenNode("Empty", 3, "") + "," +
                     OvenNode("Cook", 6, Raw("Potato", 0, kFries) + "," +
                                         Raw("Bun", 0, "", Place("Top", 0, 0.2f, Raw("Cheese", 0)))) +
                     "," + Raw("Extra", -6) + "," + Prop("Toy", -5, 0, R"("Toy")", ""));
    }
    ZovFoodConveyer* Oven(const std::string& name) { return Get<ZovFoodConveyer>(name); }
    float Lamp(const std::string& oven) { return At(oven + "/Lamp")->localScale().y; }
    // Local to the parent, so for a food on the belt this is its place along the belt, between -1
    // and 1.
    float X(ZovObject* obj) { return obj->node()->localPosition().x; }
};

TEST_F(FoodConveyerTest, TheTrayTakesFiveFoodsAndTheBeltOnlyFood) {
    ZovFoodConveyer* full = Oven("Full");
    EXPECT_EQ(full->Tray().size(), 5u) << "the foods on the tray at start are the ones to cook";
    EXPECT_FALSE(full->IsValidStickingObj(Obj("Extra"))) << "a sixth food";
    EXPECT_TRUE(Oven("Empty")->IsValidStickingObj(Obj("Extra")));
    EXPECT_FALSE(Oven("Empty")->IsValidStickingObj(Obj("Toy"))) << "not cookable";
    EXPECT_TRUE(full->IsValidFallingObj(Obj("Extra")));
    EXPECT_FALSE(full->IsValidFallingObj(Obj("Toy")));
    EXPECT_TRUE(Smoking("Full/Smoke")) << "the oven smokes from the start";

    // 0.3 s outlasts the 0.2 s tw_init tween, so the lamp of the empty oven rests at the end
    // scale.
    Seconds(0.3f);
    EXPECT_NEAR(Lamp("Empty"), 1.5f, 1e-3) << "tw_init";
    Seconds(0.1f);
    // Both lamp tweens end at y = 1.5, hence a lower bound with a little room for rounding.
    EXPECT_GT(Lamp("Full"), 1.5f - 1e-3) << "after tw_init a loaded tray blinks";

    ZovFoodConveyer* empty = Oven("Empty");
    // The callbacks are called directly with a made-up contact, so no dragging is needed. The same
    // contact is sent twice to show that a repeat adds no second entry.
    empty->OnSubmitItem(nullptr, Contact("Extra", "Empty/Tray"));
    empty->OnSubmitItem(nullptr, Contact("Extra", "Empty/Tray"));
    EXPECT_EQ(empty->Tray().size(), 1u) << "a food counts once";
    empty->OnRemoveItem(nullptr, Contact("Extra", "Empty/Tray"));
    EXPECT_TRUE(empty->Tray().empty());
}

TEST_F(FoodConveyerTest, ATapOnAnEmptyTrayStopsTheBlinkButPlaysNoButton) {
    ZovFoodConveyer* empty = Oven("Empty");
    Seconds(0.3f);
    // Silences what is already playing, so that the counts below belong to the taps alone.
    Sfx()->StopAllAudio();
    empty->OnTap(nullptr);
    EXPECT_TRUE(empty->CanCook());
    EXPECT_EQ(Sounding("button") + Sounding("machine_press"), 0);
    // The loaded oven is the counterpart: its tap plays both sounds once and moves all five foods
    // from the tray to the sliding list in the same call.
    Oven("Full")->OnTap(nullptr);
    EXPECT_EQ(Sounding("button"), 1);
    EXPECT_EQ(Sounding("machine_press"), 1);
    EXPECT_TRUE(Oven("Full")->Tray().empty());
    EXPECT_EQ(Oven("Full")->Sliding(), 5u);
}

TEST_F(FoodConveyerTest, CookedFoodsEnterTheBeltOneAfterAnotherAndStopAtItsEnd) {
    ZovFoodConveyer* oven = Oven("Cook");
    // Taken before the tap, while the bun is still raw; it also serves as the raw colour of the
    // cheese, which Raw() builds with the same sprite.
    const platform::Color raw = SpriteAt("Cook/Tray/Bun/Parts/Body")->color();
    oven->OnTap(nullptr);
    EXPECT_EQ(oven->Sliding(), 2u);
    Seconds(0.45f);
    EXPECT_EQ(oven->Sliding(), 0u);
    EXPECT_EQ(Find("Content")->Find("Cook/Tray/Potato"), nullptr) << "the potato left the tray";
    EXPECT_TRUE(Obj("Potato") == nullptr || Obj("Potato")->Trashed) << "replaced by its result";
    // Once the slide is over a food is either on the belt or waiting for it. The sum is checked
    // because the split depends on how far the first one has moved.
    ASSERT_EQ(oven->OnBelt().size() + oven->Queue().size(), 2u);
    Seconds(0.3f);
    // The bun may be waiting in Inside or already be on the belt, so both paths are tried.
    EXPECT_NE(SpriteAt("Cook/Belt/Bun/Parts/Body") ? SpriteAt("Cook/Belt/Bun/Parts/Body")->color()
                                                    : SpriteAt("Cook/Inside/Bun/Parts/Body")->color(),
              raw)
        << "a food without a result browns";
    EXPECT_NE(SpriteAt("Cook/Inside/Bun/Top/Cheese/Parts/Body") ? SpriteAt("Cook/Inside/Bun/Top/Cheese/Parts/Body")->color()
                                                                 : SpriteAt("Cook/Belt/Bun/Top/Cheese/Parts/Body")->color(),
              raw)
        << "so does the cookable food on it";

    // The second enters once the first is its own half width plus the second's (0.2 + 0.2) away.
    int frames = 0;
    // The cap ends the loop if the second food never enters. At 0.8 units a second a gap of 0.4
    // opens in about 30 frames, so 120 leaves plenty of room.
    while (oven->OnBelt().size() < 2 && frames < 120) {
        Step();
        ++frames;
    }
    ASSERT_EQ(oven->OnBelt().size(), 2u);
    ZovObject* first = oven->OnBelt()[0].Get();
    ZovObject* second = oven->OnBelt()[1].Get();
    // The loop stops on the frame of entry, so the second food has made one step from the left
    // end: -1 + 0.8 / 60 = -0.987.
    EXPECT_NEAR(X(second), -1 + 0.8f / 60, 1e-3);
    // The gap is tested once a frame, so it can overshoot 0.4 by up to one frame of travel.
    EXPECT_NEAR(X(first) - X(second), 0.4f, 0.8f / 60 + 1e-3);
    EXPECT_TRUE(oven->Queue().empty());
    EXPECT_TRUE(first->node()->IsChildOf(At("Cook/Belt")));

    // The whole belt takes 2 / 0.8 = 2.5 s, so 3 s brings both foods to the end.
    Seconds(3);
    EXPECT_TRUE(oven->OnBelt().empty()) << "both stopped at the right end";
    EXPECT_NEAR(X(first), 1, 0.02f);
    EXPECT_NEAR(X(second), 1, 0.02f);
    // Stopped foods leave OnBelt() but stay children of the belt node, which is why the pointers
    // taken above can still be read.
    EXPECT_EQ(At("Cook/Belt")->childCount(), 2);
}

TEST_F(FoodConveyerTest, TheBeltShowsOneFrameAtATimeEveryQuarterSecond) {
    // One digit per frame node, so "010" means that only F1 is active.
    auto shown = [this] {
        std::string s;
        for (const char* f : {"F0", "F1", "F2"}) s += At(std::string("Empty/") + f)->activeSelf() ? '1' : '0';
        return s;
    };
    const ConveyorBelt& belt = Oven("Empty")->Belt();
    const std::string first = shown();
    EXPECT_EQ(std::count(first.begin(), first.end(), '1'), 1);
    // Frames until the belt shows its next frame.
    auto nextChange = [&] {
        const int was = belt.ActiveFrame();
        int frames = 0;
        while (belt.ActiveFrame() == was && frames < 60) {
            Step();
            ++frames;
        }
        EXPECT_EQ(belt.ActiveFrame(), (was + 1) % 3);
        return frames;
    };
    // The belt may be partway through a frame here, so this first count is thrown away and the
    // next ones start right at a change.
    nextChange();
    for (int i = 0; i < 3; ++i) {
        const int frames = nextChange();
        // A quarter second at 60 frames a second is 15 steps; the upper bound leaves two for the
        // switch and rounding.
        EXPECT_GE(frames, 15) << "a quarter second";
        EXPECT_LE(frames, 17) << "and the frame that switches";
    }
    std::string expect = "000";
    expect[static_cast<size_t>(belt.ActiveFrame())] = '1';
    EXPECT_EQ(shown(), expect);
    EXPECT_EQ(Oven("Empty")->Belt().Sound().m_tag, "Empty");
    EXPECT_EQ(Oven("Empty")->Belt().Sound().m_loopCount, -1);
}

}  // namespace
