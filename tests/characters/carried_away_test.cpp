// A prop taken to the other location by a character, played by finger through the real App: the
// kid holds the room's cup, waits in the side panel through the door, and is pulled out in the
// shop, where the cup is put on a shelf. The cup then belongs to the shop's save and is listed as
// away from home, until it is thrown away there and so goes back to the room.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/scene_transition_manager.h"
#include "play/engine/objects/zov_object.h"
#include "tests/characters/characters_room_rig.h"
#include "tests/support/game_clocks.h"

using namespace platform;

namespace {

class CarriedAway : public characters_room::RoomRunsTest {
protected:
    // Through the door on the left, behind the cover, into `location`; the clocks the cover
    // reads move with the frames.
    void ThroughTheDoor(App& app, const std::string& location) {
        auto frame = [&] {
            app.Step(kDt);
            clocks.Advance(kDt);
        };
        Tap(app, {-5.5f, -1.1f});
        ASSERT_TRUE(testing_support::StepUntilLocation(app, location, frame)) << location;
        auto* transition = RuvoEngine::Instance()->GetSystem<SceneTransitionManager>();
        for (int i = 0; i < 400 && transition->IsTransitioning(); ++i) frame();
        ASSERT_FALSE(transition->IsTransitioning()) << "the cover is lifted";
        Steps(app, 30);
    }

    std::vector<std::string> AwayFromHome() const {
        std::ifstream in(data.File("moveableList.json"));
        if (!in) return {};
        return nlohmann::json::parse(in).at("m_movedList").get<std::vector<std::string>>();
    }
    static std::string Home(Node* n) { return n->GetComponent<ZovObject>()->OriginalScene; }
    static std::string ParentName(Node* n) { return n && n->parent() ? n->parent()->name() : std::string(); }

    testing_support::GameClocks clocks;
};

TEST_F(CarriedAway, TheCupTravelsInTheKidsHandStaysInTheShopAndGoesHomeWhenThrownAway) {
    auto inAHand = [](Node* object, Node* character) {
        Node* at = object->parent();
        return at && (at == character->Find("Parts/ArmLeftGroup/HandLeft/HandLeftCollider") ||
                      at == character->Find("Parts/ArmRightGroup/HandRight/HandRightCollider"));
    };
    Run([&](App& app) {
        Node* cup = Find("fr1Cup");
        Node* kid = Find("kid1");
        ASSERT_TRUE(cup && kid);
        EXPECT_EQ(Home(cup), "ferlaroom1");
        // The kid's right hand: the left one is next to the adult's.
        Carry(app, cup, World(kid->Find("Parts/ArmRightGroup/HandRight/HandRightCollider")));
        ASSERT_TRUE(inAHand(cup, kid)) << "the kid holds the cup, not " << ParentName(cup);
        OpenPanel(app);
        Carry(app, kid, OverPanel());
        ASSERT_TRUE(SlotOf(Char("kid1"))) << "parked, cup and all";

        ThroughTheDoor(app, "ferlastore1");
        ZovCharacter* waiting = Char("kid1");
        ASSERT_TRUE(waiting && SlotOf(waiting)) << "it waits in the shop's panel";
        OpenPanel(app);
        PullOut(app, waiting, {0.5f, -2.4f});
        ASSERT_FALSE(SlotOf(waiting));
        EXPECT_EQ(ParentName(waiting->node()), "FloorSurfaceCol") << "it stands on the shop's floor";
        cup = Find("fr1Cup");
        ASSERT_TRUE(cup) << "it came along";
        EXPECT_TRUE(inAHand(cup, waiting->node()));
        Carry(app, cup, {3.35f, 1.6f});
        ASSERT_EQ(ParentName(cup), "ShelfPlaceColliderPart2") << "put on the shop's shelf";
        EXPECT_EQ(Home(cup), "ferlaroom1");

        ThroughTheDoor(app, "ferlaroom1");
        EXPECT_FALSE(Find("fr1Cup")) << "the room's cup is in the shop now";
        EXPECT_EQ(AwayFromHome(), std::vector<std::string>{"fr1Cup"});
    });
    // The next start opens the room again; the shop still has the cup on its shelf.
    Run([&](App& app) {
        EXPECT_FALSE(Find("fr1Cup"));
        ThroughTheDoor(app, "ferlastore1");
        Node* cup = Find("fr1Cup");
        ASSERT_TRUE(cup);
        EXPECT_EQ(ParentName(cup), "ShelfPlaceColliderPart2");
        EXPECT_EQ(Home(cup), "ferlaroom1");
        Carry(app, cup, World(Find("GarbageColliderPart")), 120);
        EXPECT_EQ(ParentName(cup), "TrashPool") << "the shop's bin takes it";

        ThroughTheDoor(app, "ferlaroom1");
        cup = Find("fr1Cup");
        ASSERT_TRUE(cup) << "thrown away far from home, it is back in the room";
        EXPECT_EQ(ParentName(cup), "TableSurfaceCol") << "under its parent of the room's layout";
        EXPECT_FALSE(cup->GetComponent<ZovObject>()->Trashed);
        EXPECT_TRUE(AwayFromHome().empty());
    });
}

}  // namespace
