// The main menu run through the real App loop: greeting, switches, play, more games, the
// language panel, reset of every saved play state, and the screen fit.
#include "app/menu/qllby_zov_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menu/main_screen_controller.h"
#include "app/qllby_zov_locale.h"
#include "app/qllby_zov_system.h"
#include "app/zov_popup.h"
#include "characters/zov_character_persister.h"
#include "framework/audio/bgm_manager.h"
#include "platform/device/url_opener.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "play/persistence/zov_game_persister.h"
#include "play/persistence/zov_moveable_object_persister.h"
#include "play/persistence/zov_trash_persister.h"
#include "tests/app/app_scene_rig.h"

using namespace app_rig;

namespace {

// Loads a menu scene written as JSON through the real App loop, then calls the menu's button
// methods directly and looks at what moved: markers, volumes, sounds, files and the log. Each test
// calls LoadMenu itself, so it can put files, templates or a screen size in place first.
class MenuTest : public AppSceneTest {
protected:
    // The recorder is static and the tests install lambdas that hold a local vector by reference.
    // That vector is gone once the test body ends, so the recorder is cleared here before anything
    // else is torn down.
    void TearDown() override {
        platform::UrlOpener::SetRecorder(nullptr);
        AppSceneTest::TearDown();
    }
    // Builds the scene by splicing the engine node and the link into the JSON, loads it and
    // fetches the two components the tests use. The starter lists the menu controller before the
    // screen controller. The ASSERT at the end only leaves this helper, so a test still runs on
    // after a failed load.
    void LoadMenu(const std::string& link = "https://example.test/more-games") {
        // The menu's m_defaultPlayScene names Map, so a scene of that name has to exist before
        // play can lead there.
        res.Write("Scenes/Map.json", R"({"name": "Map"})");
        Load("Menu", R"({"name": "Menu", "children": [)" + EngineNode() + R"(,
            {"name": "Starter", "components": [{"type": "SceneStarter",
                "m_sceneControllerObjs": [{"ref": "/Controller"}, {"ref": "/Screen"}]}]},
            {"name": "Controller", "components": [{"type": "QllbyZovMenu",
                "m_soundOffBtn": {"ref": "/Canvas/SoundOff"}, "m_bgmOffBtn": {"ref": "/Canvas/MusicOff"},
                "m_popUp": {"ref": "/Canvas/Reset", "component": "ZovPopup"}, "m_defaultPlayScene": "Map",
                "m_menuSfx": [{"m_sfxName": "menu_jingle"}], "m_moreGamesLink": ")" +
                         link + R"("}]},
            {"name": "Screen", "components": [{"type": "MainScreenController",
                "m_main": {"ref": "/Canvas", "component": "RectTransform"},
                "m_bg": {"ref": "/Canvas/Background", "component": "RectTransform"},
                "m_bottomObjectLists": [{"ref": "/Canvas/Bottom", "component": "RectTransform"}]}]},
            {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}],
             "children": [
              {"name": "Background", "components": [{"type": "RectTransform", "sizeDelta": [800, 560]}, {"type": "Image"}]},
              {"name": "Bottom", "components": [{"type": "RectTransform", "anchoredPosition": [0, -250]}]},
              {"name": "SoundOff", "active": false, "components": [{"type": "RectTransform"}]},
              {"name": "MusicOff", "active": true, "components": [{"type": "RectTransform"}]},
              {"name": "Reset", "components": [{"type": "RectTransform"},
                {"type": "CanvasGroup", "alpha": 0, "interactable": false, "blocksRaycasts": false}, {"type": "ZovPopup"}]}]}]})");
        menu = Find("Controller")->GetComponent<QllbyZovMenu>();
        system = System<QllbyZovSystem>();
        ASSERT_TRUE(menu && system && Effects());
    }
    // Reads the node's own switch, not whether its parents are active. The path must exist,
    // because the found node is used unchecked.
    bool Active(const std::string& path) { return Find(path)->activeSelf(); }
    // The popup fades through its CanvasGroup, so its alpha tells how far it has opened: 0 as
    // authored, 1 when fully shown.
    float ResetAlpha() { return Find("Canvas/Reset")->GetComponent<platform::CanvasGroup>()->alpha(); }

    QllbyZovMenu* menu = nullptr;
    QllbyZovSystem* system = nullptr;
};

// The two markers are authored opposite to each other, SoundOff hidden and MusicOff shown, while
// both sound and music are on. MusicOff can therefore only disappear when the menu redraws it,
// which makes the delayed drawing visible to the test.
TEST_F(MenuTest, StartPlaysTheMenuSoundsAndTheWelcomeAndDrawsTheSwitches) {
    LoadMenu();
    Step(1, kDt);  // the scene controllers start on the starter's second frame at the latest
    EXPECT_TRUE(Effecting("menu_jingle"));
    EXPECT_FALSE(Active("Canvas/SoundOff")) << "sound is on at start";
    EXPECT_TRUE(Active("Canvas/MusicOff")) << "the music switch is drawn only after 0.1 s";
    // Twelve more frames carry the menu past the 0.1 s wait, after which the music marker is
    // corrected and the welcome is heard.
    Step(12, kDt);
    EXPECT_FALSE(Active("Canvas/MusicOff"));
    EXPECT_TRUE(Effecting("vo_welcome_ferla"));
    EXPECT_TRUE(AppPersister()->FromMenu);
}

// Flips each switch through a table of steps and checks both volumes and both markers after each
// one, so a switch that also moved the other channel would be noticed. The save file is compared
// before and after.
TEST_F(MenuTest, SwitchesChangeTheLiveVolumesAndTheirMarkersButNeverTheSaveFile) {
    LoadMenu();
    // The delayed drawing of the music marker must be over first, or the marker would still show
    // its authored state in the first rows.
    Step(12, kDt);
    // Taken after the start has settled, so that only a write made by the switches could make the
    // later comparison fail.
    const auto saved = platform::FileSystem::ReadAllText(ZovPersister::GetPath());
    ASSERT_TRUE(saved);
    SfxManager* sfx = Effects();
    BgmManager* bgm = System<AudioSystem>()->GetManager<BgmManager>();
    struct Case {
        const char* what;
        float soundBefore;  // negative: leave the volume as it is
        bool toggleSound;   // else the music
        float sound, music;
        bool soundOff, musicOff;
    };
    // The rows run in order on one menu and each starts from the state the last one left. The
    // third sets the sound to 0.3 before switching off, and the fourth expects 1 rather than 0.3:
    // switching on does not bring back the earlier level.
    const std::vector<Case> cases{
        {"sound off", -1, true, 0, 1, true, false},
        {"sound on", -1, true, 1, 1, false, false},
        {"a quiet sound goes off", 0.3f, true, 0, 1, true, false},
        {"on again is full volume", -1, true, 1, 1, false, false},
        {"music off", -1, false, 1, 0, false, true},
        {"music on", -1, false, 1, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets the volume behind the menu's back, without touching the marker. The -1 in the other
        // rows skips this and keeps the volume reached so far.
        if (c.soundBefore >= 0) sfx->SetVolume(c.soundBefore);
        if (c.toggleSound)
            menu->ToggleSound();
        else
            menu->ToggleBgm();
        EXPECT_FLOAT_EQ(sfx->Volume(), c.sound);
        EXPECT_FLOAT_EQ(bgm->Volume(), c.music);
        // No frame is stepped between the toggle and these checks, so the marker has to change
        // inside the call, unlike the delayed drawing at the start.
        EXPECT_EQ(Active("Canvas/SoundOff"), c.soundOff) << "shown at once";
        EXPECT_EQ(Active("Canvas/MusicOff"), c.musicOff);
    }
    EXPECT_EQ(platform::FileSystem::ReadAllText(ZovPersister::GetPath()), saved);
}

// Follows both ways out of the menu: the link goes to the opener, while play goes through the
// scene transition and ends in the Map scene.
TEST_F(MenuTest, PlayLeadsToThePlaySceneAndMoreGamesOpensTheLink) {
    std::vector<std::string> opened;
    // The recorder collects the address, so the test can compare exactly what was asked for,
    // including that it was asked for once.
    platform::UrlOpener::SetRecorder([&](const std::string& url) { opened.push_back(url); });
    LoadMenu();
    Step(12, kDt);
    menu->OnMoreGames1();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.test/more-games"}));
    menu->ToGame();
    EXPECT_TRUE(Effecting("button_submit"));
    // The target is known as soon as ToGame returns, although the scene itself only changes some
    // frames later.
    EXPECT_EQ(Target(), "Map");
    // Waits for the switch frame by frame but for 30 frames at most, so a transition that never
    // ends fails the next check instead of hanging the test.
    for (int i = 0; i < 30 && app.scenes().activeSceneName() != "Map"; ++i) Step(1, kDt);
    EXPECT_EQ(app.scenes().activeSceneName(), "Map");
}

// A file address stands for the links that are neither web nor store links. The recorder must stay
// empty and the log must mention the refusal, which together show that the link was turned down
// and not just lost.
TEST_F(MenuTest, AMoreGamesLinkThatIsNoWebOrStoreLinkIsRefused) {
    std::vector<std::string> opened;
    platform::UrlOpener::SetRecorder([&](const std::string& url) { opened.push_back(url); });
    LoadMenu("file:///etc/passwd");
    menu->OnMoreGames1();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.Contains("refused"));
}

// The panel is the node that carries the locale system itself. Showing it and hiding it therefore
// switches that node, while the system goes on answering for texts even when hidden.
TEST_F(MenuTest, TheLanguageButtonShowsThePanelAndAChoiceHidesIt) {
    LoadMenu();
    auto* locale = System<QllbyZovLocale>();
    ASSERT_TRUE(locale);
    EXPECT_FALSE(locale->node()->activeSelf()) << "hidden from the start";
    menu->ShowLanguagePanel();
    EXPECT_TRUE(locale->node()->activeSelf());
    // Choosing a language does two things in one call: it hides the panel and changes the texts,
    // so "play" is then answered with "Jouer".
    locale->SetLanguage("fr");
    EXPECT_FALSE(locale->node()->activeSelf());
    EXPECT_EQ(locale->GetLocalizedText("play"), "Jouer");
}

// Fills the data folder with one or more files of each kind of play state, confirms the reset and
// checks each kind on disk. The app settings must come through character for character.
TEST_F(MenuTest, ResetRemovesEveryPlayStateAndKeepsTheAppSettings) {
    LoadMenu();
    Step(12, kDt);
    // The characters file already exists after the start and holds the built-in characters. It has
    // to be read before the changed version is written over it, since the reset is expected to
    // restore exactly this text.
    const std::string defaults = *platform::FileSystem::ReadAllText(ZovCharacterPersister::GetPath());
    // These volumes differ from the live ones, which are 1 at start. If the reset saved the
    // settings from memory, the comparison at the end would show it.
    data.Write("zovdata.txt", R"({"m_bgmVolume":0.25,"m_soundVolume":0.5,"m_runtimeObjectCount":41})");
    data.Write("SceneData/ferlaroom1.json", R"({"m_mainData":{}})");
    data.Write("SceneData/ferlastore2.json", R"({"m_mainData":{}})");
    data.Write("charactersData.txt",
               R"({"activeCharacterID":"kid1","savedCharacterData":{"keyData":[],"valueData":[]}})");
    data.Write("trashlist.json", R"({"m_items":[{"m_itemName":"Cup3","m_relatedItem":null}]})");
    data.Write("moveableList.json", R"({"m_movedList":["Hat2","Cup3"]})");
    data.Write("Canvas/drawing1.png", "png");
    // A drawing in a subfolder makes the check stricter: the Canvas folder can only disappear if
    // its nested folders are removed with it.
    data.Write("Canvas/old/drawing2.png", "png");

    menu->OpenResetDataPopup();
    EXPECT_TRUE(Effecting("button"));
    // Gives the popup time to fade from 0 to 1. The reset is confirmed only afterwards, as a
    // player would do it.
    Step(20, kDt);
    EXPECT_FLOAT_EQ(ResetAlpha(), 1.0f);
    menu->ConfirmResetDataPopup();

    using platform::FileSystem;
    // The files are checked without stepping a frame, so the whole reset has to be done by the
    // time the confirm call returns. Only the closing of the popup takes further frames.
    EXPECT_TRUE(FileSystem::ListFiles(data.File("SceneData")).empty());
    EXPECT_EQ(FileSystem::ReadAllText(ZovCharacterPersister::GetPath()), defaults) << "the built-in characters";
    // The two lists are not deleted but written as valid empty lists, whereas the drawings lose
    // their whole folder.
    EXPECT_EQ(FileSystem::ReadAllText(data.File("trashlist.json")), R"({"m_items":[]})");
    EXPECT_EQ(FileSystem::ReadAllText(data.File("moveableList.json")), R"({"m_movedList":[]})");
    EXPECT_FALSE(FileSystem::DirectoryExists(data.File("Canvas")));
    EXPECT_EQ(FileSystem::ReadAllText(data.File("zovdata.txt")),
              R"({"m_bgmVolume":0.25,"m_soundVolume":0.5,"m_runtimeObjectCount":41})");
    Step(20, kDt);
    EXPECT_FLOAT_EQ(ResetAlpha(), 0.0f) << "the popup closes";
    EXPECT_EQ(Errors(), "");
}

// The persisters write their lists back at every later save: the reset empties them there, and
// the location persister forgets the location it last loaded.
TEST_F(MenuTest, ResetEmptiesThePersistersThemselvesSoTheNextSaveWritesNothingOld) {
    // Replaces the persister template before the scene loads, so that the registry also holds the
    // location, trash and moved-object persisters whose memory this test looks into.
    res.Write("Templates/Systems/Persisters.json", R"({"name": "Persisters",
        "components": [{"type": "GamePersisters"}],
        "children": [{"name": "App", "components": [{"type": "ZovPersister"}]},
                     {"name": "Characters", "components": [{"type": "ZovCharacterPersister"}]},
                     {"name": "Location", "components": [{"type": "ZovGamePersister"}]},
                     {"name": "Trash", "components": [{"type": "ZovTrashPersister"}]},
                     {"name": "Moved", "components": [{"type": "ZovMoveableObjectPersister"}]}]})");
    // Written before the load, so the persister reads Hat2 into memory. The ASSERT further down
    // confirms this, without which the later check for its absence would prove nothing.
    data.Write("moveableList.json", R"({"m_movedList":["Hat2"]})");
    data.Write("SceneData/ferlaroom1.json", R"({"m_mainData":{"m_objectName":"GameplayGroup"}})");
    LoadMenu();
    Step(2, kDt);
    GamePersisters* registry = System<GamePersisters>();
    auto* moved = registry->GetPersister<ZovMoveableObjectPersister>();
    auto* trash = registry->GetPersister<ZovTrashPersister>();
    auto* location = registry->GetPersister<ZovGamePersister>();
    ASSERT_TRUE(moved && trash && location);
    ASSERT_TRUE(moved->HasName("Hat2"));
    // Cup3 is added during the run and not read from a file, so the reset also has to clear names
    // picked up since the load.
    trash->AddTrashedName("Cup3");
    location->SetScene("ferlaroom1");
    // Loading gives the persister data for ferlaroom1 to hold, which the reset then has to drop:
    // Data() must be null afterwards.
    ASSERT_TRUE(location->LoadProgress(false));

    menu->ConfirmResetDataPopup();
    EXPECT_FALSE(moved->HasName("Hat2"));
    EXPECT_TRUE(trash->PastTrash().empty());
    EXPECT_EQ(location->Data(), nullptr);
    // This save is the point of the test. Had Hat2, Cup3 or the loaded location stayed in memory,
    // it would put them back on disk and the checks below would find them.
    registry->SaveAll();
    using platform::FileSystem;
    EXPECT_EQ(FileSystem::ReadAllText(data.File("moveableList.json")), R"({"m_movedList":[]})");
    EXPECT_EQ(FileSystem::ReadAllText(data.File("trashlist.json")), R"({"m_items":[]})");
    // Saving must not recreate the location file either, which follows from the persister no
    // longer holding a location.
    EXPECT_FALSE(FileSystem::Exists(data.File("SceneData/ferlaroom1.json")));
    EXPECT_EQ(Errors(), "");
}

// Covers a first run, where no trash list, moved list or Canvas folder was put on disk. The reset
// still writes both empty lists, and a folder that is not there is no error.
TEST_F(MenuTest, ResetWithNothingSavedWritesEmptyListsAndComplainsOfNothing) {
    LoadMenu();
    Step(2, kDt);
    log.Clear();
    menu->ConfirmResetDataPopup();
    using platform::FileSystem;
    EXPECT_EQ(FileSystem::ReadAllText(data.File("trashlist.json")), R"({"m_items":[]})");
    EXPECT_EQ(FileSystem::ReadAllText(data.File("moveableList.json")), R"({"m_movedList":[]})");
    EXPECT_FALSE(FileSystem::DirectoryExists(data.File("Canvas")));
    EXPECT_EQ(Errors(), "");
}

// The template here has only the app and character persisters. The location file must then
// survive, while the trash list is still emptied although no trash persister is registered.
TEST_F(MenuTest, WithoutALocationPersisterTheLocationSavesAreKeptAndTheRestOfTheResetGoesOn) {
    res.Write("Templates/Systems/Persisters.json", R"({"name": "Persisters",
        "components": [{"type": "GamePersisters"}],
        "children": [{"name": "App", "components": [{"type": "ZovPersister"}]},
                     {"name": "Characters", "components": [{"type": "ZovCharacterPersister"}]}]})");
    LoadMenu();
    Step(2, kDt);
    data.Write("SceneData/ferlaroom1.json", R"({"m_mainData":{}})");
    data.Write("trashlist.json", R"({"m_items":[{"m_itemName":"Cup3","m_relatedItem":null}]})");
    // Drops what loading logged, so the message looked for below can only come from the reset.
    log.Clear();
    menu->ConfirmResetDataPopup();
    EXPECT_TRUE(platform::FileSystem::Exists(data.File("SceneData/ferlaroom1.json")));
    // The missing persister is reported, yet Errors() stays empty below: the message is logged at
    // a level that does not count as an error.
    EXPECT_TRUE(log.Contains("no location persister"));
    EXPECT_EQ(platform::FileSystem::ReadAllText(data.File("trashlist.json")), R"({"m_items":[]})");
    EXPECT_EQ(Errors(), "");
}

// Makes one step of the reset fail and checks that the later steps still run: the characters stay
// as they were, but the trash list is emptied and the drawings are removed.
TEST_F(MenuTest, AFileThatCannotBeWrittenIsKeptWholeAndTheRestOfTheResetGoesOn) {
    LoadMenu();
    Step(2, kDt);
    const std::string changed = R"({"activeCharacterID":"kid1","savedCharacterData":{"keyData":[],"valueData":[]}})";
    data.Write("charactersData.txt", changed);
    data.Write("trashlist.json", R"({"m_items":[{"m_itemName":"Cup3","m_relatedItem":null}]})");
    data.Write("Canvas/drawing1.png", "png");
    log.Clear();
    // This fails a single write. It is not switched off again, and the trash list is still written
    // further down.
    platform::FileSystem::SetWriteFailureForTest(true);  // the reset's first write, the characters, fails
    menu->ConfirmResetDataPopup();
    // The old text must be there complete, neither cut short nor empty, so a failed write costs
    // the player nothing.
    EXPECT_EQ(platform::FileSystem::ReadAllText(ZovCharacterPersister::GetPath()), changed) << "kept whole";
    EXPECT_GT(log.Count(platform::LogLevel::Error), 0) << "and said so";
    EXPECT_EQ(platform::FileSystem::ReadAllText(data.File("trashlist.json")), R"({"m_items":[]})");
    EXPECT_FALSE(platform::FileSystem::DirectoryExists(data.File("Canvas")));
}

// Checks the scale as a plain calculation, without a scene. A screen wider than 2.2 to 1 gets a
// fixed 0.9; otherwise the scale is 1.05 plus the cut height difference divided by the height.
TEST(MainScreenControllerTest, BackgroundScaleByScreenShape) {
    struct Case {
        float w, h, main, bg, scale;
    };
    // In the first row 2400 / 1080 is about 2.22, so 0.9 applies. In the second 1080 - 1000 = 80,
    // and 80 / 1080 + 1.05 gives about 1.124. In the third 79.4 is cut to 79. In the last -80 /
    // 720 + 1.05 gives about 0.939.
    const std::vector<Case> cases{
        {2400, 1080, 1080, 1000, 0.9f},                         // wider than 2.2: fixed
        {1920, 1080, 1080, 1000, 1 + 80.0f / 1080 + 0.05f},     // the height formula
        {1920, 1080, 1080, 1000.6f, 1 + 79.0f / 1080 + 0.05f},  // the difference is cut to a whole number
        {2200, 1000, 1000, 1000, 1.05f},                        // exactly 2.2 is not wider
        {1280, 720, 720, 800, 1 + -80.0f / 720 + 0.05f},        // a taller background shrinks
    };
    // The expected values are worked out in float as well, so a small tolerance absorbs rounding.
    // The sizes are printed because the rows have no names.
    for (const Case& c : cases)
        EXPECT_NEAR(MainScreenController::BackgroundScale(c.w, c.h, c.main, c.bg), c.scale, 1e-5f)
            << c.w << "x" << c.h << " bg " << c.bg;
}

// Runs the same scale through the real controller and checks the banner lift separately, by
// calling it directly.
TEST_F(MenuTest, TheBackgroundFitsTheScreenAndTheBannerLiftsTheBottomRow) {
    // The size is set before the load, so the controller finds it when it starts. 2400 / 1080 is
    // wider than 2.2, which gives the 0.9 expected below.
    platform::Screen::SetResolution(app, 2400, 1080);
    LoadMenu();
    Step(1, kDt);
    EXPECT_FLOAT_EQ(Find("Canvas/Background")->localScale().x, 0.9f);
    auto* bottom = Find("Canvas/Bottom")->GetComponent<platform::RectTransform>();
    auto* screen = Find("Screen")->GetComponent<MainScreenController>();
    EXPECT_FLOAT_EQ(bottom->anchoredPosition().y, -250) << "no banner in this build";
    // With a banner the row moves up by 70, from -250 to -180, which keeps it clear of the bottom
    // edge.
    screen->LiftBottomObjects(true);
    EXPECT_FLOAT_EQ(bottom->anchoredPosition().y, -180);
}

}  // namespace
