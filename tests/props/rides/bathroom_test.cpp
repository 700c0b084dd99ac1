// The bathroom as a child plays it: a door in the room leads there, the toothbrush foams in a
// mouth and the sponge on a body while they are held there, the fountain stays on between
// visits, and the duck quacks once per tap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/engine/scene_starter.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/input/zov_tap_area.h"
#include "props/rides/zov_bath_sponge.h"
#include "props/rides/zov_tap_animator.h"
#include "props/rides/zov_toothbrush.h"
#include "props/rides/zov_water_fountain_machine.h"
#include "tests/props/rides/rides_location.h"
#include "tests/support/tween_ids.h"

namespace {

using platform::Node;
using platform::Vector2;

// Plays the bathroom with a simulated finger and checks foam, sounds, animation and saved state.
// Press takes a prop, CarryTo moves it until the prop itself is at a point, and Lift lets go; they
// share the finger's position, so they have to be called in that order. Watch records, frame by
// frame, when brushing begins and when a clip starts, which lets the tests compare timing exactly.
// The fountain and duck tests tap instead, and the last test walks through the doors between the
// two rooms.
class BathroomTest : public rides_testing::RidesLocationTest {
protected:
    void SetUp() override { Open("ferlaroom2"); }

    // The world origin is the screen's middle and a unit is 72 pixels: 1, -0.5 becomes 712, 324.
    static Vector2 Px(Vector2 w) { return {640 + 72 * w.x, 360 + 72 * w.y}; }
    // A finger takes the prop by its centre.
    void Press(Node* prop) {
        ASSERT_TRUE(prop);
        // The finger is kept in world units and converted only when it is sent as input.
        finger = {prop->position().x, prop->position().y};
        platform::Input::Of(app).PointerDown(0, Px(finger));
        Run(2);
    }
    // The finger carries the held prop until the prop itself (it trails above the finger) is at
    // the world point.
    void CarryTo(Node* prop, Vector2 to) {
        // Each pass moves the finger by what the prop still lacks. If the prop hangs 0.3 above the
        // finger once held, a first pass to height 1 leaves it at 1.3, and the next one lowers the
        // finger to 0.7.
        for (int pass = 0; pass < 3; ++pass) {
            const Vector2 start = finger;
            const Vector2 target = finger + (to - Vector2{prop->position().x, prop->position().y});
            // Ten steps, one per frame, make the prop travel through the places in between, so it
            // can enter and leave colliders on its way.
            for (int i = 1; i <= 10; ++i) {
                finger = start + (target - start) * (i / 10.0f);
                platform::Input::Of(app).PointerMove(0, Px(finger));
                Run(1);
            }
            // Gives the trailing prop time to settle before the remaining distance is measured.
            Run(4);
        }
    }
    void Lift() {
        // Releases at the finger's last place, so the prop is let go where CarryTo brought it.
        platform::Input::Of(app).PointerUp(0, Px(finger));
        Run(1);
    }
    Node* Kid() { return Anywhere("bathkid1"); }
    Vector2 At(Node* n) { return {n->position().x, n->position().y}; }
    // Counts only direct children, which is where a brush puts its copy; one that has stopped
    // still counts until its node is gone.
    int Bubbles(Node* place) {
        int n = 0;
        for (const auto& c : place->children())
            if (c->name() == ZovToothbrush::kBubbleName) ++n;
        return n;
    }
    // From now on, the frame numbers at which the brush starts brushing and at which the clip
    // gets one more source playing.
    void Watch(ZovToothbrush* brush, const std::string& clip) {
        // Shared, because the stored function goes on using both values long after this call has
        // returned.
        auto last = std::make_shared<int>(Sounding(clip));
        auto was = std::make_shared<bool>(brush->IsColliding());
        watches.push_back([this, brush, clip, last, was] {
            // Every watch advances the same counter, so frame numbers stay true only with one
            // watch per test.
            ++frame;
            if (brush->IsColliding() && !*was) entered.push_back(frame);
            *was = brush->IsColliding();
            const int now = Sounding(clip);
            // Compares the number of sources playing. A clip that starts in the very frame another
            // ends leaves the number unchanged and is not recorded.
            if (now > *last) started.push_back(frame);
            *last = now;
        });
    }
    // Finds the scene's starter, which InitComponent needs when a test initialises a prop a second
    // time.
    SceneStarter* Starter() {
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (auto* s = n->GetComponentInChildren<SceneStarter>(true)) return s;
        return nullptr;
    }

    Vector2 finger;
    int frame = 0;
    // Frame numbers in the order they occurred: entered for each start of brushing, started for
    // each new sound.
    std::vector<int> entered, started;
};

TEST_F(BathroomTest, TheBrushSoundsAndFoamsOnlyWhileHeldInTheMouth) {
    Node* brushNode = Anywhere("fr2Toothbrush");
    ASSERT_TRUE(brushNode && Kid());
    auto* brush = brushNode->GetComponent<ZovToothbrush>();
    ASSERT_TRUE(brush && brush->HasBubbleTemplate());
    Node* mouth = Kid()->FindDeep("MouthEat");
    Node* body = Kid()->FindDeep("Body");
    ASSERT_TRUE(mouth && body);

    // Set before the brush is taken, so even a stroke on the way to the mouth would be recorded.
    Watch(brush, "brush");
    Press(brushNode);
    // Round the side, clear of the mouth, onto the body.
    CarryTo(brushNode, At(body) + Vector2{-1.5f, -0.1f});
    CarryTo(brushNode, At(body) + Vector2{0, -0.1f});
    EXPECT_FALSE(brush->IsColliding()) << "only the mouth is brushed";
    EXPECT_EQ(Sounding("brush"), 0);
    EXPECT_EQ(Bubbles(body), 0);

    CarryTo(brushNode, At(mouth));
    ASSERT_TRUE(brush->IsColliding());
    // One entry only: the small corrections at the end of the carrying did not take the brush out
    // and back in.
    ASSERT_EQ(entered.size(), 1u);
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started[0], entered[0]) << "0.01 s after entering: in that frame's update";
    ASSERT_EQ(Bubbles(mouth), 1);
    Node* bubble = mouth->Find(ZovToothbrush::kBubbleName);
    auto* foam = bubble->GetComponent<platform::ParticleSystem>();
    EXPECT_TRUE(foam->isPlaying());
    // The bubbles are simulated relative to the mouth, so they follow the character and not the
    // brush.
    EXPECT_EQ(foam->main().customSimulationSpace.Get(), mouth);
    // At the brush head as it was at the frame's update (the drag moves it later in the frame).
    EXPECT_NEAR(bubble->position().x, brush->m_bubblePosition->position().x, 0.02);
    EXPECT_NEAR(bubble->position().y, brush->m_bubblePosition->position().y, 0.02);

    // Then every 0.5 s (30 frames).
    Run(70);
    ASSERT_GE(started.size(), 3u);
    EXPECT_NEAR(started[1] - started[0], 30, 1);
    EXPECT_NEAR(started[2] - started[1], 30, 1);

    // Out of the mouth: silent, and the copy stops and is gone once its bubbles are.
    CarryTo(brushNode, At(mouth) + Vector2{2.5f, 1.5f});
    EXPECT_FALSE(brush->IsColliding());
    // The brush gives up its copy at once, while the node itself stays in the mouth for up to two
    // seconds more.
    EXPECT_TRUE(brush->CloneBubbles().empty());
    EXPECT_TRUE(RunUntil([&] { return Bubbles(mouth) == 0; }, 120));
    // Kept as a count, since it is also the index of the first sound after the brush returns.
    const size_t strokes = started.size();
    Run(60);
    EXPECT_EQ(started.size(), strokes);

    // Back in: a new copy, and a sound again 0.01 s later.
    CarryTo(brushNode, At(mouth));
    EXPECT_TRUE(brush->IsColliding());
    ASSERT_EQ(entered.size(), 2u);
    ASSERT_GT(started.size(), strokes);
    // Re-entering starts the interval afresh; nothing is left over from the earlier half second.
    EXPECT_EQ(started[strokes], entered[1]);
    EXPECT_EQ(Bubbles(mouth), 1);

    // Let go there: the brushing ends with the drag.
    Lift();
    EXPECT_FALSE(brush->IsColliding());
    EXPECT_TRUE(brush->CloneBubbles().empty());
    const size_t afterLetGo = started.size();
    Run(60);
    EXPECT_EQ(started.size(), afterLetGo);
    EXPECT_TRUE(RunUntil([&] { return Bubbles(mouth) == 0; }, 120));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(BathroomTest, TheSpongeFoamsOnTheBodyEveryTenthOfASecond) {
    Node* spongeNode = Anywhere("fr2Sponge");
    ASSERT_TRUE(spongeNode && Kid());
    auto* sponge = spongeNode->GetComponent<ZovBathSponge>();
    ASSERT_TRUE(sponge);
    Node* body = Kid()->FindDeep("Body");
    Node* mouth = Kid()->FindDeep("MouthEat");
    // The sponge is a kind of toothbrush with its own clip, place and interval, so the same watch
    // serves it.
    Watch(sponge, "sponge_bubble");
    Press(spongeNode);
    CarryTo(spongeNode, At(mouth) + Vector2{0, 0.1f});
    EXPECT_FALSE(sponge->IsColliding()) << "the mouth is not the sponge's";
    CarryTo(spongeNode, At(body));
    ASSERT_TRUE(sponge->IsColliding());
    EXPECT_EQ(Sounding("brush"), 0);
    // Four starts six frames apart span 18 frames, so 20 more are enough.
    Run(20);
    // Each 0.4 s clip overlaps the next three: the first four starts are all counted.
    ASSERT_EQ(entered.size(), 1u);
    // A clip lasts 24 frames, and the fifth start falls just as the first clip ends, where the
    // count may not change. Only the first four are therefore compared.
    ASSERT_GE(started.size(), 4u);
    EXPECT_EQ(started[0], entered[0]);
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(started[i] - started[i - 1], 6, 1) << i;
    EXPECT_EQ(Bubbles(body), 1);
    Lift();
    EXPECT_FALSE(sponge->IsColliding());
}

TEST_F(BathroomTest, ABrushWithoutItsBubbleTemplateStillSoundsButDoesNotFoam) {
    Node* brushNode = Anywhere("fr2Toothbrush");
    auto* brush = brushNode->GetComponent<ZovToothbrush>();
    brush->m_bubblePath = "Templates/NonZovObjects/Bathroom/NoSuchBubble";
    // The template is looked up during initialisation, so changing the path alone would leave the
    // one already found in use.
    brush->InitComponent(Starter(), brush->SceneController());
    EXPECT_FALSE(brush->HasBubbleTemplate());
    // Exactly one: the lookup is reported once, and loading the room reported nothing.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
    Node* mouth = Kid()->FindDeep("MouthEat");
    Watch(brush, "brush");
    Press(brushNode);
    CarryTo(brushNode, At(mouth));
    EXPECT_TRUE(brush->IsColliding());
    EXPECT_FALSE(started.empty());
    EXPECT_EQ(Bubbles(mouth), 0);
    EXPECT_TRUE(brush->CloneBubbles().empty());
    Lift();
}

TEST_F(BathroomTest, TheFountainSwitchesOnceItsTweenIsDoneAndIsOnAgainNextVisit) {
    Node* node = Prop("Fountain");
    auto* fountain = Get<ZovWaterFountainMachine>("Fountain");
    ASSERT_TRUE(fountain);
    EXPECT_TRUE(testing_support::HasTweenIds(node, {"tw_flow", "tw_unflow"}));
    Node* water = Prop("Fountain/Water");
    EXPECT_FALSE(fountain->m_isOn);
    EXPECT_NEAR(water->localScale().y, 0, 1e-4);
    EXPECT_EQ(Sounding("bath_shower"), 0);

    // Looks the fountain up afresh whenever it is asked and gives null if there is none, so it
    // holds no pointer into a location that has been left.
    Trace("fountain", [this] {
        auto* f = Get<ZovWaterFountainMachine>("Fountain");
        return f && f->Owner() ? &f->Owner()->Tweener() : nullptr;
    });
    TapAt(Prop("Fountain/TapArea"));
    // The state changes with the tap, while the water still has to grow. IsAnimated is what blocks
    // further taps in the meantime.
    EXPECT_TRUE(fountain->m_isOn);
    EXPECT_TRUE(fountain->IsAnimated());
    TapAt(Prop("Fountain/TapArea"));
    EXPECT_TRUE(fountain->m_isOn) << "a tap during the switch does nothing";
    ASSERT_TRUE(RunUntil([&] { return !fountain->IsAnimated(); }));
    EXPECT_NEAR(water->localScale().y, 1, 1e-4);
    EXPECT_EQ(Sounding("bath_shower"), 1);
    // A single tween start in the trace confirms that the second tap began nothing.
    EXPECT_EQ(trace, (std::vector<std::string>{"fountain+tw_flow"}));
    EXPECT_EQ(fountain->ComponentSave(nullptr, nullptr, false), "{\"m_isOn\":1}");

    Revisit("ferlaroom2");
    // The room was loaded again, so the earlier pointers must not be used any more.
    fountain = Get<ZovWaterFountainMachine>("Fountain");
    water = Prop("Fountain/Water");
    EXPECT_TRUE(fountain->m_isOn);
    EXPECT_FALSE(fountain->IsAnimated());
    EXPECT_NEAR(water->localScale().y, 1, 1e-4) << "shown flowing at once";
    // A restored state sets the water's scale directly; the tween is only for a tap.
    EXPECT_FALSE(fountain->Owner()->Tweener().IsTweenPlaying("tw_flow"));
    EXPECT_EQ(Sounding("bath_shower"), 1);

    TapAt(Prop("Fountain/TapArea"));
    ASSERT_TRUE(RunUntil([&] { return !fountain->IsAnimated(); }));
    EXPECT_FALSE(fountain->m_isOn);
    EXPECT_NEAR(water->localScale().y, 0, 1e-4);
    // The water is already gone here, and the sound is given 40 more frames to end.
    Run(40);
    EXPECT_EQ(Sounding("bath_shower"), 0);
    EXPECT_EQ(fountain->ComponentSave(nullptr, nullptr, false), "{\"m_isOn\":0}");
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(BathroomTest, AFountainRecordReadsAnyNonZeroAsOnAndABadOneKeepsTheStateWithAWarning) {
    auto* fountain = Get<ZovWaterFountainMachine>("Fountain");
    ASSERT_TRUE(fountain);
    struct Case {
        const char* text;
        bool on;
        int warnings;
    };
    // The order matters, as each record is read into the state the one before left. The -1
    // switches the fountain on, and the texts after it are expected to keep it so.
    const Case cases[] = {{"{\"m_isOn\":2}", true, 0}, {"{\"m_isOn\":0}", false, 0}, {"{\"m_isOn\":-1}", true, 0},
                          {"not json", true, 1}, {"", true, 0}};
    // Counted from what the log already holds, then raised by each case's own share, so a warning
    // too many shows at the case that caused it.
    int warnings = log.Count(platform::LogLevel::Warning);
    for (const Case& c : cases) {
        fountain->ComponentJsonRead(c.text, nullptr);
        EXPECT_EQ(fountain->m_isOn, c.on) << c.text;
        warnings += c.warnings;
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), warnings) << c.text;
    }
}

TEST_F(BathroomTest, TheDuckQuacksOncePerTapAndNotWhileItsQuackShowsOrBlendsIn) {
    auto* duck = Get<ZovTapAnimator>("Duck");
    ASSERT_TRUE(duck && duck->m_animator);
    platform::Animator* animator = duck->m_animator.Get();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    TapAt(Prop("Duck/TapArea"));
    EXPECT_EQ(Sounding("pop"), 1);
    EXPECT_EQ(Sounding("sponge_bubble"), 1);
    // Either is right, depending on how far the blend has come by the time the tap returns.
    EXPECT_TRUE(animator->IsInTransition(0) || animator->GetCurrentAnimatorStateInfo(0).IsName("Quack"));

    // While it blends in or shows, another tap is silent.
    duck->OnTap(duck->m_tapArea->Collider2D());
    // Waits until the blend is over, so the next tap meets the quack fully shown, the second of
    // the two states that must refuse it.
    ASSERT_TRUE(RunUntil([&] { return animator->GetCurrentAnimatorStateInfo(0).IsName("Quack") && !animator->IsInTransition(0); }, 30));
    duck->OnTap(duck->m_tapArea->Collider2D());
    EXPECT_EQ(Sounding("sponge_bubble"), 1);
    ASSERT_TRUE(RunUntil([&] { return animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"); }, 120));
    Run(30);
    // The first sound has ended, so the counts below can only come from a new one.
    EXPECT_EQ(Sounding("pop"), 0);
    // A collider that is not its tap area is ignored.
    duck->OnTap(Prop("Fountain/TapArea")->GetComponent<platform::Collider2D>());
    EXPECT_EQ(Sounding("pop"), 0);
    TapAt(Prop("Duck/TapArea"));
    EXPECT_EQ(Sounding("pop"), 1) << "idle again: it quacks";
}

TEST_F(BathroomTest, TheRoomsBathroomDoorLeadsHereAndItsOwnDoorBack) {
    // Replaces the bathroom that SetUp opened, since this test begins in the other room.
    Open("ferlaroom1");
    Node* door = Anywhere("DoorToBathroom");
    ASSERT_TRUE(door);
    TapAt(door);
    // Stepping goes through the fixture's own Run, one frame at a time, until the door has brought
    // the new location.
    ASSERT_TRUE(testing_support::StepUntilLocation(app, "ferlaroom2", [this] { Run(1); }));
    Run(30);
    EXPECT_TRUE(Kid()) << "the bathroom's character is there";
    Node* back = Anywhere("DoorToRoom");
    ASSERT_TRUE(back);
    TapAt(back);
    ASSERT_TRUE(testing_support::StepUntilLocation(app, "ferlaroom1", [this] { Run(1); }));
    Run(30);
    // The character may be missing altogether or present but inactive; both count as staying
    // behind. The first lookup guards the second against null.
    EXPECT_FALSE(Anywhere("bathkid1") && Anywhere("bathkid1")->activeInHierarchy()) << "it stays in the bathroom";
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

}  // namespace
