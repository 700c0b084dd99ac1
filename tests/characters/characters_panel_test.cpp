// The side panel of the room played with a finger only: opened by its overlay
// button, a character dropped on it is parked, a parked one is pulled out into the room, and each
// check after a restart is a second run of the app on the same data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "characters/panel/character_panel_ui.h"
#include "characters/panel/character_panel_ui_view_slot.h"
#include "characters/panel/character_side_panel.h"
#include "characters/zov_character.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "play/engine/objects/zov_object.h"
#include "tests/characters/characters_room_rig.h"

using namespace platform;

namespace {

class CharactersPanel : public characters_room::RoomRunsTest {
protected:
    // The saved placement's location of a character.
    std::string SavedLocation(const std::string& id) const {
        std::ifstream in(data.File("charactersData.txt"));
        const nlohmann::json j = nlohmann::json::parse(in);
        const auto& records = j.at("savedCharacterData");
        for (size_t i = 0; i < records.at("keyData").size(); ++i)
            if (records["keyData"][i] == id) return records["valueData"][i]["m_sceneData"]["m_currentScene"];
        ADD_FAILURE() << "no record of " << id;
        return "?";
    }

    static void ExpectParked(ZovCharacter* c) {
        ASSERT_TRUE(SlotOf(c)) << c->m_charId << " sits under " << c->node()->parent()->name();
        EXPECT_TRUE(c->IsInsidePanel());
        EXPECT_TRUE(c->Owner()->IsInCharPanel);
        EXPECT_NEAR(c->node()->localScale().x, 25, 1e-3);
    }

    static void ExpectInTheRoom(ZovCharacter* c) {
        EXPECT_FALSE(CharacterSidePanel::Contains(c->node())) << c->node()->parent()->name();
        EXPECT_TRUE(c->node()->IsChildOf(Find("GameplayGroup"))) << c->node()->parent()->name();
        EXPECT_FALSE(c->IsInsidePanel());
        EXPECT_EQ(c->CurrentScene, Game()->GameSceneName);
        EXPECT_FALSE(c->Owner()->IsInCharPanel);
        EXPECT_NEAR(c->node()->lossyScale().x, 1, 1e-3);
    }
};

// The room's two own characters stand in it; the other two wait in the panel.
TEST_F(CharactersPanel, ACharacterDroppedOnThePanelIsParkedThereUntilItIsPulledBackOut) {
    Run([&](App& app) {
        for (int i = 0; i < 10; ++i) app.Step(1.0f / 60);  // the waiting ones shrink into their slots
        ZovCharacter* kid = Char("kid1");
        ExpectInTheRoom(kid);
        ExpectParked(Char("adult2"));
        ExpectParked(Char("kid2"));
        OpenPanel(app);
        Carry(app, kid->node(), OverPanel());
        ExpectParked(kid);
        EXPECT_EQ(kid->CurrentScene, "");
        // It joined the list: three parked, a slot after them still free.
        for (auto* c : {"adult2", "kid2"}) EXPECT_TRUE(SlotOf(Char(c))) << c;
        EXPECT_TRUE(Panel()->HasFreeSlot());
    });
    EXPECT_EQ(SavedLocation("kid1"), "");
    std::string room;
    Run([&](App& app) {
        for (int i = 0; i < 10; ++i) app.Step(1.0f / 60);
        room = Game()->GameSceneName;
        ZovCharacter* kid = Char("kid1");
        ExpectParked(kid);
        EXPECT_EQ(kid->CurrentScene, "");
        OpenPanel(app);
        PullOut(app, kid, {-1, -1});
        ExpectInTheRoom(kid);
        EXPECT_FALSE(SlotOf(kid));
    });
    EXPECT_EQ(SavedLocation("kid1"), room);
    EXPECT_NE(room, "");
    Run([&](App& app) {
        for (int i = 0; i < 10; ++i) app.Step(1.0f / 60);
        ExpectInTheRoom(Char("kid1"));
        ExpectParked(Char("adult2"));
    });
}

// The panel's place is where the panel is seen: it follows the camera when the room scrolls under
// a character being carried, and covers the panel's full height after the window is resized.
TEST_F(CharactersPanel, ThePanelTakesADropWhereverItIsSeen) {
    struct Case {
        const char* what;
        float cameraX;
        int width, height;
    };
    const Case cases[] = {
        {"room scrolled left", -1.5f, 1280, 720},
        {"room scrolled right", 1.5f, 1280, 720},
        {"window resized to 4:3", 0, 1024, 768},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case starts from the defaults.
        const std::string folder = data.File("case" + std::to_string(n++));
        std::filesystem::create_directories(folder);
        FileSystem::SetPersistentDataPath(folder);
        testing_support::AcceptPrivacyNotice();
        Run([&](App& app) {
            // The adult stands on the left, clear of the panel on every screen.
            ZovCharacter* adult = Char("adult1");
            ASSERT_FALSE(SlotOf(adult)) << c.what;
            Screen::SetResolution(app, c.width, c.height);
            app.Step(1.0f / 60);
            OpenPanel(app);
            Input& in = Input::Of(app);
            Vector2 finger = Px(World(adult->node()));
            auto moveTo = [&](Vector2 px) {
                const Vector2 from = finger;
                for (int i = 1; i <= 20; ++i) {
                    finger = from + (px - from) * (i / 20.0f);
                    in.PointerMove(0, finger);
                    app.Step(1.0f / 60);
                }
                for (int i = 0; i < 20; ++i) app.Step(1.0f / 60);
            };
            in.PointerDown(0, finger);
            app.Step(1.0f / 60);
            Find("Main Camera")->SetPosition({c.cameraX, 0, -10});
            moveTo(Px(OverPanel()));
            // The place covers the panel as it is seen now.
            const auto corners = Panel()->Rect()->GetWorldCorners();
            const Bounds place = Find("CharPanelPlaceColliderPart")->GetComponent<BoxCollider2D>()->bounds();
            for (int axis = 0; axis < 2; ++axis) {
                EXPECT_NEAR(place.min()[axis], corners[0][axis], 1e-3) << c.what;
                EXPECT_NEAR(place.max()[axis], corners[2][axis], 1e-3) << c.what;
            }
            // The lifted character floats above the finger: aim that much lower.
            moveTo(finger + Px(OverPanel()) - Px(World(adult->node())));
            in.PointerUp(0, finger);
            for (int i = 0; i < 40; ++i) app.Step(1.0f / 60);
            EXPECT_TRUE(SlotOf(adult)) << c.what;
        });
    }
}

// A panel authored with three slots holds the two waiting characters and one dropped in; the
// next drop finds it full and the character stays in the room.
TEST_F(CharactersPanel, AFullPanelRefusesADroppedCharacterWhichStaysInTheRoom) {
    // The three characters of other places and kid1 fill four slots.
    auto fourSlots = [] { Object::DestroyImmediate(Find("Slot4")); };
    Run(
        [&](App& app) {
            OpenPanel(app);
            Carry(app, Char("kid1")->node(), OverPanel());
            ExpectParked(Char("kid1"));
            for (int i = 0; i < 20; ++i) app.Step(1.0f / 60);
            ZovCharacter* adult = Char("adult1");
            Carry(app, adult->node(), OverPanel(), 90);
            ExpectInTheRoom(adult);
            EXPECT_FALSE(adult->node()->IsChildOf(Find("DragLayer")));
        },
        fourSlots);
    EXPECT_NE(SavedLocation("adult1"), "");
    Run([&](App&) { ExpectInTheRoom(Char("adult1")); }, fourSlots);
}

}  // namespace
