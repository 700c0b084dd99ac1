// Objects away from home and the trash, through the real registry, restore and save: objects
// carried to another location, thrown away there and brought back home on its next build (from
// its content pack when packs are in use); the lists' files; the default-object check before a
// location loads.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/packs/asset_bundle_downloader_system.h"
#include "app/scene_transition_manager.h"
#include "platform/core/log_capture.h"
#include "platform/data/instantiate.h"
#include "platform/device/device.h"
#include "platform/net/content_server.h"
#include "platform/packs/pack_builder.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/persistence/game_data_version_check.h"
#include "play/persistence/zov_moveable_object_persister.h"
#include "play/persistence/zov_trash_persister.h"
#include "tests/play/persistence/location_scene.h"

using namespace location_scene;
using platform::FileSystem;
using platform::Node;

namespace {

constexpr const char* kOther = "ferlabath";

class TrashTest : public LocationTest {
protected:
    void SetUp() override {
        LocationTest::SetUp();
        res.Write("Templates/Systems/Persisters.json", R"({"name": "Persisters",
            "components": [{"type": "GamePersisters"}],
            "children": [{"name": "App", "components": [{"type": "ZovPersister"}]},
                         {"name": "Moved", "components": [{"type": "ZovMoveableObjectPersister"}]},
                         {"name": "Location", "components": [{"type": "ZovGamePersister"}]},
                         {"name": "Trash", "components": [{"type": "ZovTrashPersister"}]}]})");
        res.Write("Templates/Systems/Transition.json", R"({"name": "Transition", "components": [
            {"type": "SceneTransitionManager", "m_versionChecker": {"ref": "Check", "component": "GameDataVersionCheck"}}],
            "children": [{"name": "Check", "components": [{"type": "GameDataVersionCheck"}]}]})");
        std::string scene = FileSystem::ReadAllText(res.File("Scenes/Gameplay.json")).value();
        Replace(scene, R"("m_dragLayer": {"ref": "/DragLayer"},)",
                R"("m_dragLayer": {"ref": "/DragLayer"}, "m_trashedPool": {"ref": "/Content/TrashPool"},)");
        Replace(scene, R"({"name": "Content", "children": [)",
                R"({"name": "Content", "children": [{"name": "TrashPool", "components": [{"type": "ZovObject"}]},)");
        res.Write("Scenes/Gameplay.json", scene);
        // The other location has no layout of its own, only its authored gameplay group.
        res.Write(std::string("Templates/ClonedSceneNodes/") + kOther + "/GameplayGroup.json",
                  R"({"name": "GameplayGroup"})");
        res.Write(std::string("JSON/SceneData/") + kOther + ".json",
                  R"({"m_mainData": {"m_objectName": "GameplayGroup"}, "m_moveableObjects": []})");
    }
    static void Replace(std::string& s, const std::string& what, const std::string& with) {
        const size_t at = s.find(what);
        ASSERT_NE(at, std::string::npos) << what;
        s.replace(at, what.size(), with);
    }

    ZovGameController* Game() const { return Find("Game")->GetComponent<ZovGameController>(); }
    ZovDestructionController* Destruction() const {
        return dynamic_cast<ZovDestructionController*>(Game()->GetController(ComponentControllerKind::Destruction));
    }
    static ZovTrashPersister* Trash() { return Registry()->GetPersister<ZovTrashPersister>(); }
    static ZovMoveableObjectPersister* Moved() { return Registry()->GetPersister<ZovMoveableObjectPersister>(); }
    static ZovObject* ObjectAt(const std::string& path) {
        Node* n = Find(path);
        return n ? n->GetComponent<ZovObject>() : nullptr;
    }
    void Leave() { Game()->SaveBeforeLeaving(); }
    std::string TrashFile() const { return FileSystem::ReadAllText(data.File("trashlist.json")).value_or(""); }
    std::string MovedFile() const { return FileSystem::ReadAllText(data.File("moveableList.json")).value_or(""); }
    // What a child carrying the object between locations leaves behind: it is out of this scene
    // and its name is on the moved-objects list.
    void CarryAway(const std::string& path) {
        ZovObject* obj = ObjectAt(path);
        ASSERT_NE(obj, nullptr) << path;
        Moved()->Add(obj);
        platform::Object::DestroyImmediate(obj->node());
    }
    // Dropped into the current location by the child: the cup from its template, home kept.
    ZovObject* DropCup(const std::string& home, const std::string& name = "Cup") {
        auto tpl = platform::Resources::Load<platform::Template>("Templates/Objects/Cup");
        Node* n = platform::Instantiate(*tpl, Group());
        n->SetName(name);
        auto* obj = n->GetComponent<ZovObject>();
        obj->OriginalScene = home;
        Game()->ZovObjSetup(obj);
        obj->InitObject(Game()->SceneStarter(), Game());
        return obj;
    }
    GameDataVersionCheck* Checker() const {
        auto* transition = RuvoEngine::Instance()->GetSystem<SceneTransitionManager>();
        return transition->node()->Find("Check")->GetComponent<GameDataVersionCheck>();
    }
};

TEST_F(TrashTest, ACupCarriedAwayAndThrownAwayComesBackHomeOnTheNextVisit) {
    Enter();
    ASSERT_NE(ObjectAt("Content/GameplayGroup/Shelf/Top/Cup"), nullptr);
    CarryAway("Content/GameplayGroup/Shelf/Top/Cup");
    Leave();
    EXPECT_NE(MovedFile().find("\"Cup\""), std::string::npos) << MovedFile();

    // Put down in the other location and left there: still away from home.
    Enter(kOther);
    DropCup(kLocation);
    Leave();
    EXPECT_TRUE(Moved()->HasName("Cup"));
    EXPECT_NE(SaveText(kOther).find("\"Cup\""), std::string::npos);

    // Back there, thrown away: the trash list has it and the moved list forgets it.
    Enter(kOther);
    ZovObject* cup = ObjectAt("Content/GameplayGroup/Cup");
    ASSERT_NE(cup, nullptr) << "restored from the other location's save";
    Destruction()->ToTrash(cup);
    Leave();
    EXPECT_NE(TrashFile().find("\"Cup\""), std::string::npos) << TrashFile();
    EXPECT_FALSE(Moved()->HasName("Cup"));
    EXPECT_EQ(MovedFile().find("\"Cup\""), std::string::npos) << MovedFile();

    // Home again: the cup is back under its default parent at its default place, off the list.
    Enter();
    Node* back = Find("Content/GameplayGroup/Shelf/Top/Cup");
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(back->localPosition().y, 0.25f);
    EXPECT_EQ(back->GetComponent<ZovObject>()->OriginalScene, kLocation);
    EXPECT_TRUE(Trash()->PastTrash().empty());
    Leave();
    EXPECT_NE(SaveText().find("\"Cup\""), std::string::npos) << "saved with its home from then on";
    EXPECT_EQ(TrashFile().find("\"Cup\""), std::string::npos);
}

TEST_F(TrashTest, ThrownAwayAtHomeComesBackAndIsNeverBuiltTwice) {
    Enter();
    Destruction()->ToTrash(ObjectAt("Content/GameplayGroup/Shelf/Top/Cup"));
    Leave();
    // A second entry of the cup's name (an old list) must not build a second cup, nor an entry
    // of the basket, which its save still holds.
    auto list = ZovTrashPersisterData{{TrashItemData{"Cup", {}}, TrashItemData{"Cup", {}}, TrashItemData{"Basket", {}}}};
    ASSERT_TRUE(Location()->Serializer()->Save(list, data.File("trashlist.json")));
    Enter();
    int cups = 0;
    for (ZovObject* o : Group()->GetComponentsInChildren<ZovObject>(true)) cups += o->node()->name() == "Cup";
    EXPECT_EQ(cups, 1);
    EXPECT_NE(Find("Content/GameplayGroup/Shelf/Top/Cup"), nullptr);
    int baskets = 0;
    for (ZovObject* o : Group()->GetComponentsInChildren<ZovObject>(true)) baskets += o->node()->name() == "Basket";
    EXPECT_EQ(baskets, 1) << "the basket is in the save, so its entry brings no copy";
}

TEST_F(TrashTest, ChoppedObjectComesBackOnlyOnceEverySliceIsThrownAway) {
    Enter();
    ZovObject* cup = ObjectAt("Content/GameplayGroup/Shelf/Top/Cup");
    cup->PuffInto = {"SliceA", "SliceB"};
    Destruction()->ToTrash(cup);
    DropCup("", "SliceA");
    DropCup("", "SliceB");
    Leave();
    EXPECT_NE(TrashFile().find("SliceA"), std::string::npos);
    Enter();
    EXPECT_EQ(Find("Content/GameplayGroup/Shelf/Top/Cup"), nullptr) << "slices are still around";
    // One slice thrown away here, the other through the character screen's removal.
    Destruction()->ToTrash(ObjectAt("Content/GameplayGroup/SliceA"));
    Trash()->AddTrashedObject(ObjectAt("Content/GameplayGroup/SliceB"));
    Leave();
    Enter();
    EXPECT_EQ(Find("Content/GameplayGroup/Shelf/Top/Cup"), nullptr)
        << "slice B has no home, so the character screen files nothing for it and it still holds the cup back";
    ASSERT_EQ(Trash()->PastTrash().size(), 1u);
    EXPECT_EQ(Trash()->PastTrash()[0].m_relatedItem, std::vector<std::string>{"SliceB"});
}

TEST_F(TrashTest, TheCharacterScreensRemovalClearsTheSliceFromRelatedLists) {
    Enter();
    ZovObject* cup = ObjectAt("Content/GameplayGroup/Shelf/Top/Cup");
    cup->PuffInto = {"SliceA"};
    Destruction()->ToTrash(cup);
    DropCup(kLocation, "SliceA");
    Leave();
    Enter();
    Trash()->AddTrashedObject(ObjectAt("Content/GameplayGroup/SliceA"));
    ASSERT_EQ(Trash()->PastTrash().size(), 2u);
    EXPECT_TRUE(Trash()->PastTrash()[0].m_relatedItem.empty());
    Trash()->RemoveTrashedObject(ObjectAt("Content/GameplayGroup/SliceA"));
    EXPECT_EQ(Trash()->PastTrash().size(), 1u);
    platform::Object::DestroyImmediate(Find("Content/GameplayGroup/SliceA"));
    Leave();
    Enter();
    EXPECT_NE(Find("Content/GameplayGroup/Shelf/Top/Cup"), nullptr);
}

TEST_F(TrashTest, DefaultObjectsMissingFromAnOlderSaveAreFiledOncePerRun) {
    Enter();
    Leave();
    // The layout gains a vase and a jug after that save; the jug is held by a character.
    std::string layout = kDefaultLayout;
    const std::string added =
        R"({"m_objectName":"Vase","m_position":[0.25,0.0],"m_parent":"Shelf/Top","m_templatePath":"Cup",)"
        R"("m_originalScene":"ferlaroom2"},)"
        R"({"m_objectName":"Jug","m_parent":"","m_templatePath":"Cup","m_originalScene":"ferlaroom2"},)";
    const std::string key = "\"m_moveableObjects\":[";
    layout.insert(layout.find(key) + key.size(), added);
    res.Write(std::string("JSON/SceneData/") + kLocation + ".json", layout);
    Moved()->AddName("Jug");

    platform::LogCapture logs;
    ASSERT_TRUE(FileSystem::Exists(SavePath()));
    Registry()->GetPersister<ZovPersister>()->GameSceneName = kOther;
    Checker()->VersionCheck();  // first visit of the other location: nothing to compare
    Registry()->GetPersister<ZovPersister>()->GameSceneName = kLocation;
    Checker()->VersionCheck();
    EXPECT_TRUE(logs.Contains("--->>Cup found in save game"));
    EXPECT_TRUE(logs.Contains("--->>Jug is hold by character or found in other scene"));
    EXPECT_NE(TrashFile().find("Vase"), std::string::npos);
    EXPECT_EQ(TrashFile().find("Jug"), std::string::npos);
    EXPECT_EQ(Checker()->SceneChecked(), (std::vector<std::string>{kOther, kLocation}));

    Enter();
    Node* vase = Find("Content/GameplayGroup/Shelf/Top/Vase");
    ASSERT_NE(vase, nullptr);
    EXPECT_FLOAT_EQ(vase->localPosition().x, 0.25f);
    // The save on disk still lacks the vase and the trash file is gone: a second check in this
    // run would file it again, but the location was checked already.
    FileSystem::DeleteFile(data.File("trashlist.json"));
    Checker()->VersionCheck();
    EXPECT_FALSE(FileSystem::Exists(data.File("trashlist.json")));
}

TEST_F(TrashTest, ListsSurviveBadFilesAndStartFromOlderSaves) {
    // An older install: a location save holding an object from elsewhere, no moved list yet.
    FileSystem::WriteAllText(data.File(std::string("SceneData/") + kOther + ".json"),
                             R"({"m_moveableObjects": [{"m_objectName": "Cup", "m_originalScene": "ferlaroom2"},
                                {"m_objectName": "Rug", "m_originalScene": "FerlaBath"}, null]})",
                             true);
    FileSystem::WriteAllText(data.File("trashlist.json"),
                             R"({"m_items": [{"m_itemName": "Lamp", "m_relatedItem": null}, null, {"m_itemName": ""},
                                {"m_itemName": "Ball", "m_relatedItem": []}]})");
    Enter();
    EXPECT_TRUE(Moved()->HasName("Cup"));
    EXPECT_FALSE(Moved()->HasName("Rug")) << "home compared in lower case";
    EXPECT_NE(MovedFile().find("Cup"), std::string::npos) << "the migrated list is written at once";
    std::vector<std::string> names;
    for (const TrashItemData& e : Trash()->PastTrash()) names.push_back(e.m_itemName);
    // The lamp is no movable default and the ball is already there: both stay listed, no copy.
    EXPECT_EQ(names, (std::vector<std::string>{"Lamp", "Ball"})) << "empty and null entries skipped";
    int balls = 0;
    for (ZovObject* o : Group()->GetComponentsInChildren<ZovObject>(true)) balls += o->node()->name() == "Ball";
    EXPECT_EQ(balls, 1);
}

}  // namespace

namespace {

// With content packs in use, a location's own objects come back from its pack.
class TrashPackTest : public TrashTest {
protected:
    void SetUp() override {
        TrashTest::SetUp();
        FileSystem::SetCachePath(data.File("cache"));
        platform::Device::SetPlatform(platform::RuntimePlatform::Android);
        platform::Device::SetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        // The pack's ball differs from the built-in one, so the test sees where it came from.
        sources.Write(std::string(kLocation) + "/Ball.json", R"({"name": "Ball", "components": [{"type": "ZovObject"},
            )" + kMover + R"(], "children": [{"name": "FromPack"}]})");
        // The pack's gameplay group is the built-in one with a marker.
        std::string group =
            FileSystem::ReadAllText(res.File(std::string("Templates/ClonedSceneNodes/") + kLocation + "/GameplayGroup.json"))
                .value();
        const size_t children = group.find(R"("children": [)");
        ASSERT_NE(children, std::string::npos);
        group.insert(children + 13, R"({"name": "PackMarker"}, )");
        sources.Write(std::string(kLocation) + "/GameplayGroup.json", group);
        platform::PackBuilder::Release r;
        r.outDir = content.path();
        r.platform = "Android";
        r.version = "1";
        r.packDirs = {sources.File(kLocation)};
        ASSERT_TRUE(platform::PackBuilder::WriteRelease(r));
        ASSERT_TRUE(server.Start());
        res.Write("Templates/Systems/Transition.json", R"({"name": "Downloader", "components": [
            {"type": "AssetBundleDownloaderSystem", "m_useBundle": true, "m_url": ")" + server.baseUrl() + R"(",
             "m_bundleData": [{"m_bundleName": [")" + kLocation + R"("], "m_subFodlerUrl": "Android",
               "m_targetPlatform": "ANDROID"}]}]})");
    }
    void TearDown() override {
        server.Stop();
        platform::Device::Reset();
        FileSystem::SetCachePath("");
        TrashTest::TearDown();
    }
    bool DownloadPack() {
        auto* bundles = RuvoEngine::Instance()->GetSystem<AssetBundleDownloaderSystem>();
        if (!bundles || !bundles->Download({kLocation})) return false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (bundles->IsDownloading() && std::chrono::steady_clock::now() < end) {
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return bundles->HasBundle(kLocation);
    }

    testing_support::TempDir sources;
    testing_support::TempDir content;
    platform::ContentServer server{content.path()};
};

TEST_F(TrashPackTest, AThrownAwayLocationObjectComesBackFromItsPack) {
    Enter();
    Destruction()->ToTrash(ObjectAt("Content/GameplayGroup/Basket/Parts/Inside/Ball"));
    Leave();
    ASSERT_NE(TrashFile().find("Ball"), std::string::npos);
    ASSERT_TRUE(DownloadPack());
    Enter();
    Node* ball = Find("Content/GameplayGroup/Basket/Parts/Inside/Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_NE(ball->FindChild("FromPack"), nullptr);
    EXPECT_TRUE(Trash()->PastTrash().empty());
}

TEST_F(TrashPackTest, WithItsPackHeldALocationIsBuiltFromThePack) {
    Enter();
    EXPECT_EQ(Find("Content/GameplayGroup/PackMarker"), nullptr) << "no pack yet: the built-in group";
    Leave();
    ASSERT_TRUE(DownloadPack());
    Enter();
    EXPECT_NE(Find("Content/GameplayGroup/PackMarker"), nullptr);
    EXPECT_NE(Find("Content/GameplayGroup/Basket"), nullptr) << "the saved objects are still there";
}

}  // namespace
