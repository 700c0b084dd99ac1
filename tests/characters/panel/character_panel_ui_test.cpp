#include "characters/panel/character_panel_ui.h"

#include <gtest/gtest.h>

#include "characters/zov_character.h"
#include "platform/data/component_registry.h"
#include "play/engine/components/i_on_enter_char_panel.h"
#include "play/engine/components/i_on_exit_char_panel.h"
#include "tests/play/engine/game_scene.h"

using namespace platform;
using namespace game_scene;

QLLBY_REGISTER_COMPONENT(SaveCounter);
QLLBY_REGISTER_COMPONENT(InputLog);

// Writes "<object>.enter" / "<object>.exit" when its object goes into or out of the panel.
class PanelLog : public ZovComponentActive, public IOnEnterCharPanel, public IOnExitCharPanel {
    QLLBY_COMPONENT(PanelLog)
public:
    void OnEnterCharPanel() override { Journal().push_back(Owner()->ObjectId + ".enter"); }
    void OnExitCharPanel() override { Journal().push_back(Owner()->ObjectId + ".exit"); }
};
QLLBY_REGISTER_COMPONENT(PanelLog);

namespace {

class CharacterPanelTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // A kid holding a cup with a straw, and a bystander.
        const std::string kid = R"({"name": "Kid", "components": [{"type": "ZovObject"}, {"type": "ZovCharacter"},
              {"type": "PanelLog"}, {"type": "InputLog"}], "children": [
            {"name": "TapArea", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true}, {"type": "ZovTapArea"}]},
            {"name": "Cup", "components": [{"type": "ZovObject"}, {"type": "PanelLog"}], "children": [
              {"name": "Straw", "components": [{"type": "ZovObject"}]}]}]})";
        game = LoadGameplay(kid + R"(, {"name": "Other", "components": [{"type": "ZovObject"}, {"type": "PanelLog"}]})",
                            R"({"name": "Panel", "components": [{"type": "ZovObject"}, {"type": "RectTransform"},
                                {"type": "CharacterPanelUI",
                                 "m_openPanelEv": {"m_type": "Global", "m_senderId": "Button", "m_eventId": "open"},
                                 "m_closePanelEv": {"m_type": "Global", "m_senderId": "Button", "m_eventId": "close"}}]},
                              {"name": "Button", "components": [{"type": "ZovObject"}]})");
        panel = Find("Panel")->GetComponent<CharacterPanelUI>();
        kidChar = Find("Kid")->GetComponent<ZovCharacter>();
        Journal().clear();
    }
    Vector2 Anchored() { return Find("Panel")->GetComponent<RectTransform>()->anchoredPosition(); }
    void Send(const std::string& id) {
        BaseSenderEv ev(id);
        ev.m_senderId = "Button";
        game->BroadcastEvent(game->GetObjectById("Button"), ev);
    }

    ZovGameController* game = nullptr;
    CharacterPanelUI* panel = nullptr;
    ZovCharacter* kidChar = nullptr;
};

TEST_F(CharacterPanelTest, StartsHiddenAndSlidesInAndOutOnItsEvents) {
    EXPECT_FALSE(panel->IsShow);
    EXPECT_FALSE(Find("Panel")->activeSelf());
    EXPECT_NEAR(Anchored().x, 277, 1e-4);

    Send("open");
    EXPECT_TRUE(panel->IsShow);
    EXPECT_TRUE(Find("Panel")->activeSelf());  // shown at once, then it slides
    Step(6, 1.0f / 60);                         // 0.1 s of an eased-out 0.2 s slide: 3/4 of the way
    EXPECT_NEAR(Anchored().x, 277 * 0.25f, 2.0f);
    Step(7, 1.0f / 60);
    EXPECT_NEAR(Anchored().x, 0, 1e-4);
    EXPECT_FALSE(panel->IsSliding());

    Send("close");
    EXPECT_FALSE(panel->IsShow);
    EXPECT_TRUE(Find("Panel")->activeSelf());  // stays visible while it slides out
    Step(13, 1.0f / 60);
    EXPECT_NEAR(Anchored().x, 277, 1e-4);
    EXPECT_FALSE(Find("Panel")->activeSelf());

    panel->Show(true, false);
    EXPECT_TRUE(Find("Panel")->activeSelf());
    EXPECT_NEAR(Anchored().x, 0, 1e-4);
}

TEST_F(CharacterPanelTest, EnteringAndLeavingFlagTheCharacterAndEverythingItHolds) {
    panel->OnEnterCharPanel(kidChar);
    for (const char* n : {"Kid", "Cup", "Straw"}) EXPECT_TRUE(game->GetObjectById(n)->IsInCharPanel) << n;
    EXPECT_FALSE(game->GetObjectById("Other")->IsInCharPanel);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Kid.enter", "Cup.enter"}));

    Journal().clear();
    panel->OnExitCharPanel(kidChar);
    for (const char* n : {"Kid", "Cup", "Straw"}) EXPECT_FALSE(game->GetObjectById(n)->IsInCharPanel) << n;
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Kid.exit", "Cup.exit"}));
}

TEST_F(CharacterPanelTest, APressOnThePanelKeepsTouchesAwayFromTheScene) {
    panel->OnPointerDown(true);
    Down(Px(0, 0));
    Up(Px(0, 0));
    EXPECT_TRUE(Journal().empty());
    panel->OnPointerDown(false);
    Down(Px(0, 0));
    Up(Px(0, 0));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Kid.startPress", "Kid.release", "Kid.tap"}));
}

TEST_F(CharacterPanelTest, ACharacterLetOutLandsUnderTheFingerAndTheSameFingerDragsIt) {
    panel->OnEnterCharPanel(kidChar);
    kidChar->CurrentScene = "";
    Journal().clear();
    // The finger is on the panel (its scroll view has it) when the character comes out.
    panel->OnPointerDown(true);
    Down(Px(2, 1));
    panel->OnPointerDown(false);
    panel->OnDetachChar(kidChar, Px(2, 1));
    EXPECT_NEAR(Find("Kid")->position().x, 2, 1e-3);
    EXPECT_NEAR(Find("Kid")->position().y, 1, 1e-3);
    EXPECT_EQ(kidChar->CurrentScene, game->GameSceneName);
    EXPECT_FALSE(game->GetObjectById("Kid")->IsInCharPanel);
    Move(Px(2.5f, 1));
    Up(Px(2.5f, 1));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Kid.startPress", "Kid.startDrag(0,0)", "Kid.exit", "Cup.exit",
                                                   "Kid.drag(50,0)", "Kid.release", "Kid.endDrag(0,0)"}));
}

}  // namespace
