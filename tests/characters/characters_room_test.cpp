// The room of the play scene as a child meets its characters: they stand where the defaults put
// them, the mirror changes the hair, a hat dropped on a head is worn, and after quitting and
// starting again looks, places and hat are back. Two runs of the app on one data folder.
#include <gtest/gtest.h>

#include "characters/anim/character_animation_behaviour.h"
#include "characters/looks/character_component.h"
#include "characters/panel/character_panel_ui.h"
#include "characters/zov_character.h"
#include "platform/core/app.h"
#include "tests/characters/characters_room_rig.h"

using namespace platform;

namespace {

class CharactersInTheRoom : public characters_room::RoomRunsTest {
protected:
    static int Hair(const std::string& id) {
        return Find(id)->FindChild("Parts")->Find("Head")->GetComponent<CharacterComponent>()->m_typeIndex;
    }
    static bool InPanel(const std::string& id) {
        for (Node* n = Find(id); n; n = n->parent())
            if (n->GetComponent<CharacterPanelUI>()) return true;
        return false;
    }
};

TEST_F(CharactersInTheRoom, TheDefaultsStandInTheRoomTheMirrorChangesHairAndLooksAndPlacesComeBack) {
    const Vector2 mirror{0.6f, 1.6f};
    float landedY = 0;
    Run([&](App& app) {
        Node* adult = Find("adult1");
        Node* kid = Find("kid1");
        ASSERT_TRUE(adult && kid);
        EXPECT_EQ(adult->parent()->name(), "GameplayGroup");
        EXPECT_FLOAT_EQ(adult->localPosition().x, 0.6f);
        EXPECT_FLOAT_EQ(adult->localPosition().y, -2.41f);
        EXPECT_FLOAT_EQ(kid->localPosition().x, 1.6f);
        // The one of the shop and the one of no place wait in the side panel.
        EXPECT_TRUE(InPanel("adult2"));
        EXPECT_TRUE(InPanel("kid2"));
        EXPECT_EQ(Hair("adult1"), 1);
        EXPECT_EQ(Hair("kid1"), 2);
        ASSERT_EQ(CountNamed("KidHat"), 1) << "the kid's default design wears a hat";
        EXPECT_EQ(Find("KidHat")->parent()->name(), "HatSlot");

        Tap(app, mirror);
        EXPECT_EQ(Hair("adult1"), 2);
        EXPECT_EQ(Hair("kid1"), 2);
        Tap(app, mirror);
        EXPECT_EQ(Hair("adult1"), 3);
        EXPECT_EQ(Hair("kid1"), 3);
        Carry(app, kid, {-0.3f, 0});
        EXPECT_NEAR(kid->position().x, -0.3f, 0.05f);
        // Let go in mid-air it comes down onto the floor.
        EXPECT_EQ(kid->parent()->name(), "FloorSurfaceCol");
        landedY = kid->position().y;
        EXPECT_LT(landedY, -1.5f);
    });
    Run([&](App&) {
        EXPECT_EQ(Hair("adult1"), 3);
        EXPECT_EQ(Hair("kid1"), 3);
        Node* kid = Find("kid1");
        EXPECT_TRUE(kid->IsChildOf(Find("GameplayGroup")));
        EXPECT_EQ(kid->parent()->name(), "FloorSurfaceCol");
        EXPECT_NEAR(kid->position().x, -0.3f, 0.05f);
        EXPECT_NEAR(kid->position().y, landedY, 0.05f);
        EXPECT_FLOAT_EQ(Find("adult1")->localPosition().x, 0.6f);
        EXPECT_TRUE(InPanel("adult2"));
        ASSERT_EQ(CountNamed("KidHat"), 1);
        EXPECT_TRUE(Find("KidHat")->IsChildOf(kid));
    });
}

// The loose hat is a prop of the room; on a head it belongs to the character, so the room does
// not build it again next time and the character brings it back once; taken off, it is the
// room's again.
TEST_F(CharactersInTheRoom, AHatDroppedOnAHeadStaysInTheHatSlotOnceAfterARestart) {
    Run([&](App& app) {
        Node* hat = Find("fr1LooseHat");
        Node* adult = Find("adult1");
        ASSERT_TRUE(hat && adult);
        Node* slot = adult->Find("Parts/Head/HatSlot");
        ASSERT_TRUE(slot);
        Carry(app, hat, World(slot) + Vector2{0, 0.1f});
        ASSERT_EQ(hat->parent(), slot);
        Steps(app, 60);
        EXPECT_EQ(hat->parent(), slot) << "it stays on";
    });
    for (int restart = 0; restart < 2; ++restart)
        Run([&](App&) {
            SCOPED_TRACE(restart);
            EXPECT_EQ(CountNamed("fr1LooseHat"), 1);
            Node* hat = Find("fr1LooseHat");
            ASSERT_TRUE(hat);
            EXPECT_EQ(hat->parent(), Find("adult1")->Find("Parts/Head/HatSlot"));
        });
    // Taken off again and left on the table, it is the room's once more.
    Run([&](App& app) {
        Node* hat = Find("fr1LooseHat");
        ASSERT_TRUE(hat);
        Carry(app, hat, {-2.0f, -0.4f}, 90);
        EXPECT_EQ(hat->parent()->name(), "TableSurfaceCol");
    });
    Run([&](App&) {
        EXPECT_EQ(CountNamed("fr1LooseHat"), 1);
        EXPECT_EQ(Find("adult1")->Find("Parts/Head/HatSlot")->childCount(), 0);
        EXPECT_EQ(Find("fr1LooseHat")->parent()->name(), "TableSurfaceCol");
    });
}

}  // namespace
