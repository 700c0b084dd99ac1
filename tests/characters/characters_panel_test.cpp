// The side panel of the characters demo room played with a finger only: opened by its overlay
// button, a character dropped on it is parked, a parked one is pulled out into the room, and each
// check after a restart is a second run of the app on the same data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "characters/character_pool.h"
#include "characters/panel/character_panel_ui.h"
#include "characters/panel/character_panel_ui_view_slot.h"
#include "characters/panel/character_side_panel.h"
#include "characters/zov_character.h"
#include "characters/zov_character_persister.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "play/engine/objects/zov_object.h"
#include "tests/characters/characters_demo_rig.h"

using namespace platform;

namespace {

class CharactersPanel : public characters_demo::DemoRunsTest {
protected:
    static ZovCharacter* Char(const std::string& id) { return Find(id)->GetComponent<ZovCharacter>(); }
    static CharacterPanelUI* Panel() { return Find("CharPanel")->GetComponent<CharacterPanelUI>(); }
    static ZovGameController* Game() { return Find("Game")->GetComponent<ZovGameController>(); }

    // The slot holding the character, or null.
    static CharacterPanelUIViewSlot* SlotOf(const ZovCharacter* c) {
        Node* parent = c->node()->parent();
        auto* slot = parent ? parent->GetComponent<CharacterPanelUIViewSlot>() : nullptr;
        return slot && slot->Character() == c ? slot : nullptr;
    }

    // The open button sits on the right edge, half-way up; the panel slides in over it.
    static void OpenPanel(App& app) {
        const auto corners = Find("CharPanelOpen")->GetComponent<RectTransform>()->GetWorldCorners();
        Tap(app, RectTransformUtility::WorldToScreenPoint(Panel()->UICamera(), (corners[0] + corners[2]) * 0.5f));
        for (int i = 0; i < 20; ++i) app.Step(1.0f / 60);
        ASSERT_TRUE(Panel()->IsShow);
        ASSERT_FALSE(Panel()->IsSliding());
    }

    // A world point over the open panel, well below its close button.
    static Vector2 OverPanel() {
        const auto corners = Find("CharPanel")->GetComponent<RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, corners[0].y + (corners[2].y - corners[0].y) * 0.3f};
    }

    // A press on the character's slot, a leftward pull out of the panel, and on into the room to
    // `to`, where the finger lets go.
    static void PullOut(App& app, ZovCharacter* c, Vector2 to) {
        ASSERT_TRUE(SlotOf(c));
        Input& in = Input::Of(app);
        const Vector2 start = World(SlotOf(c)->node());
        in.PointerDown(0, Px(start));
        app.Step(1.0f / 60);
        for (int i = 1; i <= 30; ++i) {
            in.PointerMove(0, Px(start + (to - start) * (i / 30.0f)));
            app.Step(1.0f / 60);
        }
        for (int i = 0; i < 20; ++i) app.Step(1.0f / 60);
        in.PointerUp(0, Px(to));
        for (int i = 0; i < 60; ++i) app.Step(1.0f / 60);
    }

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
        // Still in the list it joined: three parked, the slot after them free.
        int parked = 0;
        for (auto* c : {"adult2", "kid2", "kid1"}) parked += SlotOf(Char(c)) != nullptr;
        EXPECT_EQ(parked, 3);
    });
    EXPECT_EQ(SavedLocation("kid1"), "");
    Run([&](App& app) {
        for (int i = 0; i < 10; ++i) app.Step(1.0f / 60);
        ZovCharacter* kid = Char("kid1");
        ExpectParked(kid);
        EXPECT_EQ(kid->CurrentScene, "");
        OpenPanel(app);
        PullOut(app, kid, {-1, -1});
        ExpectInTheRoom(kid);
        EXPECT_FALSE(SlotOf(kid));
    });
    EXPECT_NE(SavedLocation("kid1"), "");
    Run([&](App& app) {
        for (int i = 0; i < 10; ++i) app.Step(1.0f / 60);
        ExpectInTheRoom(Char("kid1"));
        ExpectParked(Char("adult2"));
    });
}

// The panel's place follows the camera: the room scrolled under a character being carried, the
// panel still takes it where it is seen.
TEST_F(CharactersPanel, ThePanelTakesADropWhereverTheCameraHasScrolled) {
    for (float cameraX : {-1.5f, 1.5f}) {
        Run([&](App& app) {
            OpenPanel(app);
            ZovCharacter* kid = Char("kid1");
            Input& in = Input::Of(app);
            Vector2 finger = Px(World(kid->node()));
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
            Find("Main Camera")->SetPosition({cameraX, 0, -10});
            moveTo(Px(OverPanel()));
            // The lifted character floats above the finger: aim that much lower.
            moveTo(finger + Px(OverPanel()) - Px(World(kid->node())));
            in.PointerUp(0, finger);
            for (int i = 0; i < 40; ++i) app.Step(1.0f / 60);
            ExpectParked(kid);
        });
    }
}

// A panel authored with three slots holds the two waiting characters and one dropped in; the
// next drop finds it full and the character stays in the room.
TEST_F(CharactersPanel, AFullPanelRefusesADroppedCharacterWhichStaysInTheRoom) {
    auto threeSlots = [] {
        for (const char* slot : {"Slot3", "Slot4"}) Object::DestroyImmediate(Find(slot));
    };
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
        threeSlots);
    EXPECT_NE(SavedLocation("adult1"), "");
    Run([&](App&) { ExpectInTheRoom(Char("adult1")); }, threeSlots);
}

}  // namespace
