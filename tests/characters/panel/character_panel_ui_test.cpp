/*
 * Runs the character panel in small scenes written as inline JSON and checks where characters end
 * up, which flags they carry and which input reaches them. The three fixtures go from the bare
 * panel, through its list of slots, to dragging a character out of a scrolling list. Log
 * components write into one shared Journal, which tests clear just before the action they care
 * about. Slides and slot changes take several frames, so tests step the game before reading final
 * positions. Some tests call SetUp again to get a fresh scene, which also replaces the fixture's
 * pointers.
 */
#include "characters/panel/character_panel_ui.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "characters/panel/character_panel_ui_scroll_rect.h"
#include "characters/panel/character_panel_ui_view.h"
#include "characters/zov_character.h"
#include "props/general/zov_fan.h"
#include "play/physics/colliders/zov_place_collider.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "platform/data/component_registry.h"
#include "play/engine/components/i_on_enter_char_panel.h"
#include "play/engine/components/i_on_exit_char_panel.h"
#include "tests/support/game_scene.h"

using namespace platform;
using namespace game_scene;

// Scene JSON names components by their type, so InputLog has to be registered before a scene that
// uses it is loaded.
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

// The panel here has no slots, which leaves the slide, the flags and the handling of touches to be
// tested by direct calls.
class CharacterPanelTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // A kid holding a cup with a straw and a running fan, and a bystander with its own fan.
        const std::string kid = R"({"name": "Kid", "components": [{"type": "ZovObject"}, {"type": "ZovCharacter"},
              {"type": "PanelLog"}, {"type": "InputLog"}], "children": [
            {"name": "TapArea", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true}, {"type": "ZovTapArea"}]},
            {"name": "Cup", "components": [{"type": "ZovObject"}, {"type": "PanelLog"}], "children": [
              {"name": "Straw", "components": [{"type": "ZovObject"}]}]},
            {"name": "Fan", "components": [{"type": "ZovObject"}, {"type": "ZovFan"}]}]})";
        game = LoadGameplay(kid + R"(, {"name": "Other", "components": [{"type": "ZovObject"}, {"type": "PanelLog"},
                                {"type": "ZovFan"}]})",
                            R"({"name": "Panel", "components": [{"type": "ZovObject"}, {"type": "RectTransform"},
                                {"type": "CharacterPanelUI",
                                 "m_openPanelEv": {"m_type": "Global", "m_senderId": "Button", "m_eventId": "open"},
                                 "m_closePanelEv": {"m_type": "Global", "m_senderId": "Button", "m_eventId": "close"}}]},
                              {"name": "Button", "components": [{"type": "ZovObject"}]})");
        panel = Find("Panel")->GetComponent<CharacterPanelUI>();
        kidChar = Find("Kid")->GetComponent<ZovCharacter>();
        // The fans are switched on after loading, so a fan found off later was turned off by the
        // panel. The journal is cleared last to drop whatever the setup wrote.
        for (const char* fan : {"Kid/Fan", "Other"}) Find(fan)->GetComponent<ZovFan>()->SetOn(true, false);
        Journal().clear();
    }
    Vector2 Anchored() { return Find("Panel")->GetComponent<RectTransform>()->anchoredPosition(); }
    // The panel's open and close settings name both a sender and an event, so the event must carry
    // "Button" as its sender as well as the matching id.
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
    // The scene gives no hide position, so 277 is the panel's own default offset to the right; 0
    // is its place when shown.
    EXPECT_NEAR(Anchored().x, 277, 1e-4);

    Send("open");
    EXPECT_TRUE(panel->IsShow);
    EXPECT_TRUE(Find("Panel")->activeSelf());  // shown at once, then it slides
    Step(6, 1.0f / 60);                         // 0.1 s of an eased-out 0.2 s slide: 3/4 of the way
    // Half of the time with a quadratic ease-out covers 1 - 0.5 * 0.5 = 0.75 of the way, which
    // leaves 277 * 0.25 = 69.25. The wide tolerance allows for a frame's difference in when the
    // slide starts.
    EXPECT_NEAR(Anchored().x, 277 * 0.25f, 2.0f);
    // With the 6 frames before, this makes 13 frames or about 0.217 s, just past the 0.2 s slide.
    // Twelve would land exactly on the end and depend on rounding.
    Step(7, 1.0f / 60);
    EXPECT_NEAR(Anchored().x, 0, 1e-4);
    EXPECT_FALSE(panel->IsSliding());

    Send("close");
    EXPECT_FALSE(panel->IsShow);
    EXPECT_TRUE(Find("Panel")->activeSelf());  // stays visible while it slides out
    // The object is switched off once the slide has finished, not when the close event arrives.
    Step(13, 1.0f / 60);
    EXPECT_NEAR(Anchored().x, 277, 1e-4);
    EXPECT_FALSE(Find("Panel")->activeSelf());

    // The second argument turns the slide off, so the panel is in place without a single step.
    panel->Show(true, false);
    EXPECT_TRUE(Find("Panel")->activeSelf());
    EXPECT_NEAR(Anchored().x, 0, 1e-4);
}

TEST_F(CharacterPanelTest, EnteringAndLeavingFlagTheCharacterAndEverythingItHolds) {
    panel->OnEnterCharPanel(kidChar);
    // The straw is a child of the cup, so this also shows that the flag reaches objects nested
    // deeper than the character's own children.
    for (const char* n : {"Kid", "Cup", "Straw"}) EXPECT_TRUE(game->GetObjectById(n)->IsInCharPanel) << n;
    EXPECT_FALSE(game->GetObjectById("Other")->IsInCharPanel);
    // The straw and the kid's fan carry no PanelLog and so leave no line. The bystander does carry
    // one, so its absence here means that it was not notified.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Kid.enter", "Cup.enter"}));
    EXPECT_FALSE(Find("Kid/Fan")->GetComponent<ZovFan>()->IsOn()) << "a fan the kid holds goes off";
    EXPECT_TRUE(Find("Other")->GetComponent<ZovFan>()->IsOn());

    Journal().clear();
    panel->OnExitCharPanel(kidChar);
    for (const char* n : {"Kid", "Cup", "Straw"}) EXPECT_FALSE(game->GetObjectById(n)->IsInCharPanel) << n;
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Kid.exit", "Cup.exit"}));
}

TEST_F(CharacterPanelTest, APressOnThePanelKeepsTouchesAwayFromTheScene) {
    // The same press is made twice at the kid's tap area. The first is swallowed while the panel
    // holds the pointer, and the second gives a full tap, which proves that the spot itself
    // responds.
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
    // Mirrors a character kept in the panel, which belongs to no scene. The detach below has to
    // fill this in with the game's scene name.
    kidChar->CurrentScene = "";
    Journal().clear();
    // The finger is on the panel (its scroll view has it) when the character comes out.
    panel->OnPointerDown(true);
    // The scene never sees this press because the panel has the pointer. The single startPress in
    // the journal therefore comes from the detach, which hands the finger over to the kid.
    Down(Px(2, 1));
    panel->OnPointerDown(false);
    panel->OnDetachChar(kidChar, Px(2, 1));
    EXPECT_NEAR(Find("Kid")->position().x, 2, 1e-3);
    EXPECT_NEAR(Find("Kid")->position().y, 1, 1e-3);
    EXPECT_EQ(kidChar->CurrentScene, game->GameSceneName);
    EXPECT_FALSE(game->GetObjectById("Kid")->IsInCharPanel);
    // Half a world unit is 50 pixels at this screen scale, hence the drag of (50,0). The press and
    // the start of the drag come before the exit lines, and no tap follows because the finger has
    // dragged.
    Move(Px(2.5f, 1));
    Up(Px(2.5f, 1));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Kid.startPress", "Kid.startDrag(0,0)", "Kid.exit", "Cup.exit",
                                                   "Kid.drag(50,0)", "Kid.release", "Kid.endDrag(0,0)"}));
}

// Five slots down the right edge of an 800 x 600 screen overlay, 140 px apart, and three kids.
class PanelSlotsTest : public GameSceneTest {
protected:
    // The Hands child carries a place collider, so tests can see whether things may still be
    // placed on a kid while it sits in the panel.
    static std::string Kid(const std::string& name, float x, float y) {
        return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) + ", " + std::to_string(y) +
               R"(, 0], "components": [{"type": "ZovObject"}, {"type": "ZovCharacter", "m_isAdult": false}],
                   "children": [{"name": "Hands", "components": [{"type": "ZovPlaceCollider"}]}]})";
    }
    void SetUp() override {
        GameSceneTest::SetUp();
        std::string slots;
        // The offsets are measured from the screen's centre: y runs 250, 110, -30, -170, -310 for
        // five slots. At 100 pixels per world unit slot 0 is at world (3, 2.5), exactly where kid
        // C is placed, and slot 3 is at (3, -1.7).
        for (int i = 0; i < slotCount; ++i)
            slots += std::string(i ? "," : "") + R"({"name": "Slot)" + std::to_string(i) +
                     R"(", "components": [{"type": "RectTransform", "anchoredPosition": [300, )" +
                     std::to_string(250 - 140 * i) + R"(]}, {"type": "CharacterPanelUIViewSlot"}]})";
        // The hide position is set to 0, so the slots lie in the same place whether the panel
        // counts as shown or hidden.
        game = LoadGameplay(Kid("A", -3, 0) + "," + Kid("B", -2, 0) + "," + Kid("C", 3, 2.5f),
                            R"({"name": "Canvas", "components": [{"type": "RectTransform", "sizeDelta": [800, 600]},
                                {"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}], "children": [
                              {"name": "Panel", "components": [{"type": "ZovObject"}, {"type": "RectTransform", "sizeDelta": [800, 600]},
                                {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [
                                  {"m_unmoveColliderPart": {"ref": "CharPanelPlaceColliderPart"}}]},
                                {"type": "CharacterPanelUI", "m_hidePosition": [0, 0]}], "children": [
                                {"name": "CharPanelPlaceColliderPart", "components": [{"type": "RectTransform"},
                                  {"type": "BoxCollider2D", "isTrigger": true}, {"type": "ZovPlaceColliderPart"}]},
                                {"name": "View", "components": [{"type": "RectTransform", "sizeDelta": [800, 600]},
                                  {"type": "CharacterPanelUIView"}], "children": [)" + slots + "]}]}]}");
        panel = Find("Canvas/Panel")->GetComponent<CharacterPanelUI>();
        view = panel->View();
        for (const char* n : {"A", "B", "C"}) {
            // Kids are indexed by letter, A to 0 and so on. The character id differs from the
            // object's name: "kidC" is what the log messages use and "C" is what object lookups
            // use.
            kids[n[0] - 'A'] = Find(n)->GetComponent<ZovCharacter>();
            kids[n[0] - 'A']->m_charId = std::string("kid") + n;
        }
    }
    // Which slot each kid sits in ("-" for none), once the animations have run.
    std::string Where() {
        // Stepping comes first, so a bare call to Where() is also how the tests let running
        // animations finish. The result has one character per kid in the order A, B, C: "021"
        // means A in slot 0, B in slot 2 and C in slot 1.
        Step(8, kDt);
        std::string out;
        for (ZovCharacter* k : kids) {
            Node* parent = k->node()->parent();
            out += parent && parent->name().starts_with("Slot") ? parent->name().substr(4) : "-";
        }
        return out;
    }
    // Puts a kid straight into a given slot, going round the choice of slot that AddChar makes.
    void Park(int slot, ZovCharacter* kid) { view->Slots()[static_cast<size_t>(slot)]->AddCharacterAtRuntime(kid); }

    // SetUp reads this while building the scene, and gtest has already run SetUp by the time a
    // test body starts. A test that wants another count has to change it and then call SetUp
    // again.
    int slotCount = 5;
    ZovGameController* game = nullptr;
    CharacterPanelUI* panel = nullptr;
    CharacterPanelUIView* view = nullptr;
    ZovCharacter* kids[3] = {};
};

TEST_F(PanelSlotsTest, ADropNearATakenSlotPushesTheRestDown) {
    Park(0, kids[0]);
    Park(1, kids[1]);
    ASSERT_EQ(Where(), "01-");
    panel->AddChar(kids[2]);  // C stands right on slot 0
    // The dropped kid goes in after the taken slot, not in place of its occupant: A keeps slot 0,
    // C takes slot 1 and B moves down to slot 2.
    EXPECT_EQ(Where(), "021");
    EXPECT_TRUE(kids[2]->CurrentScene.empty());
    EXPECT_TRUE(game->GetObjectById("C")->IsInCharPanel);
    // A kid in the panel must not accept objects, so its own place collider is closed.
    EXPECT_FALSE(kids[2]->node()->Find("Hands")->GetComponent<ZovPlaceCollider>()->IsAccessible());
    Node* c = kids[2]->node();
    EXPECT_NEAR(c->localPosition().x, 0, 1e-4);
    // Scene units become canvas pixels under a slot, so a character is enlarged to 25 while it
    // rests there.
    EXPECT_NEAR(c->localScale().x, 25, 1e-4);
    EXPECT_FALSE(panel->SlotViewIsAnimating());
    EXPECT_NEAR(Find("Canvas/Panel/View/Slot1")->GetComponent<RectTransform>()->rect().height, 120, 1e-3);
}

TEST_F(PanelSlotsTest, TheListStaysFilledFromTheTop) {
    struct Case {
        const char* what;
        int parked;  // kids A.. parked from slot 0
        Vector3 drop;
        const char* where;
    };
    // The first drop lies on slot 3, yet C goes to slot 1 because A fills slot 0 and the list may
    // not have gaps. A drop far from the slots acts as if made at the top: with A and B parked, C
    // goes in behind A and pushes B to slot 2.
    const Case cases[] = {
        {"near an empty slot: the first empty one", 1, {3, -1.7f, 0}, "0-1"},
        {"far from every slot, slot 0 taken: the list moves down", 2, {-3, -2.5f, 0}, "021"},
        {"far from every slot, empty list: slot 0", 0, {-3, -2.5f, 0}, "--0"},
    };
    for (const Case& c : cases) {
        // Each case needs a new scene, or kids parked by the one before would still fill its
        // slots.
        SetUp();
        for (int i = 0; i < c.parked; ++i) Park(i, kids[i]);
        kids[2]->node()->SetPosition(c.drop);
        panel->AddChar(kids[2]);
        EXPECT_EQ(Where(), c.where) << c.what;
    }
}

TEST_F(PanelSlotsTest, CompactingMovesCharactersUpAndShrinksTheEmptyEnd) {
    Park(0, kids[0]);
    Park(1, kids[1]);
    Park(2, kids[2]);
    Where();
    // The gap is made by hand: the slot forgets the kid and the kid's node leaves the slot. Both
    // are needed, as the slot's record and the node's parent are separate. AutoFit is then the one
    // thing that can close the gap.
    view->Slots()[1]->ClearCharacter();
    kids[1]->node()->SetParent(Find("Content"), true);
    view->AutoFit();
    EXPECT_EQ(Where(), "0-1");
    EXPECT_FALSE(Find("Canvas/Panel/View/Slot2")->activeSelf());
    EXPECT_NEAR(Find("Canvas/Panel/View/Slot2")->GetComponent<RectTransform>()->rect().height, 0, 1e-3);
    // With A and C in slots 0 and 1, slot 2 is the first empty one, and -1 says that no filled
    // slot follows it.
    EXPECT_EQ(view->FindEmptySlotIndex(), 2);
    EXPECT_EQ(view->FindNextUnemptyIndex(2), -1);
}

TEST_F(PanelSlotsTest, AFullListRefusesADropAndTheCharacterStaysInTheScene) {
    slotCount = 2;
    SetUp();
    Park(0, kids[0]);
    Park(1, kids[1]);
    Where();
    // Set by hand so the check below can tell an untouched scene name from one that was cleared
    // and left empty.
    kids[2]->CurrentScene = game->GameSceneName;
    const Vector3 before = kids[2]->node()->position();
    // The refusal has to leave no trace: parent, position, scene name, panel flag and the open
    // hands are all compared with their state before the drop.
    panel->AddChar(kids[2]);
    EXPECT_EQ(Where(), "01-");
    EXPECT_EQ(kids[2]->node()->parent(), Find("Content"));
    EXPECT_NEAR(Vector3::Distance(kids[2]->node()->position(), before), 0, 1e-4);
    EXPECT_EQ(kids[2]->CurrentScene, game->GameSceneName);
    EXPECT_FALSE(game->GetObjectById("C")->IsInCharPanel);
    EXPECT_TRUE(kids[2]->node()->Find("Hands")->GetComponent<ZovPlaceCollider>()->IsAccessible());
    EXPECT_TRUE(log.Contains("kidC stays in the scene"));
}

// The character itself turns the panel's place down while a character is still moving in or no
// slot is free, so such a drop is never taken.
TEST_F(PanelSlotsTest, ACharacterRefusesThePanelWhileASlotAnimatesOrNoneIsFree) {
    slotCount = 2;
    SetUp();
    // This is the panel's own drop area, the part that a dragged character asks about.
    auto* place = Find("Canvas/Panel/CharPanelPlaceColliderPart")->GetComponent<ZovPlaceColliderPart>();
    ASSERT_TRUE(place);
    EXPECT_TRUE(kids[2]->IsValidToCollide(place)) << "empty list";
    // AddChar leaves the slot animating until frames are stepped, so the check right after it sees
    // the busy state. The Where() that follows ends the animation, and the same question then gets
    // a yes.
    panel->AddChar(kids[0]);
    EXPECT_FALSE(kids[2]->IsValidToCollide(place)) << "a slot animating";
    Where();
    EXPECT_TRUE(kids[2]->IsValidToCollide(place)) << "one slot free";
    Park(1, kids[1]);
    Where();
    EXPECT_FALSE(kids[2]->IsValidToCollide(place)) << "full";
}

TEST_F(PanelSlotsTest, SetUpNamesEveryCharacterThatGetsNoSlot) {
    slotCount = 1;
    SetUp();
    log.Clear();
    // Three characters meet one slot: A gets it, and the other two are named together in a single
    // error rather than in one each.
    view->AfterInitComponent({kids[0], kids[1], kids[2]});
    EXPECT_EQ(Where(), "0--");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "kidB, kidC"), 1);
}

TEST_F(PanelSlotsTest, SelectingGrowsTheCharacterAndDeselectingShrinksItBack) {
    Park(0, kids[0]);
    Where();
    CharacterPanelUIViewSlot* slot = view->Slots()[0];
    view->SetSelectedSlot(slot);
    Step(8, kDt);
    // A selected character grows from its resting 25 to 26, and needs frames to do so in both
    // directions.
    EXPECT_NEAR(kids[0]->node()->localScale().x, 26, 1e-4);
    EXPECT_EQ(view->SelectedSlot(), slot);
    view->SetSelectedSlot(nullptr);
    Step(8, kDt);
    EXPECT_NEAR(kids[0]->node()->localScale().y, 25, 1e-4);
    EXPECT_EQ(view->SelectedSlot(), nullptr);
}

// A 200 x 600 panel on the right edge of the screen (x 600..800) whose view scrolls vertically.
// The slots sit 150 px apart from the top; kid A is parked in slot 0 at screen (700, 500).
class PanelDragOutTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        std::string slots;
        // The slots sit at 200, 50 and -100 from the centre of the content, which lies at screen y
        // 300 before any scrolling. That puts slot 0 at 300 + 200 = 500.
        for (int i = 0; i < 3; ++i)
            slots += std::string(i ? "," : "") + R"({"name": "Slot)" + std::to_string(i) +
                     R"(", "components": [{"type": "RectTransform", "anchoredPosition": [0, )" +
                     std::to_string(200 - 150 * i) + R"(], "sizeDelta": [100, 120]}, {"type": "Image"},
                       {"type": "CharacterPanelUIViewSlot"}]})";
        // The scroll view has no inertia and no limits, so the content follows the finger exactly
        // and stops with it. The scroll distances in the tests depend on that.
        game = LoadGameplay(
            R"({"name": "A", "pos": [-3, 0, 0], "components": [{"type": "ZovObject"}, {"type": "ZovCharacter"},
                  {"type": "InputLog"}], "children": [
                {"name": "TapArea", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
                  {"type": "ZovTapArea"}]}]})",
            R"({"name": "Canvas", "components": [{"type": "RectTransform", "sizeDelta": [800, 600]},
                {"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}], "children": [
              {"name": "Panel", "components": [{"type": "ZovObject"},
                {"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5],
                 "sizeDelta": [200, 600]},
                {"type": "CharacterPanelUI"}], "children": [
                {"name": "View", "components": [{"type": "RectTransform", "pivot": [0.5, 1], "anchoredPosition": [0, 300],
                   "sizeDelta": [200, 600]}, {"type": "Image"},
                  {"type": "CharacterPanelUIScrollRect", "content": {"ref": "Content", "component": "RectTransform"},
                   "horizontal": false, "inertia": false, "movementType": "Unrestricted"},
                  {"type": "CharacterPanelUIView"}], "children": [
                  {"name": "Content", "components": [{"type": "RectTransform", "sizeDelta": [200, 600]}],
                   "children": [)" + slots + "]}]}]}]}");
        panel = Find("Canvas/Panel")->GetComponent<CharacterPanelUI>();
        view = panel->View();
        kid = Find("A")->GetComponent<ZovCharacter>();
        // Given a known value so that a character returned to the scene can be recognised by it.
        game->GameSceneName = "Gameplay";
        panel->Show(true, false);
        // These three lines build the state of a kid already living in the panel: held by a slot,
        // flagged as inside and belonging to no scene. The steps after them let the slot's
        // animation end before the journal is cleared.
        view->Slots()[0]->AddCharacterAtRuntime(kid);
        panel->OnEnterCharPanel(kid);
        kid->CurrentScene.clear();
        Step(8, kDt);
        Journal().clear();
    }
    Vector2 ContentPos() { return Find("Canvas/Panel/View/Content")->GetComponent<RectTransform>()->anchoredPosition(); }

    ZovGameController* game = nullptr;
    CharacterPanelUI* panel = nullptr;
    CharacterPanelUIView* view = nullptr;
    ZovCharacter* kid = nullptr;
};

TEST_F(PanelDragOutTest, OnlyALeftwardDragThatLeavesThePanelTakesTheCharacterOut) {
    struct Case {
        const char* what;
        std::vector<Vector2> path;  // after the press at (700, 500)
        bool out;
    };
    // The panel's left edge is at x 600. Stopping at 620 keeps the kid in, while 500 and 560 take
    // it out. The last path first goes right to 790, so what counts is where the finger gets to,
    // not its first direction.
    const Case cases[] = {
        {"rightward", {{740, 500}, {790, 480}}, false},
        {"leftward inside the panel", {{660, 500}, {620, 500}}, false},
        {"downward: the list scrolls", {{700, 440}, {700, 380}}, false},
        {"leftward out of the panel", {{650, 500}, {500, 500}}, true},
        {"right first, then left past the start and out", {{790, 500}, {560, 500}}, true},
    };
    for (const Case& c : cases) {
        // A kid taken out by one case would be missing for the next, so the scene is built anew.
        SetUp();
        Down({700, 500});
        for (Vector2 p : c.path) Move(p);
        // Read while the finger is still down, because the character leaves during the drag and
        // not on release.
        const bool out = view->Slots()[0]->Character() == nullptr;
        EXPECT_EQ(out, c.out) << c.what;
        EXPECT_EQ(kid->CurrentScene, c.out ? "Gameplay" : "") << c.what;
        EXPECT_EQ(game->GetObjectById("A")->IsInCharPanel, !c.out) << c.what;
        Up(c.path.back());
        Step(8, kDt);
        if (!c.out) {
            // The press had selected the kid and enlarged it, so a drag that keeps it inside has
            // to bring it back to the resting scale.
            EXPECT_NEAR(kid->node()->localScale().x, 25, 1e-4) << c.what << ": shrinks back on release";
        }
    }
}

TEST_F(PanelDragOutTest, TheCharacterLeavingTakesTheRestOfTheDragAndTheListClosesTheGap) {
    Down({700, 500});
    // The first move stays inside the panel, as 650 is right of its edge at 600, and the second
    // crosses it.
    Move({650, 500});
    Move({500, 500});
    ASSERT_EQ(view->Slots()[0]->Character(), nullptr);
    // The scroll view has to let go of the finger, or the list would scroll along while the kid is
    // dragged about the scene.
    EXPECT_FALSE(view->Scroller()->isDragging());
    EXPECT_EQ(view->SelectedSlot(), nullptr);
    // Put under the finger: screen (500, 500) is world (1, 2).
    EXPECT_NEAR(kid->node()->position().x, 1, 1e-3);
    EXPECT_NEAR(kid->node()->position().y, 2, 1e-3);
    const Vector2 content = ContentPos();
    // Clears the lines from the handover, so the next check sees what this one move produces: from
    // (500, 500) to (400, 300) is (-100, -200).
    Journal().clear();
    Move({400, 300});
    // The play input drags the character; the list stays put.
    EXPECT_NEAR(Vector2::Distance(ContentPos(), content), 0, 1e-4);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.drag(-100,-200)"}));
    Up({400, 300});
    Step(8, kDt);
    // The kid was the only one in the list, so there is nobody to move up and its empty slot folds
    // away.
    EXPECT_FALSE(Find("Canvas/Panel/View/Content/Slot0")->activeSelf());
    EXPECT_NEAR(Find("Canvas/Panel/View/Content/Slot0")->GetComponent<RectTransform>()->rect().height, 0, 1e-3);
    const auto& j = Journal();
    // The handover must not make the finger count twice, so one lift of it gives one release. The
    // order of the release and the end of the drag is left open.
    EXPECT_EQ(std::count(j.begin(), j.end(), "A.release"), 1);
    EXPECT_NE(std::find(j.begin(), j.end(), "A.endDrag(0,0)"), j.end());
}

TEST_F(PanelDragOutTest, ACharacterScrolledAboveTheViewIsHiddenAndComesBack) {
    // The press is well below slot 0 and the finger moves straight up, so this scrolls the list
    // and does not pick up the kid.
    Down({650, 300});
    Move({650, 420});
    Move({650, 520});  // the content is 220 px up: slot 0 sits 20 px above the view's top
    EXPECT_FALSE(kid->node()->activeSelf());
    // Back at 330 the content is just 30 px above where it began, which puts slot 0 at 530, under
    // the view's top at 600, and the kid shows again with the finger still down.
    Move({650, 330});
    EXPECT_TRUE(kid->node()->activeSelf());
    Up({650, 330});
}

}  // namespace
