// The playground's party corner as a child plays it: the gas tank fills the flat balloon on its
// nozzle, the frog blows bubbles in its bottle's picture, and the bubble toys blow while open.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/character_pool.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/particles/particle_system.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/engine/objects/zov_object.h"
#include "props/rides/zov_ballon_gas_tank.h"
#include "props/rides/zov_bubble_frog.h"
#include "props/rides/zov_bubble_frog_bottle.h"
#include "props/rides/zov_bubble_toys.h"
#include "props/rides/zov_inflatable_ballon.h"
#include "tests/props/rides/rides_location.h"
#include "tests/support/tween_ids.h"

namespace {

using platform::Node;

// Plays the party corner by taps and drags and checks what the tank, the frog and the bubble toys
// do to their balloons, bottles, caps and particle systems. The fixture opens the location and
// binds the tank and the frog, while other props are looked up by name when a test needs them.
// Attaching or removing a part is what changes a toy's state: a balloon on the nozzle, a bottle in
// the frog, a cap on an opening. Tests that revisit the location must call Bind again before they
// use the tank or the frog, so that the pointers come from the reopened scene.
constexpr const char* kLocation = "ferla_kingdom_playground2";

class BubblesBalloonsTest : public rides_testing::RidesLocationTest {
protected:
    void SetUp() override { Find(); }
    void Find() {
        Open(kLocation);
        Bind();
    }
    // Split from Find so that it can run alone after Revisit. A failed ASSERT here returns from
    // Bind only, so a test body that called it directly carries on.
    void Bind() {
        tank = Get<ZovBallonGasTank>("GasTank");
        frog = Get<ZovBubbleFrog>("BubbleFrog");
        ASSERT_TRUE(tank && frog);
    }
    // Anywhere in the location, by name.
    Node* Named(const std::string& name) {
        // Searches the whole of PlayContent, so an object that has left the gameplay group can
        // still be found; use InWorld to prove that something is gone from the location.
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (n->name() == "PlayContent")
                if (Node* found = FindDeep(n, name)) return found;
        return nullptr;
    }
    // In the location itself, not in the trash pool.
    Node* InWorld(const std::string& name) {
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (n->name() == "PlayContent")
                if (Node* world = n->Find("GameplayGroup")) return FindDeep(world, name);
        return nullptr;
    }
    // Depth-first search that returns the first match, the starting node included. An inactive
    // node hides its whole branch, so a null result means absent or switched off.
    static Node* FindDeep(Node* n, const std::string& name) {
        if (!n->activeInHierarchy()) return nullptr;
        if (n->name() == name) return n;
        for (const auto& c : n->children())
            if (Node* found = c ? FindDeep(c.Get(), name) : nullptr) return found;
        return nullptr;
    }
    template <class T>
    T* On(const std::string& name) {
        // Null both when no active node has the name and when the node lacks the component, so
        // callers assert the result before using it.
        Node* n = Named(name);
        return n ? n->GetComponent<T>() : nullptr;
    }
    // Counts busy sources of the clip that belong to exactly this node; sounds on its children are
    // not included. With no sound manager the count is 0.
    int SoundingAt(const std::string& clip, Node* at) const {
        SfxManager* sfx = Sfx();
        int n = 0;
        if (sfx)
            for (const auto& g : sfx->soundTransforms())
                if (g.m_transform.Get() == at)
                    for (const auto& s : g.m_transformSources)
                        if (CSound* c = s.Get(); c && c->IsBusy() && c->GetAudioName() == clip) ++n;
        return n;
    }
    ZovDraggable* DragOf(const std::string& name) { return On<ZovDraggable>(name); }
    // The 90 frames, a second and a half, let the filling run to its end, so the nozzle is free
    // afterwards if the balloon had a full one to turn into.
    void Fill() {
        TapAt(Prop("GasTank/Parts/TapArea"));
        Run(90);
    }

    ZovBallonGasTank* tank = nullptr;
    ZovBubbleFrog* frog = nullptr;
};

TEST_F(BubblesBalloonsTest, ThePlaygroundOpensCleanWithItsTweensAuthored) {
    EXPECT_TRUE(testing_support::HasTweenIds(Prop("GasTank"), {"tw_inflate", "tw_reset"}));
    for (const auto& line : log.lines())
        if (line.level >= platform::LogLevel::Warning) ADD_FAILURE() << line.text;
}

TEST_F(BubblesBalloonsTest, ATapFillsTheBalloonOnTheNozzleWhichFloatsOffAndStaysGoneNextVisit) {
    ZovInflatableBallon* red = On<ZovInflatableBallon>("fkpg2BalloonRed");
    ASSERT_TRUE(red);
    ASSERT_EQ(tank->Ballon(), red);
    EXPECT_FALSE(tank->IsValidStickingObj(On<ZovObject>("fkpg2BottleFish"))) << "the nozzle takes balloons only";
    ZovDraggable* drag = DragOf("fkpg2BalloonRed");
    // The drag must be active before the tap, or finding it inactive during the filling would
    // prove nothing.
    ASSERT_TRUE(drag && drag->IsActive());
    Node* full = Named("fkpg2BalloonRedFull");
    ASSERT_TRUE(full);

    TapAt(Prop("GasTank/Parts/TapArea"));
    EXPECT_EQ(Sounding("button_switch"), 1);
    EXPECT_EQ(Sounding("spray"), 1);
    EXPECT_FALSE(drag->IsActive()) << "held on the nozzle while it fills";
    Run(90);
    EXPECT_EQ(tank->Ballon(), nullptr);
    EXPECT_TRUE(red->Owner()->Trashed) << "the flat balloon is used up";
    EXPECT_EQ(red->Owner()->PuffInto, std::vector<std::string>{"fkpg2BalloonRedFull"});
    // The flat balloon is trashed, not merely hidden, so the search is limited to the location
    // itself.
    EXPECT_EQ(InWorld("fkpg2BalloonRed"), nullptr);
    full = Named("fkpg2BalloonRedFull");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->GetComponentInParent<ZovBallonGasTank>(), nullptr);

    // The empty tank only clicks.
    Run(60);
    TapAt(Prop("GasTank/Parts/TapArea"));
    EXPECT_EQ(Sounding("button_switch"), 1);
    EXPECT_EQ(Sounding("spray"), 0);

    // The reopened location must keep both halves of the change: the flat balloon stays away and
    // the full one remains, with nothing put back on the nozzle.
    Revisit(kLocation);
    Bind();
    EXPECT_EQ(InWorld("fkpg2BalloonRed"), nullptr);
    EXPECT_TRUE(InWorld("fkpg2BalloonRedFull"));
    EXPECT_EQ(tank->Ballon(), nullptr);
}

TEST_F(BubblesBalloonsTest, AFlatBalloonWithoutAFullOneStaysOnTheNozzleAndCanBeDraggedAgain) {
    // Uses up the red balloon that starts on the nozzle, which makes room for the yellow one.
    Fill();
    ZovInflatableBallon* yellow = On<ZovInflatableBallon>("fkpg2BalloonYellow");
    ASSERT_TRUE(yellow);
    // Its full balloon taken out beforehand.
    Node* full = Named("fkpg2BalloonYellowFull");
    ASSERT_TRUE(full);
    full->SetParent(Prop("FrontGroup"), true);
    full->SetPosition({6.5f, -3.0f, 0});
    // Runs the balloon's start step again now that its full balloon hangs elsewhere; the assert
    // below confirms that it no longer has one.
    yellow->OnStartGame();
    ASSERT_EQ(yellow->FullBallon(), nullptr);

    Node* nozzle = Prop("GasTank/Parts/Nozzle");
    DragTo(yellow->Owner()->node(), nozzle->position().x, nozzle->position().y);
    ASSERT_EQ(tank->Ballon(), yellow);
    Run(20);
    EXPECT_NEAR(yellow->Owner()->node()->localScale().x, 1, 1e-4);

    TapAt(Prop("GasTank/Parts/TapArea"));
    EXPECT_FALSE(DragOf("fkpg2BalloonYellow")->IsActive());
    Run(90);
    // With nothing to turn into, the balloon must come through the same 90 frames still attached,
    // and its drag, switched off by the tap, must be back on, or the child could never take it
    // off.
    EXPECT_EQ(tank->Ballon(), yellow);
    EXPECT_TRUE(DragOf("fkpg2BalloonYellow")->IsActive());
    EXPECT_TRUE(Named("fkpg2BalloonYellow"));
}

TEST_F(BubblesBalloonsTest, TheFrogsSwitchTogglesItsBubblesAndOnlyTheSwitchCounts) {
    platform::ParticleSystem* bubbles = frog->m_particleToEmit.Get();
    ASSERT_TRUE(bubbles);
    EXPECT_FALSE(frog->IsPlaying());
    // The body is tapped first as a counter-check: neither the bubbles nor the button sound may
    // react.
    TapAt(Prop("BubbleFrog/Parts/Body"));
    EXPECT_FALSE(frog->IsPlaying());
    EXPECT_EQ(Sounding("button"), 0);

    TapAt(Prop("BubbleFrog/Switch/SwitchTap"));
    EXPECT_TRUE(frog->IsPlaying());
    EXPECT_TRUE(bubbles->isPlaying());
    EXPECT_EQ(Sounding("button"), 1);
    // The bubble toys in this location play the same clip, so the count is limited to the frog's
    // own node.
    EXPECT_EQ(SoundingAt("sponge_bubble", frog->Owner()->node()), 1);
    Run(30);
    TapAt(Prop("BubbleFrog/Switch/SwitchTap"));
    EXPECT_FALSE(frog->IsPlaying());
    EXPECT_FALSE(bubbles->isEmitting());
}

TEST_F(BubblesBalloonsTest, TheBottleInTheFrogGivesItsBubblesTheirPictureAndTakingItOutStopsThem) {
    platform::ParticleSystem* bubbles = frog->m_particleToEmit.Get();
    ZovBubbleFrogBottle* star = On<ZovBubbleFrogBottle>("fkpg2BottleStar");
    ZovBubbleFrogBottle* fish = On<ZovBubbleFrogBottle>("fkpg2BottleFish");
    ASSERT_TRUE(bubbles && star && fish);
    ASSERT_EQ(frog->Bottle(), star);
    // The bubbles' picture is a list with a single sprite, taken from the bottle in place.
    // Checking the size again after the exchange shows that the new picture replaces the old one
    // instead of joining it.
    ASSERT_EQ(bubbles->textureSheetAnimation().sprites.size(), 1u);
    EXPECT_EQ(bubbles->textureSheetAnimation().GetSprite(0), star->m_bubbleImage);
    // The place holds one bottle: the fish is refused while the star is in, and accepted once the
    // star is out.
    EXPECT_FALSE(frog->IsValidStickingObj(fish->Owner()));

    TapAt(Prop("BubbleFrog/Switch/SwitchTap"));
    ASSERT_TRUE(frog->IsPlaying());
    DragTo(star->Owner()->node(), -3.0f, -3.2f);
    EXPECT_EQ(frog->Bottle(), nullptr);
    EXPECT_FALSE(frog->IsPlaying());
    EXPECT_TRUE(frog->IsValidStickingObj(fish->Owner()));

    Node* place = Prop("BubbleFrog/Parts/BubbleBottlePlace");
    DragTo(fish->Owner()->node(), place->position().x, place->position().y);
    EXPECT_EQ(frog->Bottle(), fish);
    ASSERT_EQ(bubbles->textureSheetAnimation().sprites.size(), 1u);
    EXPECT_EQ(bubbles->textureSheetAnimation().GetSprite(0), fish->m_bubbleImage);
}

TEST_F(BubblesBalloonsTest, ASwitchedOnFrogBlowsAgainNextVisitButStaysSilentInThePanel) {
    TapAt(Prop("BubbleFrog/Switch/SwitchTap"));
    EXPECT_EQ(frog->ComponentSave(nullptr, nullptr, false), R"({"m_isPlaying":1})");
    Revisit(kLocation);
    Bind();
    EXPECT_TRUE(frog->IsPlaying());
    EXPECT_TRUE(frog->m_particleToEmit->isPlaying());

    // Entering the panel switches the frog off for good, not just its bubbles, which is why the
    // state saved next is 0.
    frog->OnEnterCharPanel();
    EXPECT_FALSE(frog->IsPlaying());
    EXPECT_EQ(frog->ComponentSave(nullptr, nullptr, true), R"({"m_isPlaying":0})");

    // Read back as playing while it waits in the panel: it stays silent.
    frog->ComponentJsonRead(R"({"m_isPlaying":1})", nullptr);
    Node* pool = nullptr;
    // Going through the roots without stopping is fine for finding the pool, but if several roots
    // held one, the last would win.
    for (Node* n : app.scenes().activeScene()->GetRootGameObjects())
        if (auto* p = n->GetComponentInChildren<CharacterPool>(true)) pool = p->node();
    ASSERT_TRUE(pool);
    // The move has to come before OnStartGame. In the location a stored playing state starts the
    // bubbles again, as the revisit above shows; under the pool the same state must not.
    frog->Owner()->node()->SetParent(pool, true);
    frog->OnStartGame();
    EXPECT_FALSE(frog->IsPlaying());
    EXPECT_FALSE(frog->m_particleToEmit->isEmitting());
}

TEST_F(BubblesBalloonsTest, ABubbleToyBlowsWhileUncappedAndACapStopsIt) {
    ZovBubbleToys* wand = On<ZovBubbleToys>("fkpg2BubbleWand");
    ZovBubbleToys* jar = On<ZovBubbleToys>("fkpg2BubbleBottle");
    ASSERT_TRUE(wand && jar);
    EXPECT_FALSE(wand->IsCovered());
    EXPECT_TRUE(wand->m_bubble->isPlaying());
    EXPECT_TRUE(jar->IsCovered()) << "loaded with its cap on";
    EXPECT_FALSE(jar->m_bubble->isEmitting());
    EXPECT_TRUE(RunUntil([&] { return Sounding("sponge_bubble") > 0; }, 120)) << "each new bubble is heard";

    DragTo(Named("fkpg2BottleCap"), -6.0f, -3.3f);
    EXPECT_FALSE(jar->IsCovered());
    EXPECT_TRUE(jar->m_bubble->isEmitting());
    EXPECT_EQ(jar->CoverCount(), 0u);

    Node* opening = Named("fkpg2BubbleWand")->Find("Parts/BubblePlace");
    ASSERT_TRUE(opening);
    // The cap is dropped on the world position of the wand's opening, so the test follows the prop
    // if it is moved.
    DragTo(Named("fkpg2WandCap"), opening->position().x, opening->position().y);
    EXPECT_TRUE(wand->IsCovered());
    EXPECT_FALSE(wand->m_bubble->isEmitting());

    // Both toys go through the panel, but only the open jar may blow again afterwards. Leaving the
    // panel must therefore look at the cap and not simply restart the bubbles.
    wand->OnEnterCharPanel();
    jar->OnEnterCharPanel();
    EXPECT_FALSE(jar->m_bubble->isEmitting());
    jar->OnExitCharPanel();
    wand->OnExitCharPanel();
    EXPECT_TRUE(jar->m_bubble->isEmitting());
    EXPECT_FALSE(wand->m_bubble->isEmitting()) << "still capped";
}

TEST_F(BubblesBalloonsTest, TheToysBubblesShrinkWithItAndTrailBehindASwingButNotAJump) {
    ZovBubbleToys* wand = On<ZovBubbleToys>("fkpg2BubbleWand");
    ASSERT_TRUE(wand);
    platform::ParticleSystem* bubbles = wand->m_bubble.Get();
    Node* n = wand->Owner()->node();
    // Read before any scaling, as the later sizes are all compared with this one and must not
    // build on each other.
    const float authored = bubbles->main().startSize.constantMax;

    struct Case {
        float scale, factor;
    } cases[] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {-0.5f, 0.5f}};
    for (const Case& c : cases) {
        n->SetLocalScale({c.scale, std::abs(c.scale), 1});
        Run(1);
        EXPECT_NEAR(bubbles->main().startSize.constantMax, authored * c.factor, 1e-4) << c.scale;
    }
    n->SetLocalScale({1, 1, 1});

    n->SetPosition(n->position() + platform::Vector3{0.1f, 0, 0});
    Run(1);
    // Velocity is the distance moved in one frame over the frame time: 0.1 units in a sixtieth of
    // a second is 6 units a second.
    EXPECT_NEAR(bubbles->emitterVelocity().x, 0.1f / rides_testing::kDt, 0.05f);
    // By the same sum 12 units in one frame would be 720 a second. Such a step counts as a jump
    // and must yield exactly 0, or the bubbles would be flung across the scene.
    n->SetPosition(n->position() + platform::Vector3{12.0f, 0, 0});
    Run(1);
    EXPECT_EQ(bubbles->emitterVelocity().x, 0);
}

}  // namespace
