// The shipped beach, played as a child would: sand into a bucket and a castle poured, the tent
// opened and folded, a kid put to sleep in the bag, a book in either hand, the boat at its
// mooring again; the pour rules, and the tweens the props play.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "characters/anim/character_animation_behaviour.h"
#include "characters/view/zov_character_view.h"
#include "characters/zov_character.h"
#include "platform/core/log_capture.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/persistence/template_path.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/gravity/zov_gravityable.h"
#include "props/home/zov_boat.h"
#include "props/home/zov_book.h"
#include "props/home/zov_foldable_tent.h"
#include "props/home/zov_sand_castle_bucket.h"
#include "props/home/zov_sand_castle_shovel.h"
#include "props/home/zov_scluptor.h"
#include "props/home/zov_sleeping_bag.h"
#include "props/home/zov_tap_play_tween.h"
#include "props/rides/zov_conveyer_belt.h"
#include "props/rides/zov_trampoline.h"
#include "tests/props/home/home_location.h"
#include "tests/support/tween_ids.h"

using platform::LogLevel;

namespace {

// Opens the beach with its props and one kid. A case that saves and calls Open again is making a
// second visit, and it looks its props up afresh afterwards instead of using the pointers from the
// first.
class BeachLocation : public home_testing::HomeLocation {
protected:
    BeachLocation() : HomeLocation("ferla_holiday_beach") {}
    // kid2 starts at the building site: brought here for every case.
    void Open() { OpenWith({"kid2"}); }
    // Searches the characters in the scene by id and gives null if kid2 is not there. Nothing is
    // cached, so the call stays valid after a second Open.
    ZovCharacter* Kid() {
        for (const auto& ref : Game()->AllCharactersInScene())
            if (auto* c = dynamic_cast<ZovCharacter*>(ref.Get()); c && c->m_charId == "kid2") return c;
        return nullptr;
    }
    bool Asleep(ZovCharacter* c) { return c->CharacterView()->AnimationBehaviour()->IsSleeping(); }
};

TEST_F(BeachLocation, SandFromThePilesFillsTheBucketAndAPourLeavesACastleAfterOneAndAHalfSeconds) {
    Open();
    auto* bucket = Comp<ZovSandCastleBucket>("fhbchBucket");
    auto* shovel = Comp<ZovSandCastleShovel>("fhbchShovel");
    ASSERT_TRUE(bucket && shovel);
    // Both piles are looked up before they are scooped, so that InTrash can be asked about the
    // same objects once they are used up.
    ZovObject* pile1 = Obj("fhbchSandPile1");
    ZovObject* pile2 = Obj("fhbchSandPile2");

    // The shovel scoops one pile and tips it into the empty bucket in the same carry.
    shovel->OnDragged(nullptr, Touch("fhbchShovel", "fhbchSandPile1", "SandPlace"));
    EXPECT_TRUE(shovel->FillWithSand());
    // The sand changes hands in one call: the shovel must be empty and the bucket full straight
    // after it, with no step in between.
    shovel->OnDragged(nullptr, Touch("fhbchShovel", "fhbchBucket", "sandbucketcollider"));
    EXPECT_FALSE(shovel->FillWithSand());
    EXPECT_TRUE(bucket->FillWithSand());
    Step(5);
    EXPECT_TRUE(InTrash(pile1)) << "a pile is used up";

    // A full bucket takes nothing from another pile; a shovel keeps its sand over a full bucket.
    bucket->OnDragged(nullptr, Touch("fhbchBucket", "fhbchSandPile2", "SandPlace"));
    shovel->OnDragged(nullptr, Touch("fhbchShovel", "fhbchSandPile2", "SandPlace"));
    shovel->OnDragged(nullptr, Touch("fhbchShovel", "fhbchBucket", "sandbucketcollider"));
    // The trashed pile alone would not show which tool used it up; the shovel still holding sand
    // does.
    EXPECT_TRUE(shovel->FillWithSand());
    Step(5);
    EXPECT_TRUE(InTrash(pile2)) << "the shovel's scoop took it, not the full bucket";

    platform::Node* bucketNode = bucket->Owner()->node();
    platform::Node* ground = bucketNode->parent();
    // Read before the tap, so the castle is compared with the spot where the bucket rested,
    // whatever the pour does to the bucket's own transform.
    const platform::Vector3 at = bucketNode->localPosition();
    // Looks only at the direct children of the given parent and skips empty entries. It matches
    // the template path, not the node name, and returns null when there is no castle.
    auto castleIn = [](platform::Node* parent) -> platform::Node* {
        for (const auto& c : parent->children())
            if (auto* path = c ? c->GetComponent<TemplatePath>() : nullptr; path && path->m_path == "Beach/SandCastle")
                return c.Get();
        return nullptr;
    };
    TapAt(bucketNode->position());
    ASSERT_TRUE(bucket->IsBusy());
    // Dragging is off for as long as the pour lasts and must be back on at the end, or the bucket
    // could never be picked up again.
    EXPECT_FALSE(bucket->Owner()->ComponentSystem().GetComponent<ZovDraggable>()->IsActive());
    // The two waits bracket the moment the castle appears: 1.35 s is too early, and 1.35 + 0.3 =
    // 1.65 s is late enough for a castle due at 1.5 s. The further second lets the bucket finish
    // and empty itself.
    Seconds(1.35f);
    EXPECT_FALSE(castleIn(ground)) << "no castle yet";
    Seconds(0.3f);
    platform::Node* castle = castleIn(ground);
    ASSERT_TRUE(castle) << "in the surface the bucket rests on";
    EXPECT_NEAR(castle->localPosition().x, at.x, 0.01f) << "where the bucket stood";
    EXPECT_GT(bucketNode->GetSiblingIndex(), castle->GetSiblingIndex()) << "the bucket is drawn in front";
    Seconds(1.0f);
    EXPECT_FALSE(bucket->FillWithSand());
    EXPECT_FALSE(bucket->IsBusy());
    EXPECT_TRUE(bucket->Owner()->ComponentSystem().GetComponent<ZovDraggable>()->IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BeachLocation, APourNeedsASurfaceThatIsNotWaterABeltOrATrampoline) {
    Open();
    auto* bucket = Comp<ZovSandCastleBucket>("fhbchBucket");
    ZovObject* sand = Obj("Sand");
    ASSERT_TRUE(bucket && sand && bucket->CurrentUnmoveCollider());
    // The collider a prop rests on can be a surface or a place such as a hand. This cast tells
    // them apart, and the same cast has to fail further down when the kid holds the bucket.
    auto* surface = dynamic_cast<ZovSurfacePart*>(bucket->CurrentUnmoveCollider());
    ASSERT_TRUE(surface);
    UnmoveCollideableData* record = surface->GetUnmoveCollideableData();
    EXPECT_TRUE(bucket->CanPourHere()) << "on the sand";
    // The surface's own record is changed in place and put back afterwards, so that each refusal
    // below has a single cause.
    record->m_isWaterSurface = true;
    EXPECT_FALSE(bucket->CanPourHere()) << "on water";
    record->m_isWaterSurface = false;
    for (const char* kind : {"belt", "trampoline"}) {
        // The stand is added to the node of the sand the bucket already rests on, so the bucket
        // itself never moves. One branch is cast to the base class because the two pointer types
        // of the conditional have no common type otherwise.
        platform::Component* stand =
            std::string(kind) == "belt" ? static_cast<platform::Component*>(sand->node()->AddComponent<ZovConveyerBelt>())
                                        : sand->node()->AddComponent<ZovTrampoline>();
        EXPECT_FALSE(bucket->CanPourHere()) << kind;
        // Removed at once and not at the end of a frame, since the next check runs without a step
        // in between.
        platform::Object::DestroyImmediate(stand);
        EXPECT_TRUE(bucket->CanPourHere()) << kind << " gone";
    }
    // In a character's hand (a place, not a surface) and while carried (nowhere) it keeps its sand.
    bucket->SetFillWithSand(true);
    // The bucket was filled first, so an empty bucket cannot be the reason why the taps below
    // start no pour.
    Carry(bucket->Owner()->node(), Kid()->Owner()->node()->FindDeep("HandRightCollider")->position());
    ASSERT_TRUE(bucket->CurrentUnmoveCollider());
    EXPECT_FALSE(dynamic_cast<ZovSurfacePart*>(bucket->CurrentUnmoveCollider())) << "held";
    bucket->OnTap(nullptr);
    EXPECT_FALSE(bucket->IsBusy()) << "in a place";
    // After the release the bucket has no collider under it at all, which is a different case from
    // resting in a place.
    bucket->Owner()->Parenting().SelfRelease(DragColliderExitType::ForceExit);
    EXPECT_FALSE(bucket->CurrentUnmoveCollider());
    bucket->OnTap(nullptr);
    EXPECT_FALSE(bucket->IsBusy()) << "resting nowhere";
    EXPECT_TRUE(bucket->FillWithSand());
}

TEST_F(BeachLocation, ASaveDuringAPourKeepsOnlyTheSand) {
    Open();
    auto* bucket = Comp<ZovSandCastleBucket>("fhbchBucket");
    bucket->SetFillWithSand(true);
    bucket->PourSand();
    ASSERT_TRUE(bucket->IsBusy());
    // At 0.2 s the pour is under way but the castle, due at 1.5 s, does not exist yet. The save
    // must therefore hold the sand and nothing of the pour, or the bucket would come back busy and
    // impossible to drag.
    Seconds(0.2f);
    Game()->Save();
    Open();
    bucket = Comp<ZovSandCastleBucket>("fhbchBucket");
    EXPECT_TRUE(bucket->FillWithSand());
    EXPECT_FALSE(bucket->IsBusy());
    EXPECT_TRUE(bucket->Owner()->ComponentSystem().GetComponent<ZovDraggable>()->IsActive());
    // The sand sprite has to be fully opaque again, even if the save caught it while the pour was
    // changing it.
    EXPECT_FLOAT_EQ(bucket->m_sandOnBucket->color().a, 1.0f);
}

TEST_F(BeachLocation, TheTentOpensUprightWithItsBottomBoxFallsBackAndFoldsOnlyWhenEmpty) {
    Open();
    auto* tent = Comp<ZovFoldableTent>("fhbchTent");
    // A tap toggles the tent, so the case is only meaningful if it starts folded and empty.
    ASSERT_TRUE(tent && !tent->m_isOpen && tent->IsEmpty());
    ZovObject* owner = tent->Owner();
    auto* drag = owner->ComponentSystem().GetComponent<ZovDraggable>();
    EXPECT_TRUE(drag->IsActive());
    const float restY = owner->node()->position().y;
    auto* tapBox = dynamic_cast<platform::BoxCollider2D*>(tent->m_tapArea->Collider2D());
    // The tap point is read from the box again for each tap, because opening lifts the tent and
    // resizes the box.
    TapAt(tapBox->node()->position());
    ASSERT_TRUE(tent->m_isOpen);
    EXPECT_FALSE(drag->IsActive()) << "an open tent stays put";
    EXPECT_NEAR(tapBox->size().y, tent->m_openTapAreaSize.y, 1e-4f);
    platform::BoxCollider2D* bottom = owner->Bottom()->Box();
    EXPECT_NEAR(bottom->size().x, tent->m_openBottomData->size().x, 1e-4f);
    EXPECT_GT(owner->node()->position().y, restY + 0.2f) << "lifted by half its height";
    EXPECT_TRUE(tent->IsGravityMoving());
    TapAt(tapBox->node()->position());
    EXPECT_TRUE(tent->m_isOpen) << "a hopping tent ignores taps";
    // The fall has to end before the next tap counts, since taps are ignored while the tent is
    // moving under gravity.
    Seconds(1.5f);
    EXPECT_FALSE(tent->IsGravityMoving());

    // A kid inside: the tent refuses; once out, it folds onto a flat bottom.
    ZovCharacter* kid = Kid();
    ASSERT_TRUE(kid);
    const platform::Vector3 seat = owner->node()->FindDeep("ChairPlaceColliderPartTent")->position();
    const platform::Vector3 feet = kid->Owner()->node()->FindDeep("FootColArea")->position();
    const platform::Vector3 body = kid->Owner()->node()->position();
    // The target is where the body must be for the feet to land on the seat. With the body at 1.0,
    // the feet at 0.2 and the seat at 0.5, the body goes to 0.5 + (1.0 - 0.2) = 1.3.
    Carry(kid->Owner()->node(), {seat.x, seat.y + (body.y - feet.y), 0}, 20);
    Seconds(0.5f);
    ASSERT_FALSE(tent->IsEmpty());
    TapAt(tapBox->node()->position());
    EXPECT_TRUE(tent->m_isOpen);
    // Carrying the kid away must empty the tent again; the following tap folds it only because of
    // that.
    Carry(kid->Owner()->node(), {-4, 0, 0});
    Seconds(1.0f);
    EXPECT_TRUE(tent->IsEmpty());
    TapAt(tapBox->node()->position());
    EXPECT_FALSE(tent->m_isOpen);
    EXPECT_TRUE(drag->IsActive());
    EXPECT_NEAR(bottom->size().y, 0.1f, 1e-4f);
    Seconds(1.5f);
    Game()->Save();
    Open();
    EXPECT_FALSE(Comp<ZovFoldableTent>("fhbchTent")->m_isOpen);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BeachLocation, TheBagPutsAKidToSleepShrinksAndItsRecordPutsItToSleepAgain) {
    Open();
    auto* bag = Comp<ZovSleepingBag>("fhbchSleepingBag");
    ZovCharacter* kid = Kid();
    ASSERT_TRUE(bag && kid);
    Carry(bag->Owner()->node(), kid->Owner()->node()->FindDeep("OuterBodyCollider")->position(), 2);
    ASSERT_TRUE(bag->IsOpen());
    EXPECT_TRUE(Asleep(kid));
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(bag->node()->localScale().x, 0.7f) << "a kid's bag shrinks";
    EXPECT_FLOAT_EQ(bag->node()->localScale().y, 0.7f);

    // Its record read back on the character: asleep again, with the saved tap-area sizes.
    const std::string saved = bag->ComponentSave(nullptr, nullptr, false);
    EXPECT_NE(saved.find("\"m_openTapAreaSizeY\":1.4"), std::string::npos) << saved;
    // The kid is taken out and the bag closed by hand, so that the record has something to
    // restore. The assertion below proves the kid is awake before the record is read.
    bag->SetSleepingBag(kid, false, false);
    bag->SetOpen(false, false);
    ASSERT_FALSE(Asleep(kid));
    bag->ComponentJsonRead(saved, nullptr);
    EXPECT_TRUE(bag->IsOpen());
    EXPECT_TRUE(Asleep(kid)) << "asleep again at load";
    Seconds(0.5f);
    Carry(bag->Owner()->node(), {-5, 0, 0});
    EXPECT_FALSE(bag->IsOpen());
    EXPECT_FALSE(Asleep(kid));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The record is checked here through a whole game save, not by one component reading its own text.
// Bag and kid are both loaded anew, so the link between them has to be made again.
TEST_F(BeachLocation, AKidInTheBagIsStillInItAndAsleepOnTheNextVisit) {
    Open();
    auto* bag = Comp<ZovSleepingBag>("fhbchSleepingBag");
    ASSERT_TRUE(bag && Kid());
    Carry(bag->Owner()->node(), Kid()->Owner()->node()->FindDeep("OuterBodyCollider")->position(), 2);
    ASSERT_TRUE(bag->IsOpen());
    Seconds(0.5f);
    Game()->Save();
    Open();
    bag = Comp<ZovSleepingBag>("fhbchSleepingBag");
    ASSERT_TRUE(bag && Kid());
    // The parent must be the collider of the newly loaded kid, which is why the kid is looked up
    // here again.
    EXPECT_EQ(bag->Owner()->node()->parent(), Kid()->Owner()->node()->FindDeep("OuterBodyCollider"));
    EXPECT_TRUE(bag->IsOpen());
    EXPECT_TRUE(Asleep(Kid()));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BeachLocation, ABookOpensInEitherHandAndClosesWhenTakenOut) {
    Open();
    for (const char* hand : {"HandLeftCollider", "HandRightCollider"}) {
        SCOPED_TRACE(hand);
        auto* book = Comp<ZovBook>("fhbchBook1");
        // The place events are sent straight to the book. One book goes through both hands, so the
        // second round also shows that closing put the sprite's offset back from -0.3 to 0.
        book->OnPlaceSubmit(nullptr, Touch("fhbchBook1", Kid()->Owner()->node()->name(), hand));
        EXPECT_TRUE(book->IsOpen());
        EXPECT_NEAR(book->m_mainRenderer->node()->localPosition().y, -0.3f, 1e-5f);
        EXPECT_EQ(book->m_mainRenderer->sprite(), book->m_openSprite);
        book->OnExitPlace(nullptr, Touch("fhbchBook1", Kid()->Owner()->node()->name(), hand));
        EXPECT_FALSE(book->IsOpen());
        EXPECT_NEAR(book->m_mainRenderer->node()->localPosition().y, 0.0f, 1e-5f);
    }
    auto* book = Comp<ZovBook>("fhbchBook2");
    // The mouth is a place on the character too, so being put in a place is not enough to open a
    // book.
    book->OnPlaceSubmit(nullptr, Touch("fhbchBook2", Kid()->Owner()->node()->name(), "MouthEat"));
    EXPECT_FALSE(book->IsOpen()) << "only a hand opens it";
    book->OnPlaceSubmit(nullptr, Touch("fhbchBook2", Kid()->Owner()->node()->name(), "HandRightCollider"));
    Game()->Save();
    Open();
    EXPECT_TRUE(Comp<ZovBook>("fhbchBook2")->IsOpen());
}

TEST_F(BeachLocation, TheBoatIsBackAtItsMooringAndTheButtonPlaysItsTweenOnce) {
    Open();
    auto* boat = Comp<ZovBoat>("fhbchBoat");
    ASSERT_TRUE(boat);
    Carry(boat->Owner()->node(), {-3, 2, 0});
    // Proves that the boat really left its mooring by more than one unit; without this, the check
    // after the reload would also pass for a boat that never moved.
    EXPECT_GT(std::abs(boat->Owner()->node()->localPosition().x - boat->m_initialPosition.x), 1.0f);
    Game()->Save();
    Open();
    boat = Comp<ZovBoat>("fhbchBoat");
    EXPECT_NEAR(boat->Owner()->node()->localPosition().x, boat->m_initialPosition.x, 1e-4f);
    EXPECT_NEAR(boat->Owner()->node()->localPosition().y, boat->m_initialPosition.y, 1e-4f);

    auto* button = Comp<ZovTapPlayTween>("LighthouseButton");
    ASSERT_TRUE(button);
    platform::Collider2D* area = button->m_button->Collider2D();
    button->OnTap(area);
    EXPECT_TRUE(button->IsBusy());
    Seconds(0.1f);
    // A tap that restarted the tween here would leave it only 0.45 s to finish, where the first
    // tap allows 0.55 s, so the check below favours a tween that runs through once.
    button->OnTap(area);  // ignored while busy
    Seconds(0.45f);
    EXPECT_FALSE(button->IsBusy());
    // The tween must leave the button at its normal scale, or repeated taps would add up to a
    // change in size.
    EXPECT_NEAR(Obj("LighthouseButton")->Parts().Trans()->localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BeachLocation, ThePropsCarryTheTweensTheyPlay) {
    Open();
    // This checks the authored data and not behaviour: a tween missing from the scene shows up
    // here by its id.
    EXPECT_TRUE(testing_support::HasTweenIds(Deep("fhbchBucket"), {"tw_reset", "tw_pour", "tw_normalize"}));
    EXPECT_TRUE(testing_support::HasTweenIds(Deep("fhbchBoat"), {"tw_sail"}));
    EXPECT_TRUE(testing_support::HasTweenIds(Deep("LighthouseButton"), {"tw_play"}));
    auto* tool = Comp<ZovScluptor>("fhbchCarvingTool");
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->GetPath(), "Sprites/Demo/disc");
    EXPECT_TRUE(tool->GetSprite());
}

}  // namespace
