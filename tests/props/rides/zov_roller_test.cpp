// Skates boarding a track: the rider's places blocked for the ride and given back when the skates
// are picked up, the rider never mirrored, and a place of anything but a track.
#include "props/rides/zov_roller.h"

#include <gtest/gtest.h>

#include <string>

#include "characters/zov_character.h"
#include "platform/core/node.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "props/rides/zov_path_mover.h"
#include "props/rides/zov_path_track.h"
#include "tests/props/general/props_scene.h"

namespace {

using platform::Node;

// Puts a pair of skates with a kid on them onto three kinds of place and follows what happens to
// the skates, their mover and the kid. A drop is handed straight to the skates as collision data,
// without physics or a finger. On the rink the skates first stick to the track and then ride, with
// the kid's own places blocked until they are picked up. The bench and the shelf show which part
// of that depends on the place and which on there being a track.
class RollerTest : public props_testing::PropsSceneTest {
protected:
    void SetUp() override {
        PropsSceneTest::SetUp();
        WithObjectCreator();
        // Bench and Shelf differ, apart from the owner's name, only in the name of their place
        // part, and only Rink gets a track. Renaming a part would therefore change what the tests
        // check.
        auto place = [](const char* owner, const char* part) {
            return std::string(R"({"name": ")") + owner + R"(", "pos": [0, -2, 0], "components": [{"type": "ZovObject"},)" +
                   (std::string(owner) == "Rink" ? R"({"type": "ZovPathTrack", "m_path": [{"node": [-2, 0, 0]}, {"node": [2, 0, 0]}]},)" : "") +
                   R"({"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": ")" + part +
                   R"("}}]}], "children": [{"name": ")" + part + R"(", "components": [{"type": "BoxCollider2D", "size": [4, 1],
                   "isTrigger": true}, {"type": "ZovPlaceColliderPart"}], "children": [{"name": "Riders"}]}]})";
        };
        LoadWithSwitch(place("Rink", "PathMoverPlaceColliderPartRink") + "," + place("Bench", "PathMoverPlaceColliderPartBench") +
                       "," + place("Shelf", "ShelfPlaceColliderPart") + R"(,
            {"name": "Skates", "pos": [0.5, 0, 0], "components": [{"type": "ZovObject"}, {"type": "ZovRoller"},
                {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "SeatPlaceColliderPart"}}]}],
             "children": [{"name": "Mover", "components": [{"type": "ZovPathMover", "m_enable": false}]},
               {"name": "SeatPlaceColliderPart", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
                 {"type": "ZovPlaceColliderPart"}]},
               {"name": "Kid", "pos": [0, 0.5, 0], "components": [{"type": "ZovObject"}, {"type": "ZovCharacter", "m_charId": "kid1"},
                 {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "HandPlace"}}]}],
                "children": [{"name": "HandPlace", "components": [{"type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": true},
                  {"type": "ZovPlaceColliderPart"}]}]}]})");
        skates = Get<ZovRoller>("Skates");
        kid = Get<ZovCharacter>("Skates/Kid");
        ASSERT_TRUE(skates && kid);
    }
    // The place that was hit travels in collidedPart2, the only part filled in here.
    void DropOn(const std::string& owner, const std::string& part) {
        ColliderTriggerData data;
        data.gameController = game;
        data.collidedPart2 = Find("Content")->Find(owner + "/" + part)->GetComponent<ZovPlaceColliderPart>();
        skates->OnPlaceSubmit(nullptr, data);
    }
    // The search goes through the whole content, so it finds the kid under whatever node it stands
    // at the time. Each disabler is one hold on its places, and zero means they are free.
    size_t KidBlocks() { return Find("Content")->FindDeep("Kid")->GetComponent<ZovUnmoveCollider>()->Disablers().size(); }

    ZovRoller* skates = nullptr;
    ZovCharacter* kid = nullptr;
};

TEST_F(RollerTest, ARiderRidesBlockedAndUnmirroredAndGetsItsPlacesBackWhenTheSkatesArePickedUp) {
    DropOn("Rink", "PathMoverPlaceColliderPartRink");
    ASSERT_TRUE(skates->IsInTrack());
    auto* rink = Get<ZovPathTrack>("Rink");
    EXPECT_EQ(skates->PathTrack(), rink);
    // The kid is blocked as soon as the skates board, because it already stands below them;
    // OnSubmitItem has not named it as rider yet.
    EXPECT_EQ(KidBlocks(), 1u);
    Node* mover = skates->ActiveMover()->node();
    // The active mover carries the skates' name and hangs under the Riders node of the place, no
    // longer below the skates.
    EXPECT_EQ(mover->name(), "Mover_Skates");
    EXPECT_EQ(mover->parent()->name(), "Riders");
    EXPECT_TRUE(skates->IsSticking());
    // Sticking takes some frames; once it is over the mover runs and the skates sit at local x 0.
    Step(40);
    EXPECT_FALSE(skates->IsSticking());
    EXPECT_TRUE(skates->ActiveMover()->m_enable);
    EXPECT_NEAR(skates->node()->localPosition().x, 0, 1e-4);

    ColliderTriggerData data;
    data.gameController = game;
    data.collidedPart1 = nullptr;
    skates->OnSubmitItem(kid, data);
    EXPECT_EQ(skates->Rider(), kid);
    Node* kidNode = kid->Owner()->node();
    // Facing the other way, the skates would mirror what stands on them; the rider stays as it is.
    Node* root = skates->node();
    // The mirrored side comes twice, so a correction that works only for the first turn would
    // fail.
    for (float facing : {-1.0f, 1.0f, -1.0f}) {
        root->SetLocalScale({facing, 1, 1});
        // The scale is set from outside, so a frame has to pass before the kid's own scale can
        // answer it. With the skates at -1 the kid goes to -1 as well, and -1 x -1 leaves it
        // unmirrored in the world.
        Step(1);
        EXPECT_GT(kidNode->lossyScale().x, 0) << facing;
        EXPECT_EQ(kidNode->localScale().x, root->lossyScale().x < 0 ? -1 : 1) << facing;
    }

    // Picking the skates up must undo the whole ride at once: the track forgets the mover and the
    // kid's places are free before OnRemoveItem is called.
    skates->OnStartDrag();
    EXPECT_FALSE(skates->IsInTrack());
    EXPECT_EQ(skates->ActiveMover(), nullptr);
    EXPECT_EQ(KidBlocks(), 0u);
    EXPECT_TRUE(rink->Movers().empty());
    skates->OnRemoveItem(kid, data);
    EXPECT_EQ(skates->Rider(), nullptr);
}

TEST_F(RollerTest, OnlyAPathMoverPlaceOfATrackCarriesTheSkates) {
    // Not a path-mover place: nothing happens.
    DropOn("Shelf", "ShelfPlaceColliderPart");
    EXPECT_FALSE(skates->IsInTrack());
    EXPECT_EQ(skates->ActiveMover(), nullptr);
    // A path-mover place of something that is no track: the skates stay there with an idle mover.
    DropOn("Bench", "PathMoverPlaceColliderPartBench");
    EXPECT_FALSE(skates->IsInTrack());
    ASSERT_TRUE(skates->ActiveMover());
    // Without a track the mover exists but stays disabled, and since there is no ride the kid
    // keeps its places, even though the skates count as in action.
    EXPECT_FALSE(skates->ActiveMover()->m_enable);
    EXPECT_TRUE(skates->Owner()->IsInAction);
    EXPECT_EQ(KidBlocks(), 0u);
    // The mover's record is a JSON string inside the JSON, hence the escaped quotes. The
    // comparison is on exact text, so field order and the 0.0 format matter too. The riding
    // character is empty because no OnSubmitItem was called in this test, although the kid stands
    // below the skates.
    EXPECT_EQ(skates->ComponentSave(nullptr, nullptr, false), R"({"m_moverData":"{\"m_direction\":1,\"m_sticking\":0,\"m_stickPos\":[0.0,0.0]}","m_characterRiding":""})");
}

}  // namespace
