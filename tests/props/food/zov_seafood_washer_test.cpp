/*
 * Drives a seafood washer, built as JSON scene text, through its whole cycle: the arrows choose a
 * kind, the switch spawns one on the belt, and the belt carries food to a basin where it bobs. The
 * fixture writes the food templates and a preview sprite to disk first, and Load then builds the
 * scene and sets the `washer` pointer the helpers use. Taps and landings are handed to the washer
 * by direct calls, while tweens, rides and jumps need frames run by Step or Seconds. Results are
 * read both from the washer's counters and from where the nodes sit in the scene tree.
 */
#include "props/food/zov_seafood_washer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/physics/collider_2d.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/physics/gravity/zov_gravity_controller.h"
#include "play/physics/i_gravityable.h"
#include "tests/props/food/food_machines_scene.h"

using namespace cooking_scene;

namespace {

// One builder serves the template files, the riders on the belt, the bobbing food and the loose
// object, so they all carry the type "Food" that the washer accepts, unlike "Toy".
std::string Sea(const std::string& name, float x = 0) { return Prop(name, x, 0, R"("Food")", ""); }

// Both washer tweens are made here and both scale the same Lamp over 0.2 s, so its y scale tells
// how far the switch has come: 1.5 once tw_switch_on is done, back to 1 after tw_refresh.
std::string LampTween(const char* id, float to) {
    return std::string(R"({"type": "TweenScale", "m_tweenData": {"m_id": ")") + id +
           R"(", "m_otherTarget": {"ref": "Lamp"}}, "m_type": "Transform", "m_scaleData": [{"m_scale": [1, )" + F(to) +
           R"(], "m_tween": {"m_tweenType": "To", "m_easeType": "Linear", "m_timeData": {"m_duration": {"m_min": 0.2, "m_max": 0.2}}}}]})";
}

// A washer of three kinds whose belt is 2 wide; `belt` rides on it and `basin` bobs in its basin.
std::string Washer(const std::string& belt = "", const std::string& basin = "") {
    // "Right" has no tap area itself; its child "Arrow" has one, so a tap there must be traced
    // back to the button above it. "Preview" has no tap area at all, which the arrow test uses as
    // a tap on nothing.
    return N("Washer", 0, 0,
             R"({"type": "ZovObject"}, {"type": "ZovSurface", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Belt"}}]},
                {"type": "ZovSeafoodWasher", "m_spawnSwitch": {"ref": "Switch"}, "m_leftButton": {"ref": "Left"}, "m_rightButton": {"ref": "Right"},
                 "m_seafoodPreview": )" + Ref("Preview", "SpriteRenderer") +
                 R"(, "m_seafoodMaterials": [{"m_path": "Sea/Fish", "m_spritePreview": "Sprites/box"},
                     {"m_path": "Sea/Crab", "m_spritePreview": "Sprites/disc"}, {"m_path": "Sea/Shrimp"}],
                 "m_spawnSurface": )" + Ref("Belt", "ZovSurfacePart") +
                 R"(, "m_washArea": {"ref": "Basin"}, "m_washMask": {"ref": "Mask"}, "m_washParticle": )" +
                 Ref("Splash", "ParticleSystem") + R"(, "m_conveyerParent": {"ref": "Frames"}}, )" +
                 LampTween("tw_switch_on", 1.5f) + ", " + LampTween("tw_refresh", 1),
             TapArea("Switch", -1, 1) + "," + TapArea("Left", -0.5f, 1) + "," +
                 N("Right", 0, 1, "", TapArea("Arrow", 0, 0)) + "," + Sprite("Preview", "#FFFFFF", 0, 1.5f) + "," +
                 SurfacePart("Belt", 0, -0.5f, belt, "[2, 0.2]") + "," + N("Basin", 2, -1, "", basin) + "," +
                 N("Mask", 2, -1, "") + "," + Smoke("Splash") + "," +
                 N("Frames", 0, 0, "", N("F0", 0, 0, "") + "," + N("F1", 0, 0, "")) + "," + N("Lamp", 0, 2, ""));
}

class SeafoodWasherTest : public food_machines_scene::FoodMachinesTest {
protected:
    void SetUp() override {
        FoodMachinesTest::SetUp();
        // The base SetUp must run first, because it prepares the resource folder that `res` points
        // to. The disc sprite is copied in since the entry for "Sea/Crab" names it as its preview,
        // and the three templates must exist before a spawn asks for them.
        const std::filesystem::path root(res.path());
        std::filesystem::copy_file(std::filesystem::path(QLLBY_SOURCE_DIR) / "resources/Sprites/Demo/disc.png",
                                   root / "Sprites/disc.png", std::filesystem::copy_options::overwrite_existing);
        for (const char* kind : {"Fish", "Crab", "Shrimp"})
            res.Write(std::string("Templates/Objects/Sea/") + kind + ".json", Sea(kind));
    }
    // "Loose" and "Toy" stand to the left, outside the washer, as food and non-food to offer it.
    // `washer` is null until this has run, so each test calls it first.
    void Load(const std::string& belt = "", const std::string& basin = "") {
        LoadMachines(Washer(belt, basin) + "," + Sea("Loose", -4) + "," + Prop("Toy", -5, 0, R"("Toy")", ""));
        washer = Get<ZovSeafoodWasher>("Washer");
    }
    // Hands the collider straight to OnTap, without simulated touch input. The path is relative to
    // the washer, and its node must have a ZovTapArea.
    void Tap(const std::string& path) { washer->OnTap(Get<ZovTapArea>("Washer/" + path)->Collider2D()); }
    IGravityable* Body(const std::string& path) { return At(path)->GetComponent<ZovObject>()->ComponentSystem().GetComponent<IGravityable>(); }
    const platform::Sprite* Preview() { return SpriteAt("Washer/Preview")->sprite().get(); }
    bool Masked() { return At("Washer/Mask")->activeSelf(); }

    ZovSeafoodWasher* washer = nullptr;
};

// Starting at 0 of three kinds, Left wraps down to 2, Right wraps up to 0 and a further Right
// gives 1. The last case must leave both the index and the sound count as they were.
TEST_F(SeafoodWasherTest, TheArrowsWrapAroundTheKindsAndEachPlaysTheButton) {
    Load();
    EXPECT_EQ(Preview(), washer->m_seafoodMaterials[0].m_spritePreview.get());
    struct Case {
        const char* tap;
        int index;
    };
    int sounds = 0;
    for (const Case c : {Case{"Left", 2}, Case{"Right/Arrow", 0}, Case{"Right/Arrow", 1}, Case{"Preview", 1}}) {
        SCOPED_TRACE(c.tap);
        // "Preview" has no ZovTapArea, so it takes the other branch and sends a null collider. The
        // expected button count therefore runs 1, 2, 3 and stays at 3.
        if (Get<ZovTapArea>("Washer/" + std::string(c.tap)))
            Tap(c.tap), ++sounds;
        else
            washer->OnTap(nullptr);
        EXPECT_EQ(washer->m_currentIndex, c.index);
        EXPECT_EQ(Sounding("button", true), sounds);
    }
    // Sprites are compared by pointer: the preview must show the very sprite held by the chosen
    // entry.
    EXPECT_EQ(Preview(), washer->m_seafoodMaterials[1].m_spritePreview.get());
    EXPECT_EQ(washer->ComponentSave(nullptr, nullptr, false), R"({"m_index":1})");
    washer->ComponentJsonRead(R"({"m_index":2})", nullptr);
    EXPECT_EQ(washer->m_currentIndex, 2);
}

TEST_F(SeafoodWasherTest, TheSwitchIgnoresTapsUntilItsTweensEndAndSpawnsOneFrameAfterTheFirst) {
    Load();
    Tap("Switch");
    EXPECT_TRUE(washer->IsSwitchOn());
    EXPECT_EQ(Sounding("drink_machine_lever", true), 1);
    EXPECT_EQ(Sounding("machine_press", true), 1);
    // The switch is still working here, so neither tap may count: the index stays at 0 and the
    // lever is not heard a second time.
    Tap("Left");
    Tap("Switch");
    EXPECT_EQ(washer->m_currentIndex, 0) << "the arrows are ignored during the switch";
    EXPECT_EQ(Sounding("drink_machine_lever", true), 1);

    // -1 means "not seen yet". The loop notes the frame on which the lamp reaches full scale and
    // the frame on which the belt gets its first child, and gives up after 60 frames.
    int switched = -1, spawned = -1;
    for (int frame = 0; frame < 60 && spawned < 0; ++frame) {
        Step();
        if (switched < 0 && At("Washer/Lamp")->localScale().y > 1.5f - 1e-4) switched = frame;
        if (At("Washer/Belt")->childCount() > 0) spawned = frame;
    }
    ASSERT_GE(switched, 0);
    // The tween reports its end on the update after its last value; the spawn waits one frame
    // more and the creation is built after that frame's updates.
    EXPECT_GT(spawned, switched + 1) << "not before a frame has passed after tw_switch_on";
    // With the lamp at full scale on frame 11, for example, the spawn may come on frame 13 or 14,
    // neither sooner nor later.
    EXPECT_LE(spawned, switched + 3);
    ASSERT_EQ(washer->OnBelt().size(), 1u);
    // The belt is 2 wide and centred on its node, so its left end is at local x -1. The tolerance
    // covers a first bit of riding.
    EXPECT_NEAR(washer->OnBelt()[0]->node()->localPosition().x, -1, 0.02f) << "at the belt's left end";
    EXPECT_TRUE(washer->IsSwitchOn()) << "until tw_refresh ends";
    // Long enough for the 0.2 s tw_refresh to end, after which the arrow works again and moves the
    // index from 0 to 1.
    Seconds(0.25f);
    EXPECT_FALSE(washer->IsSwitchOn());
    Tap("Right/Arrow");
    EXPECT_EQ(washer->m_currentIndex, 1);
}

TEST_F(SeafoodWasherTest, FoodOnTheBeltRidesIntoTheBasinAndBobsTwoRidersEachInTurn) {
    Load(Sea("Clam", 0.2f), Sea("Pearl"));
    EXPECT_FALSE(washer->IsValidFallingObj(Obj("Toy")));
    EXPECT_TRUE(washer->IsValidFallingObj(Obj("Loose")));
    EXPECT_EQ(washer->Bobbing(), 1u) << "what lay in the basin bobs again";
    EXPECT_TRUE(Masked());
    ASSERT_EQ(washer->OnBelt().size(), 1u) << "and what lay on the belt rides on";

    auto* gravity = dynamic_cast<ZovGravityController*>(game->GetController(ComponentControllerKind::Gravity));
    // The object is first moved under the belt, then reported as landed, and then set to x -0.6.
    // "Clam" at 0.2 thus has 0.8 to go to the right end at 1, and "Loose" has 1.6, so they arrive
    // one after the other.
    gravity->ForceAddToSurface(Obj("Loose"), Get<ZovSurfacePart>("Washer/Belt"), "last", true);
    washer->OnObjectLanded(Body("Washer/Belt/Loose"));
    At("Washer/Belt/Loose")->SetLocalPosition({-0.6f, 0, 0});
    ASSERT_EQ(washer->OnBelt().size(), 2u);

    Seconds(1.0f);  // the clam reaches the end first
    EXPECT_EQ(washer->OnBelt().size(), 1u);
    // A jumping object is already a child of the basin but does not bob yet; the splash and the
    // higher Bobbing count are expected once the jump is over.
    EXPECT_TRUE(washer->IsJumping(Obj("Clam")));
    EXPECT_NE(At("Washer/Basin/Clam"), nullptr);
    EXPECT_EQ(Sounding("slide", true), 1);
    Seconds(0.5f);
    EXPECT_FALSE(washer->IsJumping(Obj("Clam")));
    EXPECT_EQ(Sounding("water_splash", true), 1);
    EXPECT_TRUE(Smoking("Washer/Splash"));
    EXPECT_EQ(washer->Bobbing(), 2u);
    // Bobbing may move the clam up to 0.02 above or below the basin's origin, while x must be
    // exactly 0.
    EXPECT_LE(std::abs(At("Washer/Basin/Clam")->localPosition().y), 0.02f + 1e-4);
    EXPECT_EQ(At("Washer/Basin/Clam")->localPosition().x, 0);

    Seconds(1.0f);
    EXPECT_TRUE(washer->OnBelt().empty());
    Seconds(0.5f);
    // The three are "Pearl" from the start, then "Clam" and "Loose" from the belt.
    EXPECT_EQ(washer->Bobbing(), 3u);
    EXPECT_EQ(At("Washer/Basin")->childCount(), 3);
}

// Covers two ways out of the basin: a node that has been moved elsewhere, and a removal reported
// by call. The water mask must stay while one object is left and go with the last.
TEST_F(SeafoodWasherTest, SeafoodTakenOutStopsBobbingAndAnEmptyBasinHidesTheWater) {
    Load("", Sea("Pearl") + "," + Sea("Oyster"));
    EXPECT_EQ(washer->Bobbing(), 2u);
    // Taken by hand: it leaves the basin node, then its surface reports it.
    At("Washer/Basin/Pearl")->SetParent(Find("Content"));
    // No removal is reported for "Pearl", so the washer has to notice during its own update that
    // the node has another parent.
    Step();
    EXPECT_EQ(washer->Bobbing(), 1u) << "an object of the first start that left the basin";
    EXPECT_TRUE(Masked());
    // "Oyster" is still a child of the basin here; the report alone is enough to end its bobbing.
    washer->OnObjectRemoved(Body("Washer/Basin/Oyster"));
    EXPECT_EQ(washer->Bobbing(), 0u);
    EXPECT_FALSE(Masked());
}

}  // namespace
