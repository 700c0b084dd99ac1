// Covered switches into locations whose content packs are not on the device yet: the engine
// object carries the real downloader pointed at a local content server with what the real packer
// wrote, the persisters hold a child's saves, and everything runs through the App loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/packs/asset_bundle_downloader_system.h"
#include "app/scene_transition_manager.h"
#include "app/shell/confirmation_panel.h"
#include "app/shell/scene_transition_view.h"
#include "characters/zov_character_persister.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "platform/core/file_system.h"
#include "platform/core/scene_manager.h"
#include "platform/device/clock.h"
#include "platform/resources/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "play/persistence/zov_game_persister.h"
#include "play/persistence/zov_persister.h"
#include "tests/app/packs/pack_rig.h"
#include "tests/app/shell/shell_rig.h"

using namespace platform;
using pack_rig::Fault;

namespace {

// A saved object record carrying its home location.
std::string Record(const std::string& name, const std::string& home) {
    // The strings go in without escaping, so they must hold no quotes or backslashes. An empty
    // home gives a record that calls for no pack.
    return R"({"m_objectName":")" + name + R"(","m_originalScene":")" + home + R"("})";
}

// Two characters: one carries a cake and its candle, the other a bag.
std::string CharactersCarrying(const std::string& cake, const std::string& candle, const std::string& bag) {
    // keyData and valueData run in parallel: the first value belongs to kid1, the second to kid2.
    // Only kid1 is active, yet the objects of both count when the needed packs are worked out, in
    // the order cake, candle, bag.
    return R"({"activeCharacterID":"kid1","savedCharacterData":{"keyData":["kid1","kid2"],"valueData":[
        {"m_objectsOnChar":[{"m_id":"HandR","m_objectData":[)" +
           Record("Cake", cake) + "," + Record("Candle", candle) + R"(]}]},
        {"m_objectsOnChar":[{"m_id":"HandL","m_objectData":[)" +
           Record("Bag", bag) + R"(]}]}]}})";
}

// Makes one moved object per home, in the given order: {"garden", "beach"} becomes Moved0 from the
// garden and Moved1 from the beach.
std::string LocationWithMoved(const std::vector<std::string>& homes) {
    std::string moved;
    for (size_t i = 0; i < homes.size(); ++i)
        moved += (i ? "," : "") + Record("Moved" + std::to_string(i), homes[i]);
    return R"({"m_mainData":{"m_objectName":"Group"},"m_moveableObjects":[)" + moved + "]}";
}

// A test writes the save files, calls StartMenu to build the engine object and subscribe the
// counters, and calls Enter to begin a switch. Until then steps frames while the real transfer
// runs, after which the test reads the counters, the panel and the files. Saves must be written
// before StartMenu, because the persisters read them from there on. The counters belong to the
// fixture and not to the engine object, so tests that loop over cases reset them at the end of
// each pass.
class PackSwitchTest : public pack_rig::PackRig {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        // The platform clock stands still at these values until a test moves it. Tests that need
        // the cover to finish set a later time before they call OnSceneReady.
        Clock::SetMonotonicOverride(50.0);
        Clock::SetUtcOverride(1000.0);
        ShortLimits(1 << 20, 1500);
        res.Write("Templates/Systems/Persisters.json", R"({"name": "Persisters",
            "components": [{"type": "GamePersisters"}],
            "children": [{"name": "App", "components": [{"type": "ZovPersister"}]},
                         {"name": "Characters", "components": [{"type": "ZovCharacterPersister"}]},
                         {"name": "Location", "components": [{"type": "ZovGamePersister"}]}]})");
        // The real template is copied from the source tree, so the nodes StartMenu looks up by
        // name, Panel and Header, are those the game uses.
        res.Write("Templates/Systems/SceneTransitionManager.json",
                  shell_rig::SourceFile("resources/Templates/Systems/SceneTransitionManager.json"));
        // Only shop and beach are offered as packs. Other locations, such as ferlaroom1 or garden,
        // can still turn up in NeededBundles, but there is nothing to download for them.
        res.Write("Templates/Systems/Downloader.json", R"({"name": "Downloader", "components": [
            {"type": "AssetBundleDownloaderSystem", "m_useBundle": true, "m_url": ")" +
                                                           http.Url("") + R"(",
             "m_bundleData": [{"m_bundleName": ["shop", "beach"], "m_subFodlerUrl": "Android",
                               "m_targetPlatform": "ANDROID"}]}]})");
        res.Write("Scenes/Menu.json", R"({"name": "Menu", "children": [
            {"name": "Engine", "components": [{"type": "RuvoEngine", "m_systemTemplates": [
              "Templates/Systems/Persisters", "Templates/Systems/Downloader",
              "Templates/Systems/SceneTransitionManager"]}]},
            {"name": "Board"}]})");
        res.Write("Scenes/Map.json", R"({"name": "Map"})");
        res.Write("Scenes/Gameplay.json", R"({"name": "Gameplay"})");
        // The shop's built-in layout has a parasol moved in from the beach.
        res.Write("JSON/SceneData/shop.json", LocationWithMoved({"beach"}));
        Resources::SetRoot(res.path());
        app.scenes().SetBuildList({"Scenes/Menu", "Scenes/Map", "Scenes/Gameplay"});
        Release("1");
    }
    // The overrides are static and would otherwise freeze the clock for later tests too.
    void TearDown() override { Clock::ResetOverrides(); }

    // A fresh engine object each time, so the persisters read the files as they are now.
    void StartMenu() {
        // The engine object outlives scene changes, so loading the menu again would not remove the
        // one from an earlier pass.
        if (RuvoEngine* old = RuvoEngine::Instance()) Object::DestroyImmediate(old->gameObject());
        ASSERT_TRUE(app.scenes().LoadSceneNow("Menu"));
        Step(1, kDt);
        RuvoEngine* engine = RuvoEngine::Instance();
        ASSERT_TRUE(engine);
        transition = engine->GetSystem<SceneTransitionManager>();
        system = engine->GetSystem<AssetBundleDownloaderSystem>();
        GamePersisters* persisters = engine->GetSystem<GamePersisters>();
        ASSERT_TRUE(transition && system && persisters);
        // View() is not typed as the concrete cover; a view of another type gives null here and
        // stops at the assertion below.
        cover = dynamic_cast<SceneTransitionView*>(transition->View());
        persister = persisters->GetPersister<ZovPersister>();
        location = persisters->GetPersister<ZovGamePersister>();
        ASSERT_TRUE(cover && persister && location);
        panel = cover->node()->Find("Panel")->GetComponent<ConfirmationPanel>();
        header = cover->node()->Find("Header")->GetComponent<Text>();
        ASSERT_TRUE(panel && header);
        // The handlers capture the fixture and are added to the new transition manager of each
        // run, so they do not pile up and one event is counted once.
        transition->OnDownloadStart.Subscribe([this] { ++starts; });
        transition->OnDownladFail.Subscribe([this](const std::string& m) { failures.push_back(m); });
        // Recorded as index and total, the index starting at zero: two packs give "0/2" and then
        // "1/2".
        transition->OnDownloadChangeProgress.Subscribe(
            [this](int i, int n) { changes.push_back(std::to_string(i) + "/" + std::to_string(n)); });
        transition->OnDownloadComplete.Subscribe([this] { ++completes; });
        // Looks at the cover at the moment data is really being fetched. The flag is only ever
        // raised here, so one sighting is enough even though the state has moved on by the time
        // the test checks.
        transition->OnActualDownload.Subscribe([this](bool) {
            if (cover->State() == "Downloading Asset") sawDownloading = true;
        });
    }
    // Steps frames until `done` holds, at most `ms` of real time.
    bool Until(const std::function<bool()>& done, int ms = 8000) {
        // The deadline uses the steady clock because the platform clock is frozen, while the
        // download takes real time. The short sleep leaves the server and the transfer room to
        // work between frames.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Step(1, kDt);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // Asked once more after the loop, so a condition that came true in the last frame still
        // counts. `done` is called many times and should change nothing.
        return done();
    }
    void Enter(const std::string& locationName) {
        // The location has to be named before ToScene, since the switch works out its packs from
        // it. The scene loaded is Gameplay whatever the location.
        persister->GameSceneName = locationName;
        ASSERT_TRUE(transition->ToScene("Gameplay"));
    }
    bool InScene(const std::string& name) { return app.scenes().activeSceneName() == name; }
    // The menu's board of this run, gone once the menu has been loaded again.
    Node* Board() {
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (n->name() == "Board") return n;
        return nullptr;
    }
    // The panel has grown and takes a tap.
    void Choose(const char* button) {
        ASSERT_TRUE(Until([&] { return panel->node()->activeSelf() && panel->node()->localScale().x >= 1.0f; }));
        panel->node()->Find(button)->GetComponent<Button>()->Press();
    }
    // The child's saves: the characters and every location.
    std::map<std::string, std::string> Saves() const {
        auto files = DataFiles();
        // Drops the pack cache and other files, which may change freely. What is left maps file
        // name to content, so comparing two results finds a save that was added, removed or
        // altered.
        std::erase_if(files, [](const auto& f) {
            return f.first != "charactersData.txt" && f.first.rfind("SceneData", 0) != 0;
        });
        return files;
    }

    testing_support::TempDir res;
    SceneTransitionManager* transition = nullptr;
    SceneTransitionView* cover = nullptr;
    ZovPersister* persister = nullptr;
    ZovGamePersister* location = nullptr;
    ConfirmationPanel* panel = nullptr;
    Text* header = nullptr;
    int starts = 0;
    int completes = 0;
    std::vector<std::string> failures;
    std::vector<std::string> changes;
    bool sawDownloading = false;
};

TEST_F(PackSwitchTest, EnteringALocationDownloadsItsPacksBehindTheCoverThenLoadsIt) {
    // Cake and candle both come from the shop, which is also the target, yet the shop is fetched
    // once.
    data.Write("charactersData.txt", CharactersCarrying("shop", "shop", ""));
    StartMenu();
    Enter("shop");
    EXPECT_EQ(transition->TargetScene(), "Gameplay");
    ASSERT_TRUE(Until([&] { return InScene("Gameplay"); }));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(failures.empty());
    // The shop and the beach its layout's parasol comes from, one after the other.
    EXPECT_EQ(changes, (std::vector<std::string>{"0/2", "1/2"}));
    EXPECT_TRUE(sawDownloading) << "the cover showed the download";
    EXPECT_TRUE(system->HasBundle("shop"));
    EXPECT_TRUE(system->HasBundle("beach"));
    EXPECT_FALSE(transition->ListensToDownloader()) << "completion unsubscribes the handlers";
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "Load Scene shop"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "Load Scene beach"), 1);
    EXPECT_FALSE(FileSystem::Exists(data.File("SceneData/shop.json"))) << "the built-in layout was read in memory";

    // Leaving for the map keeps the location: its packs are held now, so nothing is asked for.
    Clock::SetMonotonicOverride(60.0);
    transition->OnSceneReady();
    ASSERT_TRUE(Until([&] { return !transition->IsTransitioning(); }));
    // Forgets the requests of the way in, so that the check below sees only what leaving for the
    // map asks for.
    ClearRequests();
    ASSERT_TRUE(transition->ToScene("Map"));
    ASSERT_TRUE(Until([&] { return InScene("Map"); }));
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(Requested().empty());
    EXPECT_EQ(ZovGamePersister::m_sceneName, "shop");
}

TEST_F(PackSwitchTest, WithPacksOffASwitchNeitherAsksForPacksNorReadsTheLocation) {
    // The save names a second pack, so there would be something to ask for if the switch did read
    // the location.
    data.Write("SceneData/shop.json", LocationWithMoved({"beach"}));
    StartMenu();
    system->m_useBundle = false;
    // A location other than the target: finding it unchanged after the switch proves that the shop
    // was never read.
    location->SetScene("ferlaroom2");
    ClearRequests();
    Enter("shop");
    ASSERT_TRUE(Until([&] { return InScene("Gameplay"); }));
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(Requested().empty());
    EXPECT_EQ(ZovGamePersister::m_sceneName, "ferlaroom2");
    EXPECT_FALSE(log.Contains("Load Scene"));
}

TEST_F(PackSwitchTest, NeededPacksComeFromTheLocationTheCarriedObjectsAndTheMovedOnes) {
    struct Case {
        const char* what;
        std::string location;
        std::string characters;
        std::string save;  // the location's save file; none when empty
        std::vector<std::string> held;
        std::vector<std::string> needed;
    };
    // In the second case ferlaroom1 comes first as the target, the cake and candle add shop once,
    // the bag adds beach, and the moved objects add only garden, since beach is already listed and
    // the empty home is skipped. In the first case the carried objects have homes, but without a
    // target location nothing is needed.
    const std::vector<Case> cases{
        {"no location", "", CharactersCarrying("shop", "beach", "garden"), "", {}, {}},
        {"each once, in order", "ferlaroom1", CharactersCarrying("shop", "shop", "beach"),
         LocationWithMoved({"garden", "beach", ""}), {}, {"ferlaroom1", "shop", "beach", "garden"}},
        {"first visit reads the built-in layout", "shop", CharactersCarrying("", "", "shop"), "", {}, {"shop", "beach"}},
        {"held packs are left out", "ferlaroom1", CharactersCarrying("shop", "beach", ""), LocationWithMoved({"beach"}),
         {"shop", "beach"}, {"ferlaroom1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears both the saves and the packs of the case before, which would otherwise count as
        // held.
        FileSystem::DeleteDirectory(data.path());
        data.Write("charactersData.txt", c.characters);
        if (!c.save.empty()) data.Write("SceneData/" + c.location + ".json", c.save);
        StartMenu();
        // Comes after StartMenu because the downloader belongs to the new engine object.
        if (!c.held.empty()) {
            ASSERT_TRUE(DownloadAll(c.held));
        }
        // Taken after the start and any download, so a difference later can only come from
        // NeededBundles. This matters most for the first visit, where reading the built-in layout
        // must not leave a save file behind.
        const auto saves = Saves();
        persister->GameSceneName = c.location;
        EXPECT_EQ(transition->NeededBundles(), c.needed);
        if (!c.location.empty()) {
            EXPECT_EQ(ZovGamePersister::m_sceneName, c.location);
        }
        EXPECT_EQ(Saves(), saves) << "working out the packs writes nothing";
    }
}

TEST_F(PackSwitchTest, ARefusalWhileARunIsActiveWaitsAndAsksAgain) {
    StartMenu();
    // The downloader takes one run at a time, so this one makes the request of the switch come
    // back refused.
    ASSERT_TRUE(system->Download({"beach"}));  // a run of the downloader's own, not the switch's
    Enter("shop");
    ASSERT_TRUE(Until([&] { return log.Contains("another download is running"); }));
    EXPECT_FALSE(transition->ListensToDownloader()) << "the other run's events are not the switch's";
    ASSERT_TRUE(Until([&] { return InScene("Gameplay"); }));
    // The refused request raises no start event, so the count covers only the accepted one.
    EXPECT_EQ(starts, 1) << "asked again once the other run ended";
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(system->HasBundle("shop"));
    // The list was worked out before the wait: the beach the other run brought comes from the cache.
    EXPECT_EQ(changes, (std::vector<std::string>{"0/2", "1/2"})) << "none of the other run's events";
}

TEST_F(PackSwitchTest, FailedRefusedOrMissingPacksLeaveTheSavesIntact) {
    struct Case {
        const char* what;
        std::string location;
        // Run after StartMenu: the first case changes the downloader itself, and the fixture's
        // pointer is read when the function runs, not when the table is built.
        std::function<void()> arrange;
        bool fails;  // the panel shows; else the scene loads without the pack
    };
    const std::vector<Case> cases{
        {"server down", "shop", [this] { system->m_url = "http://127.0.0.1:9/"; }, true},
        {"pack missing on the server", "shop",
         [this] { SetFault("/Android/1/shop_1", Fault::NotFound); }, true},
        {"wrong pack", "shop", [this] { SetFault("/Android/1/shop_1", Fault::WrongHash); }, true},
        // Hostile servers: a version file that nests deep, a pack that trickles (the low-speed
        // window shortened to a second), a pack answer redirected to plain http elsewhere.
        {"deep version file", "shop", [this] { SetFault("/version.json", Fault::DeepJson); }, true},
        {"trickling pack", "shop",
         [this] {
             HttpLimits l;
             l.lowSpeedWindowSeconds = 1;
             WebRequest::SetLimits(l);
             SetFault("/Android/1/shop_1", Fault::Trickle);
         },
         true},
        {"pack redirected away", "shop", [this] { SetFault("/Android/1/shop_1", Fault::Away); }, true},
        {"no pack offered for the location", "ferlaroom1", [] {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileSystem::DeleteDirectory(data.path());
        data.Write("charactersData.txt", CharactersCarrying("", "", ""));
        // Neither the target's moved object nor the carried ones have a home, so only the target's
        // own pack is needed and the fault set on it decides the outcome.
        data.Write("SceneData/" + c.location + ".json", LocationWithMoved({""}));
        // A location that takes no part in the switch; its save has to come through unchanged as
        // well.
        data.Write("SceneData/ferlaroom2.json", LocationWithMoved({"garden"}));
        StartMenu();
        c.arrange();
        const auto saves = Saves();
        // Guards the comparison further down, which two empty sets would pass.
        ASSERT_FALSE(saves.empty());
        Enter(c.location);
        if (c.fails) {
            ASSERT_TRUE(Until([&] { return !failures.empty(); }));
            EXPECT_EQ(header->text(), "Download Fail");
            EXPECT_FALSE(FileSystem::DirectoryExists(data.File("cache/shop"))) << "nothing new in the cache";
            EXPECT_TRUE(transition->ListensToDownloader()) << "kept for a retry";
            // The active scene is still the menu while the panel shows, so its name alone cannot
            // tell whether Exit did anything. The reference turns null once the old board is
            // destroyed, which proves that the menu was loaded again.
            Ref<Node> board(Board());
            ASSERT_TRUE(board);
            Choose("Exit");
            ASSERT_TRUE(Until([&] { return !board && InScene("Menu"); }));
            EXPECT_EQ(persister->GameSceneName, "");
        } else {
            ASSERT_TRUE(Until([&] { return InScene("Gameplay"); }));
            EXPECT_EQ(starts, 0);
        }
        EXPECT_FALSE(transition->ListensToDownloader());
        EXPECT_EQ(Saves(), saves);
        failures.clear();
        starts = 0;
        // Faults stay with the server and not with the engine object, so both paths are cleared
        // whichever case set them.
        SetFault("/Android/1/shop_1", Fault::None);
        SetFault("/version.json", Fault::None);
        // The later time lets the switch finish before the next pass destroys the engine object;
        // afterwards the clock goes back to its starting value so that each case begins alike.
        Clock::SetMonotonicOverride(100.0);
        transition->OnSceneReady();
        ASSERT_TRUE(Until([&] { return !transition->IsTransitioning(); }));
        Clock::SetMonotonicOverride(50.0);
    }
}

TEST_F(PackSwitchTest, RetryFetchesAgainAndCreatesTheSaveOnlyOnAFirstVisit) {
    const std::string saved = LocationWithMoved({""});
    // Cut off inside an array, so it cannot be parsed.
    const std::string unreadable = "{\"m_mainData\": [";
    struct Case {
        const char* what;
        std::string before;  // the save file at the start; none when empty
        bool becomesDefault;
    };
    // A missing save and an unreadable one both end with the built-in layout in the save file; a
    // readable save has to stay as it was, byte for byte.
    for (const Case& c : {Case{"first visit", "", true}, Case{"saved before", saved, false},
                          Case{"unreadable save, kept aside", unreadable, true}}) {
        SCOPED_TRACE(c.what);
        FileSystem::DeleteDirectory(data.path());
        if (!c.before.empty()) data.Write("SceneData/shop.json", c.before);
        StartMenu();
        SetFault("/Android/1/shop_1", Fault::NotFound);
        Enter("shop");
        ASSERT_TRUE(Until([&] { return !failures.empty(); }));
        // Cleared before the tap, so the first run fails and the second succeeds: two starts but
        // one completion.
        SetFault("/Android/1/shop_1", Fault::None);
        Choose("Retry");
        ASSERT_TRUE(Until([&] { return InScene("Gameplay"); }));
        EXPECT_TRUE(system->HasBundle("shop"));
        EXPECT_EQ(starts, 2);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(transition->ListensToDownloader());
        const auto text = FileSystem::ReadAllText(data.File("SceneData/shop.json"));
        ASSERT_TRUE(text);
        EXPECT_EQ(*text, c.becomesDefault ? *Resources::LoadText("JSON/SceneData/shop") : c.before);
        // Whatever the child had is still somewhere in the save folder.
        if (!c.before.empty()) {
            bool kept = false;
            // Searches every save and not just shop.json, because an unreadable save is kept under
            // another name once the default takes its place.
            for (const auto& [file, bytes] : Saves()) kept = kept || bytes == c.before;
            EXPECT_TRUE(kept);
        }
        Clock::SetMonotonicOverride(100.0);
        transition->OnSceneReady();
        ASSERT_TRUE(Until([&] { return !transition->IsTransitioning(); }));
        Clock::SetMonotonicOverride(50.0);
        starts = completes = 0;
        failures.clear();
    }
}

}  // namespace
