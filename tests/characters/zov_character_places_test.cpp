/*
 * Checks how a character reacts to the place it is dropped on: which name PlacementCheck returns,
 * which activity the character takes up, and who switches off its own places. The first fixture
 * loads one kid and a row of possible owners, then passes place names and owners straight to
 * PlacementCheck and reads the result from the character's controller and its ZovUnmoveCollider.
 * The kid is shared by all rows of a table, so it must be brought back to standing and unblocked
 * after each one. The second fixture builds a new scene per case with the kid already seated under
 * an owner, and looks only at what OnStartGame does.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "characters/activity/zov_character_game_controller.h"
#include "characters/zov_character.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/colliders/zov_unmove_collider_disabler.h"
#include "props/rides/zov_carousel.h"
#include "props/rides/zov_roller.h"
#include "tests/support/play_test.h"

using namespace platform;
using play_testing::PlayTest;

namespace {

class ZovCharacterPlacesTest : public PlayTest {
protected:
    // LegLeft starts at 5 degrees and not 0, so a test can tell a leg returned to its own rest
    // angle from one simply set to zero. The two carousels differ only in m_isRotatedChair, and
    // the two roller seats only in letter case.
    void SetUp() override {
        PlayTest::SetUp();
        Node* content = Load(R"({"name": "Content", "children": [
          {"name": "Kid", "components": [{"type": "ZovObject"}, {"type": "ZovCharacter", "m_charId": "kid1"},
              {"type": "ZovPlaceCollider"}],
           "children": [{"name": "Parts", "children": [
             {"name": "LegLeft", "rot": 5, "children": [{"name": "FootLeft"}]},
             {"name": "LegRight", "children": [{"name": "FootRight"}]}]}]},
          {"name": "Track", "components": [{"type": "ZovObject"}, {"type": "ZovUnmoveColliderDisabler"}]},
          {"name": "Owners", "children": [
            {"name": "Toilet", "components": [{"type": "ZovObject"}]},
            {"name": "SpinningCarousel", "components": [{"type": "ZovObject"}, {"type": "ZovCarousel", "m_isRotatedChair": true}]},
            {"name": "FixedCarousel", "components": [{"type": "ZovObject"}, {"type": "ZovCarousel"}]},
            {"name": "CableCar", "components": [{"type": "ZovObject"}]},
            {"name": "FerrisWheel", "components": [{"type": "ZovObject"}]},
            {"name": "ScarfRack", "components": [{"type": "ZovObject"}]},
            {"name": "Motorbike", "components": [{"type": "ZovObject"}]},
            {"name": "KitchenChair", "components": [{"type": "ZovObject"}]},
            {"name": "Bed", "components": [{"type": "ZovObject"}]},
            {"name": "Park RollerSeat", "components": [{"type": "ZovObject"}]},
            {"name": "Park rollerseat", "components": [{"type": "ZovObject"}]},
            {"name": "TrackSkates", "components": [{"type": "ZovObject"}, {"type": "ZovRoller"}]},
            {"name": "LooseSkates", "components": [{"type": "ZovObject"}, {"type": "ZovRoller"}]}]}]})");
        Start(content);
        kid = Obj(content, "Kid");
        character = kid->node()->GetComponent<ZovCharacter>();
        track = content->Find("Track")->GetComponent<ZovUnmoveColliderDisabler>();
        // Only these skates get a track, set by hand after Start; LooseSkates keeps none, so the
        // two rows differ in that alone.
        content->Find("Owners/TrackSkates")->GetComponent<ZovRoller>()->m_activeTrack = track;
        owners = content->Find("Owners");
    }
    // Reaches the controller through the character on every call, and gives a reference, so it
    // must exist before any test uses it.
    ZovCharacterGameController& C() { return *character->CharacterController(); }
    // A null name means no owner. Any other name must be a child of Owners, as the lookup result
    // is used unchecked.
    ZovObject* Owner(const char* name) { return name ? owners->Find(name)->GetComponent<ZovObject>() : nullptr; }
    // Who blocks the character's places, if anyone.
    std::optional<IUnmoveColliderDisabler*> BlockedBy() {
        // An empty result means nobody blocks, which is kept apart from a block whose disabler is
        // null. Only the first entry is looked at, so this suits tests where at most one blocker
        // is expected.
        const auto& d = kid->node()->GetComponent<ZovUnmoveCollider>()->Disablers();
        if (d.empty()) return std::nullopt;
        return d.front().m_disabler.Get();
    }
    // Leaves every pose a table row can cause, then removes the blocks. Without it the next row
    // would start in the last row's activity, and its check for no activity or no block could fail
    // for the wrong reason.
    void Reset() {
        C().SleepToStandPose();
        C().YogaToStandPose();
        C().RunToStandPose();
        C().FloatingOuterSpaceToStandPose();
        C().SitToStandPose();
        kid->node()->GetComponent<ZovUnmoveCollider>()->ClearAllDisabler();
    }

    ZovObject* kid = nullptr;
    ZovCharacter* character = nullptr;
    ZovUnmoveColliderDisabler* track = nullptr;
    Node* owners = nullptr;
};

// Activity, block and returned name are checked separately because they vary independently.
// OuterSpacePart starts an activity without a block, SurfingColliderPart blocks without an
// activity, and the skates on a track return an empty name although they do block.
TEST_F(ZovCharacterPlacesTest, PlacementCheckReactsToThePlaceNameAndItsOwner) {
    using A = CharacterActivity;
    // Self means the character is its own blocker; Track means the track its skates run on is.
    enum class Block { None, Self, Track };
    // A null owner stands for a place without one, and an empty returned text means that
    // PlacementCheck gave back no place name.
    struct Case {
        const char* place;
        const char* owner;
        const char* returned;
        A activity;
        Block block;
    };
    // Some place names decide by themselves, such as the bed, yoga and treadmill parts, which act
    // the same with or without an owner. For chairs and stand areas the owner decides: StandArea
    // blocks under CableCar but does nothing under Bed. Numbered copies such as
    // "ChairPlaceColliderPart (2)" count like the plain name and come back with their number. The
    // spinning carousel blocks and the fixed one does not, though both return the place.
    const Case cases[] = {
        {"ChairPlaceColliderPart", "Toilet", "ChairPlaceColliderPart", A::Nothing, Block::None},
        {"ChairPlaceColliderPart (2)", "SpinningCarousel", "ChairPlaceColliderPart (2)", A::Nothing, Block::Self},
        {"ChairPlaceColliderPart", "FixedCarousel", "ChairPlaceColliderPart", A::Nothing, Block::None},
        {"ChairPlaceColliderPart", "CableCar", "ChairPlaceColliderPart", A::Nothing, Block::Self},
        {"ChairPlaceColliderPart", "FerrisWheel", "ChairPlaceColliderPart", A::Nothing, Block::Self},
        // "car" inside another word still counts as a car.
        {"ChairPlaceColliderPart", "ScarfRack", "ChairPlaceColliderPart", A::Nothing, Block::None},
        {"ChairPlaceColliderPart", "Motorbike", "ChairPlaceColliderPart", A::Nothing, Block::None},
        // A plain chair goes through to the end and returns nothing.
        {"ChairPlaceColliderPart", "KitchenChair", "", A::Nothing, Block::None},
        {"ChairPlaceColliderPart", nullptr, "", A::Nothing, Block::None},
        {"StandArea", "CableCar", "StandArea", A::Nothing, Block::Self},
        {"StandArea", "Bed", "", A::Nothing, Block::None},
        {"BedHorLeftPlaceColliderPart", "Bed", "BedHorLeftPlaceColliderPart", A::Sleep, Block::Self},
        {"BedHorRightPlaceColliderPart (1)", "Bed", "BedHorRightPlaceColliderPart (1)", A::Sleep, Block::Self},
        {"BedVerPlaceColliderPart", nullptr, "BedVerPlaceColliderPart", A::Sleep, Block::Self},
        {"YogaSitPosePlacePart", nullptr, "YogaSitPosePlacePart", A::Yoga, Block::Self},
        {"YogaStandPosePlacePart", "Bed", "YogaStandPosePlacePart", A::Yoga, Block::Self},
        {"TreadmillColliderPart", "Bed", "TreadmillColliderPart", A::Run, Block::Self},
        {"OuterSpacePart", nullptr, "OuterSpacePart", A::FloatingSpace, Block::None},
        {"SurfingColliderPart", nullptr, "SurfingColliderPart", A::Nothing, Block::Self},
        {"SeatPart", "Park RollerSeat", "SeatPart", A::Nothing, Block::Self},
        // The roller seat is matched in its exact letter case.
        {"SeatPart", "Park rollerseat", "", A::Nothing, Block::None},
        {"SeatPart", "TrackSkates", "", A::Nothing, Block::Track},
        {"SeatPart", "LooseSkates", "", A::Nothing, Block::None},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.place) + " of " + (c.owner ? c.owner : "no owner");
        // The call does the work as well as giving the name, so it has to come before the activity
        // and the blocker are read.
        EXPECT_EQ(character->PlacementCheck(c.place, Owner(c.owner)), c.returned) << what;
        EXPECT_EQ(C().Activity, c.activity) << what;
        const auto by = BlockedBy();
        switch (c.block) {
            case Block::None: EXPECT_FALSE(by) << what; break;
            // A missing blocker becomes null here, so the row fails with its message instead of
            // throwing. Both sides are compared as the interface type, since that is what the
            // collider stores.
            case Block::Self: EXPECT_EQ(by.value_or(nullptr), static_cast<IUnmoveColliderDisabler*>(character)) << what; break;
            case Block::Track: EXPECT_EQ(by.value_or(nullptr), static_cast<IUnmoveColliderDisabler*>(track)) << what; break;
        }
        Reset();
    }
}

// Standing up has to come before the next pose is taken, and the leg angle shows whether it did.
TEST_F(ZovCharacterPlacesTest, ASeatedCharacterStandsUpForAnyPlaceButAChair) {
    C().SitPose();
    // Another chair leaves the character seated, although this call returns no name for a plain
    // chair.
    character->PlacementCheck("ChairPlaceColliderPart (1)", Owner("KitchenChair"));
    EXPECT_EQ(C().Activity, CharacterActivity::Sit);
    character->PlacementCheck("BedHorLeftPlaceColliderPart", Owner("Bed"));
    EXPECT_EQ(C().Activity, CharacterActivity::Sleep);
    C().SleepToStandPose();
    // Back at the loaded 5 degrees after sitting, lying down and standing up. Had the bed taken
    // the bent seated leg as the rest angle, the leg would return to that bend.
    EXPECT_NEAR(kid->node()->Find("Parts/LegLeft")->localRotationZ(), 5, 1e-3);

    C().SitPose();
    // A table starts no activity of its own, but the character must still leave the seated pose.
    character->PlacementCheck("TablePlaceColliderPart", nullptr);
    EXPECT_EQ(C().Activity, CharacterActivity::Nothing);
    EXPECT_NEAR(kid->node()->Find("Parts/LegLeft")->localRotationZ(), 5, 1e-3);

    // A fall stands up only a seated character.
    C().SitPose();
    character->OnInitFall();
    EXPECT_EQ(C().Activity, CharacterActivity::Nothing);
    // Yoga goes on through a fall, so OnInitFall must look at the current activity and not just
    // reset every pose.
    C().YogaSitPose();
    character->OnInitFall();
    EXPECT_EQ(C().Activity, CharacterActivity::Yoga);
}

}  // namespace

namespace {

// Has no shared scene, since every case needs the kid under a different owner.
class ZovCharacterStartTest : public PlayTest {};

// At game start a character found riding (restored into a ride's seat) gets its places switched off again.
TEST_F(ZovCharacterStartTest, ACharacterStartingOnARideHasItsPlacesSwitchedOff) {
    // ownerComponents is spliced into the owner's component list straight after ZovObject, so when
    // it isn't empty it has to begin with a comma.
    struct Case {
        const char* owner;
        const char* ownerComponents;
        const char* seat;  // the node under the owner the character sits in; empty: the owner itself
        bool blocked;
    };
    // Either the owner or the seat can decide. CableCar blocks with the kid directly beneath it,
    // while Beach and Bus block through the seat's name. The carousel needs both a rotating chair
    // and a chair seat: under "Roof" the same carousel doesn't block. "Seat" blocks under
    // BigFerrisWheel but not under Sofa, so that name alone means nothing.
    const Case cases[] = {
        {"CableCar", "", "", true},
        {"BigFerrisWheel", "", "Seat", true},
        {"Carousel", R"(, {"type": "ZovCarousel", "m_isRotatedChair": true})", "ChairPlaceColliderPart (1)", true},
        {"Carousel", R"(, {"type": "ZovCarousel"})", "ChairPlaceColliderPart (1)", false},
        {"Carousel", R"(, {"type": "ZovCarousel", "m_isRotatedChair": true})", "Roof", false},
        {"Beach", "", "SurfingColliderPart", true},
        {"Bus", "", "StandArea (2)", true},
        {"Park RollerSeat", "", "", true},
        {"Sofa", "", "Seat", false},
    };
    // Gives each case's content node a name of its own, as the loop doesn't remove the earlier
    // ones.
    int n = 0;
    for (const Case& c : cases) {
        const std::string kid = R"({"name": "Kid", "components": [{"type": "ZovObject"}, {"type": "ZovCharacter"},
            {"type": "ZovPlaceCollider"}], "children": [{"name": "Parts"}]})";
        // With a seat the kid is wrapped in one more node, giving owner, seat, kid; with an empty
        // seat it hangs directly under the owner.
        const std::string inner = *c.seat ? R"({"name": ")" + std::string(c.seat) + R"(", "children": [)" + kid + "]}" : kid;
        Node* content = Load(R"({"name": "Content)" + std::to_string(n++) + R"(", "children": [{"name": ")" + c.owner +
                             R"(", "components": [{"type": "ZovObject"})" + c.ownerComponents + R"(], "children": [)" +
                             inner + "]}]}");
        Start(content);
        // The kid's depth depends on whether there is a seat, so it is searched for at any level.
        // The search starts at this case's content and can't find a kid from an earlier case.
        Node* kidNode = content->FindDeep("Kid");
        ASSERT_TRUE(kidNode);
        // The play scene's game start; this scene controller has none of its own.
        kidNode->GetComponent<ZovCharacter>()->OnStartGame();
        // Only whether anyone blocks is checked here, not who it is.
        const bool blocked = !kidNode->GetComponent<ZovUnmoveCollider>()->Disablers().empty();
        EXPECT_EQ(blocked, c.blocked) << c.owner << " / " << c.seat;
    }
}

}  // namespace
