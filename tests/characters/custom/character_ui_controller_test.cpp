/*
 * Drives the character customisation screen through its controller and checks which page shows,
 * what design a character wears and what is written to disk, in what order. The fixture writes
 * persister templates and three saved designs, then boots the persisters, sets the active id and
 * loads a screen built from JSON; a test then selects, tints and sends button events. Two list
 * persisters defined here note their saves in a shared journal, and the trash one also copies the
 * characters file as it finds it, which makes the write order visible. Tests that count writes
 * rely on those logs being empty beforehand: SetUp clears the copies and Open clears the journal.
 */
#include "characters/custom/character_ui_controller.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "characters/custom/character_ui_page_customization.h"
#include "characters/custom/character_ui_reset_char.h"
#include "characters/custom/character_ui_save_customization.h"
#include "characters/custom/character_ui_selection.h"
#include "characters/custom/character_ui_selection_group.h"
#include "characters/custom/temporary_character_ui_save_customization.h"
#include "characters/looks/character_colors.h"
#include "framework/persistence/i_persister.h"
#include "platform/core/file_system.h"
#include "platform/data/component_registry.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/scroll_rect.h"
#include "tests/characters/character_scene.h"
#include "tests/support/null_persister.h"

using namespace platform;
using namespace character_scene;

namespace {

// A file that can't be opened gives an empty string, not an error. Binary mode keeps the bytes as
// they are on disk, so two reads can be compared exactly.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the characters file held when the list was written, so the tests see the write order.
std::vector<std::string>& CharactersFileSeen() {
    // The list is static because the persister that fills it is created by the scene and has no
    // link to the test. It outlives each test, so SetUp has to clear it.
    static std::vector<std::string> seen;
    return seen;
}

}  // namespace

// The trash and moved-object lists writing real files and noting each write.
class TrashFileLog : public Behaviour, public NullPersister, public IObjectTrashList {
    QLLBY_COMPONENT(TrashFileLog)
public:
    void Describe(Fields&) override {}
    void Save(IDataSerializer*) override {
        // The copy is taken before this persister writes its own file. If the characters file were
        // written after the lists, the copy would hold the old text and differ from the final
        // file.
        CharactersFileSeen().push_back(ReadText(ZovCharacterPersister::GetPath()));
        std::ofstream(FileSystem::Join(FileSystem::PersistentDataPath(), "trash.txt")) << "[]";
        Journal().push_back("save trash");
    }
    void AddTrashedObject(ZovObject*) override {}
    void RemoveTrashedObject(ZovObject*) override {}
};
QLLBY_REGISTER_COMPONENT(TrashFileLog);

// Only journals its save and takes no copy of the characters file, so one complete save adds
// exactly one entry to CharactersFileSeen and two to the journal.
class MovedFileLog : public Behaviour, public NullPersister, public IMovedObjectsList {
    QLLBY_COMPONENT(MovedFileLog)
public:
    void Describe(Fields&) override {}
    void Save(IDataSerializer*) override {
        std::ofstream(FileSystem::Join(FileSystem::PersistentDataPath(), "moved.txt")) << "[]";
        Journal().push_back("save moved");
    }
    void AddName(const std::string&) override {}
    void RemoveName(const std::string&) override {}
};
QLLBY_REGISTER_COMPONENT(MovedFileLog);

namespace {

// The customisation screen with two characters in the selection list (adult1, kid1), a large
// adult and a large kid on the dressing page, and save, temporary save and reset buttons.
class CustomizationTest : public CharacterSceneTest {
protected:
    void SetUp() override {
        CharacterSceneTest::SetUp();
        // The template has to exist before Open, whose scene names it among the engine's systems.
        // The two logging persisters sit in it beside the real character persister, so a save on
        // the screen reaches all of them.
        res.Write("Templates/Systems/Persisters.json", R"({"name": "Persisters",
            "components": [{"type": "GamePersisters"}],
            "children": [{"name": "App", "components": [{"type": "ZovPersister"}]},
                         {"name": "Characters", "components": [{"type": "ZovCharacterPersister"}]},
                         {"name": "Location", "components": [{"type": "WalkerLog"}]},
                         {"name": "Trash", "components": [{"type": "TrashFileLog"}]},
                         {"name": "Moved", "components": [{"type": "MovedFileLog"}]}]})");
        // Ids and designs pair up by position: adult1 has {10, 20, 30}, kid1 {40, 50, 60} and kid2
        // {70, 80, 90}. kid2 has a saved design but no entry in the selection list, which two of
        // the tests depend on.
        Designs(R"(["adult1", "kid1", "kid2"])",
                R"([{"m_skinColor": [10, 20, 30, 255]}, {"m_skinColor": [40, 50, 60, 255]},
                    {"m_skinColor": [70, 80, 90, 255]}])");
        res.Write("Scenes/TemporaryScene.json", R"({"name": "TemporaryScene"})");
        CharactersFileSeen().clear();
    }
    // Renames the first node called id and leaves the rest of the JSON alone, so BigAdult is built
    // from adult1's character but can be found under its own path. The text must contain that
    // name: otherwise find returns npos and replace throws.
    static std::string Named(std::string json, const std::string& id, const std::string& name) {
        const std::string from = R"("name": ")" + id + "\"";
        json.replace(json.find(from), from.size(), R"("name": ")" + name + "\"");
        return json;
    }
    // The extra fields are pasted right after the type's closing quote, so they must be empty or
    // begin with a comma, as in ", "m_onSaveEvent": ...".
    static std::string Button(const std::string& name, const std::string& type, const std::string& fields) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "ZovObject"}, {"type": ")" + type + "\"" + fields + "}]}";
    }
    static std::string Ev(const std::string& sender, const std::string& id) {
        return R"({"m_type": "Global", "m_senderId": ")" + sender + R"(", "m_eventId": ")" + id + R"("})";
    }
    // Builds and loads the whole screen anew, so a test may call it several times, once per case,
    // without looks or pages carrying over. A failed assertion in here ends only this helper, not
    // the calling test.
    void Open(const std::string& activeId = "adult1") {
        ZovCharacterPersister* persister = Boot();
        // The active id is set before the scene loads, so the screen opens with that character
        // already chosen.
        persister->SetActiveCharID(activeId);
        const std::string ui = R"(, "m_isForUI": true)";
        // Both save buttons get both large characters as targets, the adult first, although only
        // one section is open at a time.
        const std::string targets =
            R"(, "m_targetSaveCharacter": [{"ref": "/Content/Custom/Adult/BigAdult", "component": "ZovCharacter"},
                                           {"ref": "/Content/Custom/Kid/BigKid", "component": "ZovCharacter"}])";
        res.Write("Scenes/CharacterCustomization.json", R"({"name": "CharacterCustomization", "children": [
            {"name": "Engine", "components": [{"type": "RuvoEngine", "m_systemTemplates":
                ["Templates/Systems/Persisters", "Templates/Systems/Transition"]}]},
            {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": [{"ref": "/Game"}]}]},
            {"name": "Game", "components": [{"type": "CharacterUIController", "m_gameContent": {"ref": "/Content"},
                "m_group": {"ref": "/Content/Selection/List", "component": "CharacterUISelectionGroup"},
                "m_selectedSound": {"m_sfxName": "pick"}}]},
            {"name": "Camera", "pos": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 3}]},
            {"name": "Content", "children": [
              {"name": "Selection", "components": [{"type": "CharacterUIPageSelection"}], "children": [
                {"name": "List", "components": [{"type": "RectTransform"},
                  {"type": "ScrollRect", "content": {"ref": "SelAdult", "component": "RectTransform"}},
                  {"type": "CharacterUISelectionGroup", "m_scroller": {"ref": ".", "component": "ScrollRect"},
                   "m_selectionParticles": {"ref": "Sparkles", "component": "CharacterUIParticlePlayer"}}],
                 "children": [
                  {"name": "SelAdult", "components": [{"type": "RectTransform"}, {"type": "CharacterUISelection"}], "children": [)" +
                                      CharacterJson("adult1", "[0, 0, 0]", ui) + R"(]},
                  {"name": "SelKid", "components": [{"type": "CharacterUISelection"}], "children": [)" +
                                      CharacterJson("kid1", "[2, 0, 0]", ui) + R"(]},
                  {"name": "Sparkles", "components": [{"type": "CharacterUIParticlePlayer"}], "children": [
                    {"name": "Glitter", "components": [{"type": "ParticleSystem"}]}]}]}]},
              {"name": "Custom", "active": false, "components": [{"type": "CharacterUIPageCustomization",
                  "m_adultSection": {"ref": "Adult"}, "m_kidSection": {"ref": "Kid"}}], "children": [
                {"name": "Adult", "active": false, "components": [{"type": "CharacterUICustomization"}], "children": [)" +
                                      Named(CharacterJson("adult1", "[0, 0, 0]", ui), "adult1", "BigAdult") + R"(]},
                {"name": "Kid", "active": false, "components": [{"type": "CharacterUICustomization"}], "children": [)" +
                                      Named(CharacterJson("kid1", "[0, 0, 0]", ui), "kid1", "BigKid") + R"(]}]},
              {"name": "Ui", "components": [{"type": "ZovObject"}]},
              )" + Button("SaveBtn", "CharacterUISaveCustomization", R"(, "m_onSaveEvent": )" + Ev("Ui", "save") + targets) + R"(,
              )" + Button("TempBtn", "TemporaryCharacterUISaveCustomization", R"(, "m_onSaveEvent": )" + Ev("Ui", "temp") + targets) + R"(,
              )" + Button("ResetBtn", "CharacterUIResetChar", R"(, "m_onResetEvent": )" + Ev("Ui", "reset") +
                          R"(, "m_adult": {"ref": "/Content/Custom/Adult/BigAdult", "component": "ZovCharacter"},
                               "m_kid": {"ref": "/Content/Custom/Kid/BigKid", "component": "ZovCharacter"})") + R"(]}]})");
        // The scenes are listed by path but loaded by their last part. TemporaryScene is included
        // because the temporary save leads there.
        app.scenes().SetBuildList({"Scenes/Gameplay", "Scenes/Map", "Scenes/CharacterCustomization", "Scenes/TemporaryScene"});
        ASSERT_TRUE(app.scenes().LoadSceneNow("CharacterCustomization"));
        Step();
        ui_ = Find("Game")->GetComponent<CharacterUIController>();
        ASSERT_NE(ui_, nullptr);
        // Drops whatever booting and loading noted, so the journal holds only what the test itself
        // causes.
        Journal().clear();
    }
    // As the screen's buttons do.
    void Send(const std::string& id) {
        // The sender and event id must match those given to a button by Ev, such as "Ui" and
        // "save"; the button then acts as it would on screen, with no touch involved.
        BaseSenderEv ev(id);
        ev.m_senderId = "Ui";
        ui_->BroadcastEvent(ui_->GetObjectById("Ui"), ev);
    }
    CharacterUISelection* Sel(const std::string& name) {
        return Find("Content/Selection/List/" + name)->GetComponent<CharacterUISelection>();
    }
    static std::vector<uint8_t> Skin(ZovCharacter* c) { return c->CharacterView()->GetCharacterUnitData().m_skinColor; }
    // Changes only the look the character wears. The saved record keeps its colour until something
    // saves, and the tests for resetting and for refused saves rest on that difference.
    static void Tint(ZovCharacter* c, std::vector<uint8_t> bytes) {
        c->node()->GetComponent<CharacterSkinController>()->SetSkinColor(CharacterColors::FromBytes(bytes));
    }
    // Reads the persister's record, not the file, and dereferences it unchecked, so the id must
    // have a saved design.
    std::vector<uint8_t> SavedSkin(const std::string& id) { return Persister()->GetUnitDataByID(id)->m_skinColor; }
    // Looks at the whole chain of parents: a section that is itself active still counts as hidden
    // while its page is off.
    bool Shown(const std::string& path) { return Find(path)->activeInHierarchy(); }

    CharacterUIController* ui_ = nullptr;
};

TEST_F(CustomizationTest, ATapSelectsWithSoundAndATapOnTheActiveOneOpensIt) {
    Open("adult1");
    Node* sparkles = Find("Content/Selection/List/SelAdult/Sparkles");
    ASSERT_NE(sparkles, nullptr) << "the sparkles start on the active character";

    // The first tap only makes kid1 the active character. The same call further down opens the
    // dressing page, because by then kid1 is already active.
    Sel("SelKid")->SelectChar();
    EXPECT_EQ(Persister()->GetActiveCharID(), "kid1");
    EXPECT_TRUE(ReadText(ZovCharacterPersister::GetPath()).find("\"kid1\"") != std::string::npos);
    // The pointer was taken while the sparkles sat under SelAdult, so this shows the same node
    // being moved to the new selection.
    EXPECT_EQ(sparkles->parent()->name(), "SelKid");
    EXPECT_TRUE(Sel("SelKid")->IsSelected());
    EXPECT_FALSE(Sel("SelAdult")->IsSelected());
    EXPECT_TRUE(Shown("Content/Selection")) << "a first tap does not open the character";
    EXPECT_FALSE(Shown("Content/Custom"));

    Sel("SelKid")->SelectChar();
    EXPECT_FALSE(Shown("Content/Selection"));
    EXPECT_TRUE(Shown("Content/Custom/Kid"));
    EXPECT_FALSE(Shown("Content/Custom/Adult"));
    EXPECT_EQ(Sel("SelKid")->Character()->m_charId, "kid1");
}

TEST_F(CustomizationTest, TheActiveIdPicksTheSectionAndItsSavedDesign) {
    struct Case {
        const char* active;
        const char* shown;
        const char* hidden;
        const char* big;
        std::vector<uint8_t> skin;
    };
    // Anything that isn't an adult id opens the kid section, even "teen1", which has no record.
    // Its expected {40, 50, 60} is kid1's design, since BigKid is built from kid1's character.
    const Case cases[] = {
        {"adult1", "Adult", "Kid", "Content/Custom/Adult/BigAdult", {10, 20, 30, 255}},
        {"kid2", "Kid", "Adult", "Content/Custom/Kid/BigKid", {70, 80, 90, 255}},
        // Without a saved record the looks stay as they were (the kid's from set-up).
        {"teen1", "Kid", "Adult", "Content/Custom/Kid/BigKid", {40, 50, 60, 255}},
    };
    for (const Case& c : cases) {
        // Reopening for each case matters: without a fresh BigKid, the teen1 case would start from
        // the {70, 80, 90} that kid2 left on it.
        Open(c.active);
        ui_->ToCustomizationPage();
        EXPECT_TRUE(Shown(std::string("Content/Custom/") + c.shown)) << c.active;
        EXPECT_FALSE(Shown(std::string("Content/Custom/") + c.hidden)) << c.active;
        ZovCharacter* big = Char(c.big);
        // The large character takes over the active id, so a later save goes to the record of the
        // character that was chosen.
        EXPECT_EQ(big->m_charId, c.active);
        EXPECT_EQ(Skin(big), c.skin) << c.active;
        ui_->ToSelectionPage();
        EXPECT_TRUE(Shown("Content/Selection"));
        // Uses activeSelf because each section must be switched off itself. Under a hidden page
        // Shown would be false either way, and a section left on would reappear with the next
        // character.
        EXPECT_FALSE(Find("Content/Custom")->activeSelf());
        EXPECT_FALSE(Find("Content/Custom/Adult")->activeSelf());
        EXPECT_FALSE(Find("Content/Custom/Kid")->activeSelf());
    }
}

TEST_F(CustomizationTest, SavingWritesTheDesignThenTheListsAndShowsItInTheSelection) {
    Open("adult1");
    ui_->ToCustomizationPage();
    ZovCharacter* big = Char("Content/Custom/Adult/BigAdult");
    Tint(big, {200, 0, 0, 255});
    const std::string before = ReadText(ZovCharacterPersister::GetPath());
    Send("save");
    EXPECT_EQ(SavedSkin("adult1"), (std::vector<uint8_t>{200, 0, 0, 255}));
    // Only the active character's record may change, although the save button also has the large
    // kid among its targets.
    EXPECT_EQ(SavedSkin("kid1"), (std::vector<uint8_t>{40, 50, 60, 255}));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"save trash", "save moved"}));
    const std::string after = ReadText(ZovCharacterPersister::GetPath());
    EXPECT_NE(after, before);
    // Asserted before indexing, and it also shows that one save writes the trash list once.
    ASSERT_EQ(CharactersFileSeen().size(), 1u);
    EXPECT_EQ(CharactersFileSeen()[0], after) << "the characters file is written before the lists";
    EXPECT_TRUE(Shown("Content/Selection"));
    EXPECT_FALSE(Shown("Content/Custom"));
    // The small adult in the list is a separate character from the large one that was tinted, so
    // its new colour shows that the design was passed on.
    EXPECT_EQ(Skin(Sel("SelAdult")->Character()), (std::vector<uint8_t>{200, 0, 0, 255}));
}

TEST_F(CustomizationTest, ResettingBringsTheLastSavedDesignBackAndWritesNothing) {
    Open("adult1");
    ui_->ToCustomizationPage();
    ZovCharacter* big = Char("Content/Custom/Adult/BigAdult");
    Tint(big, {1, 2, 3, 255});
    Send("save");
    ui_->ToCustomizationPage();
    // Two tints follow the save, so a reset that only undid the last change would give {4, 5, 6}
    // instead of {1, 2, 3}.
    Tint(big, {4, 5, 6, 255});
    Tint(big, {7, 8, 9, 255});
    // The save above filled both logs. They are emptied here so that the checks below see only
    // what the reset does.
    Journal().clear();
    CharactersFileSeen().clear();
    const std::string before = ReadText(ZovCharacterPersister::GetPath());
    Send("reset");
    EXPECT_EQ(Skin(big), (std::vector<uint8_t>{1, 2, 3, 255}));
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(ReadText(ZovCharacterPersister::GetPath()), before);
    // Leaving without saving keeps the saved design too.
    Tint(big, {7, 8, 9, 255});
    // Leaves with an unsaved {7, 8, 9} on the large adult; opening the page again must show the
    // saved {1, 2, 3}.
    ui_->ToSelectionPageAndReset();
    ui_->ToCustomizationPage();
    EXPECT_EQ(Skin(big), (std::vector<uint8_t>{1, 2, 3, 255}));
    EXPECT_EQ(SavedSkin("adult1"), (std::vector<uint8_t>{1, 2, 3, 255}));
}

TEST_F(CustomizationTest, TheTemporarySaveWritesInTheSameOrderThenLeaves) {
    Open("kid1");
    ui_->ToCustomizationPage();
    Tint(Char("Content/Custom/Kid/BigKid"), {9, 9, 9, 255});
    Send("temp");
    EXPECT_EQ(SavedSkin("kid1"), (std::vector<uint8_t>{9, 9, 9, 255}));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"save trash", "save moved"}));
    ASSERT_EQ(CharactersFileSeen().size(), 1u);
    // Equality with the file as it is now means it had its final text before the lists were saved
    // and wasn't changed afterwards.
    EXPECT_EQ(CharactersFileSeen()[0], ReadText(ZovCharacterPersister::GetPath()));
    // The scene change needs further frames to take effect, so the records and files are checked
    // first and the active scene only after stepping.
    Step(2);
    EXPECT_EQ(app.scenes().activeScene()->name(), "TemporaryScene");
}

TEST_F(CustomizationTest, UpdatingAllRecordsKeepsTheCharactersNotInTheList) {
    Open("adult1");
    // Tints the small kid in the list, not the large one, because the records are refreshed here
    // from the list's characters.
    Tint(Sel("SelKid")->Character(), {5, 5, 5, 255});
    ui_->UpdateAllCharacterData();
    EXPECT_EQ(SavedSkin("kid1"), (std::vector<uint8_t>{5, 5, 5, 255}));
    EXPECT_EQ(SavedSkin("adult1"), (std::vector<uint8_t>{10, 20, 30, 255}));
    // kid2 isn't in the list, so rebuilding the records from the list alone would lose it. The
    // assertion also guards the unchecked dereference in SavedSkin.
    ASSERT_TRUE(Persister()->GetUnitDataByID("kid2"));
    EXPECT_EQ(SavedSkin("kid2"), (std::vector<uint8_t>{70, 80, 90, 255}));
}

TEST_F(CustomizationTest, SavingOutsideTheScreenLogsAndWritesNothing) {
    Open("adult1");
    auto* save = Find("Content/SaveBtn")->GetComponent<CharacterUISaveCustomization>();
    // Initialising with null takes away the button's link to the screen, so the save below has no
    // controller to work with and must stop with a log line, leaving the journal, file and record
    // alone.
    save->InitComponent(nullptr, nullptr);
    Tint(Char("Content/Custom/Adult/BigAdult"), {3, 3, 3, 255});
    const std::string before = ReadText(ZovCharacterPersister::GetPath());
    save->SaveCharacter();
    EXPECT_TRUE(log.Contains("only on the customisation screen"));
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(ReadText(ZovCharacterPersister::GetPath()), before);
    EXPECT_EQ(SavedSkin("adult1"), (std::vector<uint8_t>{10, 20, 30, 255}));
}

TEST_F(CustomizationTest, AFingerThatMovesFivePixelsScrollsTheListInstead) {
    Open("adult1");
    CharacterUISelection* kid = Sel("SelKid");
    auto* scroller = Find("Content/Selection/List")->GetComponent<ScrollRect>();
    struct Case {
        Vector2 to;
        bool handedOver;
    };
    // The limit is straight-line distance and includes 5: (4, 3) is exactly 5 pixels away and
    // hands the drag over, though neither axis reaches 5, while 4.9 pixels straight up does not.
    const Case cases[] = {{{103, 100}, false}, {{100, 104.9f}, false}, {{104, 103}, true}, {{90, 100}, true}};
    for (const Case& c : cases) {
        PointerEventData ev;
        ev.position = {100, 100};
        // The event starts out belonging to the list entry. Handing over means that the entry
        // replaces this node with the scroller's, so later drag events go there.
        ev.pointerDrag = kid->node();
        kid->OnBeginDrag(ev);
        ev.position = c.to;
        kid->OnDrag(ev);
        EXPECT_EQ(ev.pointerDrag.Get() == scroller->node(), c.handedOver) << c.to.x << "," << c.to.y;
        EXPECT_EQ(scroller->isDragging(), c.handedOver) << c.to.x << "," << c.to.y;
        // Ends the drag on both sides, whichever of them held it, so the next case starts with
        // neither in the middle of one.
        kid->OnEndDrag(ev);
        scroller->OnEndDrag(ev);
    }
    EXPECT_EQ(Persister()->GetActiveCharID(), "adult1") << "dragging selects nothing";
}

}  // namespace
