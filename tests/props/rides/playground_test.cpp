// The playground as a child plays it: animals bounce on the trampoline, ride the slides into the
// ball pit and the pool, rock the seesaw, glide down the slide and run on the treadmill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "characters/activity/zov_character_game_controller.h"
#include "characters/zov_character.h"
#include "characters/zov_character_persister.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/rides/zov_ball_pit.h"
#include "props/rides/zov_seesaw.h"
#include "props/rides/zov_slide.h"
#include "props/rides/zov_trampoline.h"
#include "props/rides/zov_treadmill.h"
#include "props/rides/zov_waterpool_slide.h"
#include "tests/props/rides/rides_location.h"
#include "tests/support/tween_ids.h"

namespace {

using platform::Node;

// Both the scene to open and the name the kid's saved record must carry to appear in it.
constexpr const char* kLocation = "ferla_kingdom_playground1";

// Opens the real playground for each test and plays it by dragging and tapping. Revisit and
// BringKid load the location again, so nodes and components fetched earlier must be fetched anew
// after them.
class PlaygroundTest : public rides_testing::RidesLocationTest {
protected:
    void SetUp() override { Open(kLocation); }
    // Every static collider of the object takes things.
    bool Open_(const std::string& prop) {
        // A missing object counts as closed. Colliders of another type are passed over, so an
        // object with none of this type counts as open.
        ZovObject* o = Get<ZovObject>(prop);
        if (!o) return false;
        for (const auto& u : o->ComponentSystem().UnmoveCollider)
            if (auto* c = dynamic_cast<ZovUnmoveCollider*>(u.Get()); c && !c->IsAccessible()) return false;
        return true;
    }
    // Riders change parent as they are dropped and carried, so animals are looked up by name and
    // not by path.
    Node* Animal(const std::string& name) { return Anywhere(name); }
    // The kid brought here from the side panel, standing on the ground.
    ZovCharacter* BringKid() {
        // Rewrites the kid's saved record and opens the location again, so that loading itself
        // puts the kid on the ground. Gives null if the record is missing or the location does not
        // open.
        auto* persisters = RuvoEngine::Instance()->GetSystem<GamePersisters>();
        auto* characters = persisters ? persisters->GetPersister<ZovCharacterPersister>() : nullptr;
        if (!characters || !characters->GetSavedData().ContainsKey(kKid)) return nullptr;
        // A reference, so the lines below change the saved record itself and not a copy.
        CharacterSceneData& where = characters->GetSavedData()[kKid].m_sceneData;
        where.m_currentScene = kLocation;
        where.m_parent.clear();
        where.m_characterTrans.m_position = {-1.0f, -2.41f};
        if (!testing_support::OpenLocation(app, kLocation)) return nullptr;
        // The frames let the scene settle. Opening also makes the play controller out of date, so
        // game is fetched again before it is used.
        Run(30);
        game = testing_support::PlayController(app);
        Node* kid = Anywhere(kKid);
        ZovObject* o = ObjectOf(kid);
        return o ? o->ComponentSystem().GetComponent<ZovCharacter>() : nullptr;
    }
    // Drags the character so that its foot area comes to the point.
    void StandAt(ZovCharacter* kid, platform::Vector3 p) {
        // DragTo moves the root, so the distance from foot to root is added to the target. With
        // the foot 1 below the root, the root is dragged to 1 above the point. Without a foot area
        // the root itself goes there.
        Node* root = kid->Owner()->node();
        Node* foot = root->FindDeep("FootColArea");
        const platform::Vector3 off = foot ? root->position() - foot->position() : platform::Vector3{0, 0, 0};
        DragTo(root, p.x + off.x, p.y + off.y);
    }
    // Every static collider of the object has that disabler.
    static bool Blocked(ZovObject* o, const IUnmoveColliderDisabler* by) {
        // Stays false if no such collider is found, so an object with nothing to block does not
        // pass as blocked.
        bool any = false;
        for (const auto& u : o->ComponentSystem().UnmoveCollider)
            if (auto* c = dynamic_cast<ZovUnmoveCollider*>(u.Get())) {
                // One collider without the disabler is enough to answer false.
                bool has = false;
                for (const auto& d : c->Disablers()) has = has || d.m_disabler.Get() == by;
                if (!has) return false;
                any = true;
            }
        return any;
    }
    // Used both as the key of the saved record and as the name of the node.
    static constexpr const char* kKid = "kid2";
    // Passes null through, so a failed lookup shows up as a failed comparison in the test and not
    // as a crash.
    ZovObject* ObjectOf(Node* n) { return n ? n->GetComponent<ZovObject>() : nullptr; }
    std::string ParentName(Node* n) { return n && n->parent() ? n->parent()->name() : ""; }
    platform::Vector3 At(const std::string& path) { return Prop(path)->position(); }
    // The target's place is read once, before the drag starts; dy sets the drop point above it, so
    // that the animal lands from over the surface.
    void DropOn(const std::string& animal, const std::string& path, float dy = 0) {
        const platform::Vector3 p = At(path);
        DragTo(Animal(animal), p.x, p.y + dy);
    }
};

TEST_F(PlaygroundTest, ThePlaygroundOpensCleanWithItsTweensAuthored) {
    // Both slides are driven by the same three ids, so renaming one in either prop would break its
    // ride.
    for (const char* slide : {"BallPitSlide", "WaterSlide"})
        EXPECT_TRUE(testing_support::HasTweenIds(Prop(slide), {"tw_slide", "tw_after_slide", "tw_reset"})) << slide;
    EXPECT_TRUE(testing_support::HasTweenIds(Prop("Seesaw"), {"tw_leftWeight", "tw_rightWeight"}));
    EXPECT_TRUE(testing_support::HasTweenIds(Prop("Treadmill"), {"tw_on0", "tw_on1", "tw_on2", "tw_off"}));
    EXPECT_TRUE(Get<ZovWaterpoolSlide>("WaterSlide"));
    for (const auto& line : log.lines())
        if (line.level >= platform::LogLevel::Warning) ADD_FAILURE() << line.text;
}

TEST_F(PlaygroundTest, TheTrampolineBouncesTheLastJumperUntilThatOneIsPickedUp) {
    ZovTrampoline* trampoline = Get<ZovTrampoline>("Trampoline");
    ASSERT_TRUE(trampoline);
    Node* mat = Prop("Trampoline/Parts/TrampolineSurfaceCol");
    // The mat itself moves in a bounce, so its resting height has to be read before anyone lands.
    const float rest = mat->localPosition().y;
    EXPECT_FALSE(trampoline->IsBouncing());

    DropOn("fkpg1Bunny", "Trampoline/Parts/TrampolineSurfaceCol", 0.3f);
    ASSERT_EQ(trampoline->Jumper(), ObjectOf(Animal("fkpg1Bunny")));
    EXPECT_TRUE(trampoline->IsBouncing());
    // The height is sampled every frame, and the sound and the stomp are kept once seen, since
    // either may be over again by the end of the second.
    float top = rest;
    bool boing = false, stomped = false;
    for (int i = 0; i < 60; ++i) {
        Run(1);
        top = std::max(top, mat->localPosition().y);
        boing = boing || Sounding("boing") > 0;
        stomped = stomped || trampoline->IsStomped();
    }
    // The top is read once a frame and may fall between two frames, hence the tolerance of 0.1.
    EXPECT_NEAR(top - rest, ZovTrampoline::kJumpHeight, 0.1f);
    EXPECT_TRUE(boing && stomped) << "each landing of the mat stomps and boings";
    EXPECT_EQ(ParentName(Animal("fkpg1Bunny")), "TrampolineSurfaceCol") << "the jumper rides the mat";

    // The mat is in motion by now, with the first animal on it, so the second is let go from much
    // higher up.
    DropOn("fkpg1Puppy", "Trampoline/Parts/TrampolineSurfaceCol", 2.6f);
    ASSERT_EQ(trampoline->Jumper(), ObjectOf(Animal("fkpg1Puppy"))) << ParentName(Animal("fkpg1Puppy")) << " " << Animal("fkpg1Puppy")->position().y << " mat " << mat->position().y;
    DragTo(Animal("fkpg1Bunny"), -2.0f, -3.0f);
    EXPECT_TRUE(trampoline->IsBouncing()) << "the first jumper leaving does not stop the second";
    DragTo(Animal("fkpg1Puppy"), 2.5f, 2.0f);
    EXPECT_FALSE(trampoline->IsBouncing());
    EXPECT_EQ(trampoline->Jumper(), nullptr);
    // Stopping must also bring the mat back to rest, not leave it at the height where the jumper
    // was taken off.
    EXPECT_NEAR(mat->localPosition().y, rest, 1e-4);
}

TEST_F(PlaygroundTest, WhatBouncesCannotBeUsedAsAPlaceUntilPickedUp) {
    // The kid is brought first because that opens the location again; a trampoline fetched earlier
    // would belong to the old scene.
    ZovCharacter* kid = BringKid();
    ASSERT_TRUE(kid);
    ZovTrampoline* trampoline = Get<ZovTrampoline>("Trampoline");
    // It is the feet that are brought to half a unit above the mat, not the character's root.
    StandAt(kid, At("Trampoline/Parts/TrampolineSurfaceCol") + platform::Vector3{0, 0.5f, 0});
    ZovObject* rider = kid->Owner();
    ASSERT_EQ(trampoline->Jumper(), rider) << ParentName(rider->node());
    // While bouncing, the trampoline itself is listed as a disabler on the rider's colliders, so
    // nothing can be placed on a moving character.
    EXPECT_TRUE(Blocked(rider, trampoline));

    DragTo(rider->node(), -1.0f, -2.0f);
    EXPECT_FALSE(trampoline->IsBouncing());
    EXPECT_FALSE(Blocked(rider, trampoline));
}

TEST_F(PlaygroundTest, ACharacterSitsOnTheSlideAndIsStoodUpWhenPickedUp) {
    ZovCharacter* kid = BringKid();
    ASSERT_TRUE(kid);
    ZovSlide* slide = Get<ZovSlide>("Slide");
    StandAt(kid, At("Slide/Parts/ChairPlaceColliderPart_Slide"));
    ASSERT_EQ(slide->Rider(), kid->Owner()) << ParentName(kid->Owner()->node());
    EXPECT_EQ(kid->CharacterController()->Activity, CharacterActivity::Sit);
    // By 70 frames the glide is over, so the kid is picked up from a seat at rest and still has to
    // stand up.
    Run(70);
    EXPECT_FALSE(slide->IsGliding());
    DragTo(kid->Owner()->node(), -1.0f, -2.0f);
    EXPECT_EQ(slide->Rider(), nullptr);
    EXPECT_NE(kid->CharacterController()->Activity, CharacterActivity::Sit);
}

TEST_F(PlaygroundTest, AJumperLeftOnTheMatBouncesAgainNextVisitFromTheMatsRestingPlace) {
    Node* mat = Prop("Trampoline/Parts/TrampolineSurfaceCol");
    const float rest = mat->localPosition().y;
    DropOn("fkpg1Bunny", "Trampoline/Parts/TrampolineSurfaceCol", 0.3f);
    ASSERT_TRUE(Get<ZovTrampoline>("Trampoline")->IsBouncing());
    // Leaving with the mat more than 1 above rest is what makes the visit below a real check.
    ASSERT_TRUE(RunUntil([&] { return mat->localPosition().y > rest + 1; }, 60)) << "left mid-bounce";
    Revisit(kLocation);
    ZovTrampoline* trampoline = Get<ZovTrampoline>("Trampoline");
    EXPECT_EQ(trampoline->Jumper(), ObjectOf(Animal("fkpg1Bunny")));
    EXPECT_TRUE(trampoline->IsBouncing());
    // The old node went with the old scene, so the mat is looked up again.
    mat = Prop("Trampoline/Parts/TrampolineSurfaceCol");
    // If the height at leaving had been taken for the resting place, the lowest point here would
    // be over rest + 1 and not within 0.05 of rest.
    float low = mat->localPosition().y;
    for (int i = 0; i < 60; ++i, Run(1)) low = std::min(low, mat->localPosition().y);
    EXPECT_NEAR(low, rest, 0.05f);
}

// Through the real slides: the rider is levelled, carried down and delivered; taken off halfway
// the slide resets and takes the next rider.
struct SlideCase {
    // Names the prop and also ends the test's name, so it must keep to letters and digits.
    const char* slide;
    const char* delivered;  // the surface the rider ends on
};
// Runs the same ride for both slides on the opened playground.
class SlidesTest : public PlaygroundTest, public testing::WithParamInterface<SlideCase> {};

TEST_P(SlidesTest, ARiderIsDeliveredAndOneTakenOffHalfwayFreesTheSlide) {
    const SlideCase c = GetParam();
    // The water slide is also reached through ZovBallPit, although its component is a
    // ZovWaterpoolSlide, so one test body serves both.
    ZovBallPit* slide = Get<ZovBallPit>(c.slide);
    ASSERT_TRUE(slide);
    const std::string seat = std::string(c.slide) + "/Parts/Slider/SlidePlaceColliderPart";
    // The slider carries the seat down, so its place is kept to check the reset.
    const platform::Vector3 top = At(std::string(c.slide) + "/Parts/Slider");
    // The tweener is looked up through a function and not held as a pointer. Its tweens are logged
    // as the slide's name, a plus sign and the tween id.
    Trace(c.slide, [this, c] { return &Get<ZovObject>(c.slide)->Tweener(); });

    DropOn("fkpg1Puppy", seat);
    Node* puppy = Animal("fkpg1Puppy");
    ASSERT_EQ(slide->Rider(), ObjectOf(puppy)) << "DragTo runs 40 frames after the drop";
    EXPECT_FALSE(Open_(c.slide)) << "the slide takes nothing else meanwhile";
    EXPECT_NEAR(puppy->eulerAngles().z, 0, 0.5f) << "levelled";
    ASSERT_TRUE(RunUntil([&] { return slide->Rider() == nullptr; }, 240));
    // The rider is let go before the slide is ready again; these frames leave time for the reset.
    Run(60);
    EXPECT_EQ(ParentName(puppy), c.delivered);
    EXPECT_TRUE(Open_(c.slide));
    EXPECT_NEAR(At(std::string(c.slide) + "/Parts/Slider").y, top.y, 1e-3) << "reset for the next rider";

    // Taken off halfway: reset, never delivered, and the next rider is taken.
    DropOn("fkpg1Bunny", seat);
    Node* bunny = Animal("fkpg1Bunny");
    ASSERT_EQ(slide->Rider(), ObjectOf(bunny));
    // Clears the tweens of the bunny's ride so far, so that what follows holds just those started
    // by taking it off.
    trace.clear();
    DragTo(bunny, 5.0f, 1.0f);
    EXPECT_EQ(slide->Rider(), nullptr);
    // The whole list is compared: a tw_after_slide before or after the reset would fail here.
    EXPECT_EQ(trace, std::vector<std::string>{std::string(c.slide) + "+tw_reset"});
    EXPECT_TRUE(Open_(c.slide)) << "the slide is not left shut";
    EXPECT_NE(ParentName(bunny), c.delivered);
    DropOn("fkpg1Bunny", seat);
    EXPECT_EQ(slide->Rider(), ObjectOf(bunny));
}

// Uses the prop's name in place of an index, so a failure reads WaterSlide and not 1.
INSTANTIATE_TEST_SUITE_P(Playground, SlidesTest,
                         testing::Values(SlideCase{"BallPitSlide", "BallPitSurfaceCol"}, SlideCase{"WaterSlide", "PoolSurfaceCol"}),
                         [](const auto& info) { return std::string(info.param.slide); });

TEST_F(PlaygroundTest, ARiderSavedMidSlideIsDeliveredIntoThePitAtTheNextVisit) {
    DropOn("fkpg1Puppy", "BallPitSlide/Parts/Slider/SlidePlaceColliderPart");
    ASSERT_TRUE(Get<ZovBallPit>("BallPitSlide")->Rider());
    Revisit(kLocation);
    // Fetched again after the visit. The ride is not resumed from halfway: the rider is already in
    // the pit and the slide is open.
    ZovBallPit* slide = Get<ZovBallPit>("BallPitSlide");
    EXPECT_EQ(slide->Rider(), nullptr);
    EXPECT_EQ(ParentName(Animal("fkpg1Puppy")), "BallPitSurfaceCol");
    EXPECT_TRUE(Open_("BallPitSlide"));
}

TEST_F(PlaygroundTest, TheSeesawTakesAnimalsTiltsToARiderAndRocksWithTwo) {
    ZovSeesaw* seesaw = Get<ZovSeesaw>("Seesaw");
    ASSERT_TRUE(seesaw);
    Trace("seesaw", [this] { return &Get<ZovObject>("Seesaw")->Tweener(); });

    // A ball is no animal: it does not land on a seat.
    DropOn("fkpg1Ball", "Seesaw/Parts/Beam/Right/RightSeat/SeesawRightSurfaceCol", 0.4f);
    // The ball is dropped from the same height as the animals below, so what turns it away is its
    // kind and not the aim.
    EXPECT_NE(ParentName(Animal("fkpg1Ball")), "SeesawRightSurfaceCol");
    EXPECT_EQ(seesaw->RightRider(), nullptr);

    DropOn("fkpg1Bunny", "Seesaw/Parts/Beam/Left/LeftSeat/SeesawLeftSurfaceCol", 0.4f);
    ASSERT_EQ(seesaw->LeftRider(), ObjectOf(Animal("fkpg1Bunny"))) << ParentName(Animal("fkpg1Bunny")) << " " << Animal("fkpg1Bunny")->position().x << "," << Animal("fkpg1Bunny")->position().y;
    EXPECT_EQ(trace, std::vector<std::string>{"seesaw+tw_leftWeight"});
    EXPECT_FALSE(Get<ZovObject>("Seesaw")->ComponentSystem().UnmoveCollider.empty());
    EXPECT_FALSE(Prop("Seesaw/Parts/Beam/Left/LeftPlace")->GetComponent<ZovUnmoveCollider>()->IsAccessible())
        << "a taken side offers no other seat";
    // With one rider the seesaw must not start to rock, so a second's wait may add no tween to the
    // trace.
    Run(60);
    EXPECT_EQ(trace.size(), 1u) << "one rider: one tilt, then rest";
    EXPECT_NEAR(Prop("Seesaw/Parts/Beam/Left/LeftSeat")->eulerAngles().z, 0, 0.5f) << "seats stay upright";

    // With two riders chance decides the tilt, so the seed is set before the second one lands. The
    // trace is cleared so that it holds the rocking alone.
    platform::Random::InitState(3);
    trace.clear();
    DropOn("fkpg1Puppy", "Seesaw/Parts/Beam/Right/RightSeat/SeesawRightSurfaceCol", 0.4f);
    ASSERT_EQ(seesaw->RightRider(), ObjectOf(Animal("fkpg1Puppy")));
    Run(240);
    // Four tilts are enough to show a rhythm, and comparing neighbours catches a side that is
    // played twice running.
    ASSERT_GE(trace.size(), 4u);
    for (size_t i = 1; i < trace.size(); ++i) EXPECT_NE(trace[i], trace[i - 1]) << "sides alternate";
    EXPECT_GE(Sounding("seesaw"), 1);

    DragTo(Animal("fkpg1Bunny"), -2.0f, -3.0f);
    EXPECT_EQ(seesaw->LeftRider(), nullptr);
    // Leaving has to open the side again, or no one could sit there afterwards.
    EXPECT_TRUE(Prop("Seesaw/Parts/Beam/Left/LeftPlace")->GetComponent<ZovUnmoveCollider>()->IsAccessible());
    Run(120);
    // The left rider has gone, so the beam ends on the right weight whichever side was down at
    // that moment.
    EXPECT_EQ(seesaw->CurrentTween(), ZovSeesaw::kRightWeight) << "it settles toward the one left";
    EXPECT_FALSE(seesaw->IsMoving());
}

TEST_F(PlaygroundTest, TheSeesawsFirstTiltWithTwoRidersIsRandomAndSeeded) {
    // A fresh, level seesaw per seed, both riders joining in one frame.
    auto firstTilt = [this](uint32_t seed) {
        // A new visit gives a level seesaw without riders, so one seed's result does not lean on
        // the last.
        Revisit(kLocation);
        ZovSeesaw* seesaw = Get<ZovSeesaw>("Seesaw");
        auto part = [this](const std::string& path) { return Prop(path)->GetComponent<ZovUnmoveColliderPart>(); };
        // Seeded after the visit, so that numbers drawn while loading do not shift the sequence.
        platform::Random::InitState(seed);
        // The riders are handed to the seesaw directly because DropOn runs frames, in which it
        // would already tilt to the first one. Here both are seated before a frame passes.
        seesaw->CollidebleAddCheck(ObjectOf(Animal("fkpg1Bunny")), part("Seesaw/Parts/Beam/Left/LeftSeat/SeesawLeftSurfaceCol"));
        seesaw->CollidebleAddCheck(ObjectOf(Animal("fkpg1Puppy")), part("Seesaw/Parts/Beam/Right/RightSeat/SeesawRightSurfaceCol"));
        Run(1);
        return seesaw->CurrentTween();
    };
    std::vector<std::string> firsts;
    // Seed n is stored at index n - 1, so seeds 1 and 5 are compared below with entries 0 and 4.
    for (uint32_t seed = 1; seed <= 8; ++seed) firsts.push_back(firstTilt(seed));
    // Both sides must turn up among the eight seeds, otherwise the first tilt would not be random.
    EXPECT_NE(std::count(firsts.begin(), firsts.end(), std::string(ZovSeesaw::kLeftWeight)), 0);
    EXPECT_NE(std::count(firsts.begin(), firsts.end(), std::string(ZovSeesaw::kRightWeight)), 0);
    EXPECT_EQ(firstTilt(1), firsts[0]) << "the same seed tilts the same way";
    EXPECT_EQ(firstTilt(5), firsts[4]);
}

TEST_F(PlaygroundTest, TheSlideGlidesItsSeatDownStaysThereAndResetsWhenTheRiderIsPickedUp) {
    ZovSlide* slide = Get<ZovSlide>("Slide");
    ASSERT_TRUE(slide);
    Node* seat = Prop("Slide/Parts/ChairPlaceColliderPart_Slide");
    // Local coordinates, as the glide's target is compared in them too.
    const platform::Vector3 start = seat->localPosition();
    DropOn("fkpg1Bunny", "Slide/Parts/ChairPlaceColliderPart_Slide");
    ASSERT_EQ(slide->Rider(), ObjectOf(Animal("fkpg1Bunny")));
    Run(60);
    EXPECT_FALSE(slide->IsGliding());
    EXPECT_NEAR(seat->localPosition().x, slide->m_moverTarget.x, 1e-3);
    EXPECT_NEAR(seat->localPosition().y, slide->m_moverTarget.y, 1e-3);
    Run(60);
    EXPECT_NEAR(seat->localPosition().y, slide->m_moverTarget.y, 1e-3) << "stays at the bottom";
    EXPECT_EQ(ParentName(Animal("fkpg1Bunny")), "ChairPlaceColliderPart_Slide");

    // Left at the bottom, the seat starts at the top next visit, its rider in it.
    game->Save();
    Run(1);
    EXPECT_NEAR(seat->localPosition().y, slide->m_moverTarget.y, 1e-3) << "saving does not move it";
    Revisit(kLocation);
    // Slide and seat belong to the scene that was just left, so both are fetched again.
    slide = Get<ZovSlide>("Slide");
    seat = Prop("Slide/Parts/ChairPlaceColliderPart_Slide");
    EXPECT_NEAR(seat->localPosition().y, start.y, 1e-4);
    EXPECT_EQ(ParentName(Animal("fkpg1Bunny")), "ChairPlaceColliderPart_Slide");
    // The animal is taken off and put back to start a fresh glide, which shows that the reloaded
    // slide still works.
    DragTo(Animal("fkpg1Bunny"), 5.0f, 1.0f);
    DropOn("fkpg1Bunny", "Slide/Parts/ChairPlaceColliderPart_Slide");
    ASSERT_EQ(slide->Rider(), ObjectOf(Animal("fkpg1Bunny")));
    Run(70);
    EXPECT_NEAR(seat->localPosition().y, slide->m_moverTarget.y, 1e-3);

    // An animal has no pose to stand up from: picking it up only resets the seat.
    DragTo(Animal("fkpg1Bunny"), -2.0f, -3.0f);
    EXPECT_EQ(slide->Rider(), nullptr);
    // The seat must be back where it was authored, the same place as before the save and the
    // visit.
    EXPECT_NEAR(seat->localPosition().x, start.x, 1e-4);
    EXPECT_NEAR(seat->localPosition().y, start.y, 1e-4);
}

TEST_F(PlaygroundTest, TheTreadmillRunsAtTheChosenLevelWhileSomethingIsOnIt) {
    ZovTreadmill* mill = Get<ZovTreadmill>("Treadmill");
    ASSERT_TRUE(mill);
    // Turns the lamps into a row of 1 and 0, lit meaning an alpha above one half, so that a single
    // comparison also shows that no other lamp is on.
    auto shown = [&] {
        std::vector<int> out;
        for (const auto& c : mill->m_cals) out.push_back(c.Get()->color().a > 0.5f ? 1 : 0);
        return out;
    };
    Node* up = Prop("Treadmill/Parts/Console/UpButton");
    Node* down = Prop("Treadmill/Parts/Console/DownButton");
    TapAt(up);
    EXPECT_EQ(Sounding("button"), 0) << "nothing on it: the buttons do nothing";
    EXPECT_EQ(mill->Level(), 0);

    DropOn("fkpg1Puppy", "Treadmill/Parts/TreadmillColliderPart");
    ASSERT_TRUE(mill->CanTapSpeed());
    // Getting on starts level 0 at once, without a button being pressed.
    EXPECT_TRUE(mill->Belt()->IsTweenPlaying("tw_on0"));
    EXPECT_EQ(shown(), (std::vector<int>{1, 0, 0}));
    // One press of a button, with the level and the lamps expected after it.
    struct Step {
        Node* button;
        int level;
        std::vector<int> cals;
    };
    // Goes one press past either end: a third up stays at 2 and a third down stays at 0, so the
    // level stops there and does not wrap round.
    for (const Step& s : {Step{up, 1, {0, 1, 0}}, Step{up, 2, {0, 0, 1}}, Step{up, 2, {0, 0, 1}}, Step{down, 1, {0, 1, 0}},
                          Step{down, 0, {1, 0, 0}}, Step{down, 0, {1, 0, 0}}}) {
        TapAt(s.button);
        // The button sounds even at the end of the range, where the level does not change.
        EXPECT_EQ(Sounding("button"), 1);
        EXPECT_EQ(mill->Level(), s.level);
        EXPECT_EQ(shown(), s.cals);
        EXPECT_TRUE(mill->Belt()->IsTweenPlaying("tw_on" + std::to_string(s.level)));
        // Lets the click die away, so that the next press again counts exactly one sound.
        Run(30);
    }
    // With the belt empty no lamp may stay lit, not even the one for level 0.
    DragTo(Animal("fkpg1Puppy"), 5.0f, 1.0f);
    EXPECT_FALSE(mill->CanTapSpeed());
    EXPECT_EQ(shown(), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(mill->Belt()->IsTweenPlaying("tw_on0"));
}

}  // namespace
