// The shop as a content pack, as a developer who turned packs on meets it: the built-in resources
// (a copy with the downloader switched on and without the shop's own templates and the images only
// they name, so the shop can only be built and drawn from its pack), the pack the build made from the shop's templates served on
// 127.0.0.1, and the map's shop building tapped, all through the real App loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/packs/asset_bundle_downloader_system.h"
#include "app/packs/asset_bundle_storage.h"
#include "app/scene_transition_manager.h"
#include "app/shell/scene_transition_view.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "platform/core/file_system.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/data/template.h"
#include "platform/data/project_settings.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/resources/resources.h"
#include "platform/ui/text.h"
#include "play/persistence/zov_persister.h"
#include "tests/app/packs/pack_rig.h"
#include "tests/support/game_clocks.h"
#include "tests/support/play_location.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr float kDt = 1.0f / 60.0f;
const std::string kPack = "/Android/1/ferlastore1_1";
const std::string kDownloader = "Templates/Systems/AssetBundleDownloaderSystem.json";
const std::string kShopTemplates = "Templates/ClonedSceneNodes/ferlastore1";

// Every string value in a JSON file, but the pack sprite loaders' paths, which name pack sprites.
void StringsOf(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_string()) out.insert(j.get<std::string>());
    if (j.is_array())
        for (const auto& e : j) StringsOf(e, out);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "m_assetPath") StringsOf(it.value(), out);
}
std::set<std::string> NamedBelow(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json")
            StringsOf(nlohmann::json::parse(*FileSystem::ReadAllText(e.path().string()), nullptr, false), out);
    return out;
}

// A character carrying an object from the shop, and nothing else.
const char* kCarryingAMugFromTheShop = R"({"activeCharacterID":"kid1","savedCharacterData":{"keyData":["kid1"],
    "valueData":[{"m_objectsOnChar":[{"m_id":"HandR","m_objectData":[
      {"m_objectName":"fs1Mug","m_originalScene":"ferlastore1"}]}]}]}})";

class ShopPackRun : public pack_rig::PackRig {
protected:
    void SetUp() override {
        fs::copy(QLLBY_CONTENT_DIR, content.path(), fs::copy_options::recursive);
        fs::copy(std::string(QLLBY_SOURCE_DIR) + "/resources", res.path(), fs::copy_options::recursive);
        // The images the shop's templates name and nothing else built in does go with them.
        const std::set<std::string> byTheShop = NamedBelow(res.File(kShopTemplates));
        fs::remove_all(res.File(kShopTemplates));
        const std::set<std::string> byTheRest = NamedBelow(res.path());
        for (const std::string& name : byTheShop) {
            if (byTheRest.contains(name)) continue;
            bool image = false;
            for (const char* ext : {".png", ".jpg", ".jpeg"}) image = fs::remove(res.File(name + ext)) || image;
            if (!image) continue;
            fs::remove(res.File(name + ".meta.json"));
            shopOnlyImages.insert(name);
        }
        ASSERT_TRUE(shopOnlyImages.contains("Sprites/Shop/shop_sign"));
        auto shipped = nlohmann::json::parse(*FileSystem::ReadAllText(res.File(kDownloader)));
        ASSERT_EQ(shipped["components"][0]["m_useBundle"], false) << "packs are off as shipped";
        SwitchPacksOn(http.Url(""));
        testing_support::AcceptPrivacyNotice();
    }
    // What the README has a developer do: the downloader's template with packs on, pointed at
    // the content server.
    void SwitchPacksOn(const std::string& url) {
        const std::string file = res.File(kDownloader);
        auto j = nlohmann::json::parse(*FileSystem::ReadAllText(file));
        j["components"][0]["m_useBundle"] = true;
        j["components"][0]["m_url"] = url;
        ASSERT_TRUE(FileSystem::WriteAllText(file, j.dump()));
    }
    // The app as started afresh on the map: a new engine object, nothing held in memory.
    void StartOnTheMap() {
        if (RuvoEngine* old = RuvoEngine::Instance()) Object::DestroyImmediate(old->gameObject());
        Resources::SetRoot(res.path());
        ASSERT_TRUE(ProjectSettings::Load());
        app.scenes().SetBuildList(ProjectSettings::buildScenes());
        Screen::SetResolution(1280, 720);
        ASSERT_TRUE(app.scenes().LoadSceneNow("Map"));
        Run(150);  // the map's own cover lifts
        engine = RuvoEngine::Instance();
        ASSERT_TRUE(engine);
        transition = engine->GetSystem<SceneTransitionManager>();
        system = engine->GetSystem<AssetBundleDownloaderSystem>();
        ASSERT_TRUE(transition && system);
        ASSERT_TRUE(system->UseBundle());
        cover = dynamic_cast<SceneTransitionView*>(transition->View());
        ASSERT_TRUE(cover);
    }
    // Frames in which the clocks the cover reads move with game time; a little real time too,
    // for the server's answers.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step(1, kDt);
            clocks.Advance(kDt);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    bool RunUntil(const std::function<bool()>& done, int frames = 900) {
        for (int i = 0; i < frames && !done(); ++i) Run(1);
        return done();
    }
    Node* Find(const std::string& root, const std::string& rest) {
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (n->name() == root) return rest.empty() ? n : n->Find(rest);
        return nullptr;
    }
    void Tap(Vector2 p) {
        Input::Of(app).PointerDown(0, p);
        Run(1);
        Input::Of(app).PointerUp(0, p);
        Run(1);
    }
    void Tap(Node* n) {
        ASSERT_TRUE(n);
        Tap(Vector2{n->position().x, n->position().y});
    }
    // Taps the map's shop building, which starts the switch into the shop at once.
    void EnterTheShop() {
        Node* shop = Find("Canvas", "Scroll/Content/TownArea/Shop");
        ASSERT_TRUE(shop);
        ASSERT_GT(shop->position().x, 50);
        ASSERT_LT(shop->position().x, 1230) << "on screen";
        Tap(shop);
        ASSERT_TRUE(transition->IsTransitioning()) << "the building leads on";
        EXPECT_EQ(AppPersister()->GameSceneName, "ferlastore1");
    }
    std::string Status() {
        Node* status = cover->node()->Find("Status");
        return status && status->activeInHierarchy() ? status->GetComponent<Text>()->text() : "";
    }
    std::string Header() { return cover->node()->Find("Header")->GetComponent<Text>()->text(); }
    bool InTheShop() {
        ZovGameController* game = testing_support::PlayController(app);
        return game && game->GameSceneName == "ferlastore1";
    }
    ZovPersister* AppPersister() {
        auto* persisters = RuvoEngine::Instance()->GetSystem<GamePersisters>();
        return persisters ? persisters->GetPersister<ZovPersister>() : nullptr;
    }
    int Exactly(const std::string& path) {
        int n = 0;
        for (const std::string& p : Requested()) n += p == path;
        return n;
    }
    // The child's saves: the characters and every location.
    std::map<std::string, std::string> Saves() const {
        auto files = DataFiles();
        std::erase_if(files, [](const auto& f) {
            return f.first != "charactersData.txt" && f.first.rfind("SceneData", 0) != 0;
        });
        return files;
    }
    // Names, places and sprites of a subtree, one line per node: what the child sees of it.
    static std::string Look(Node* n, const std::string& indent = "") {
        std::ostringstream out;
        const Vector3 p = n->localPosition();
        out << indent << n->name() << (n->activeSelf() ? "" : " (off)") << " " << std::lround(p.x * 100) << ","
            << std::lround(p.y * 100);
        if (auto* r = n->GetComponent<SpriteRenderer>()) out << " " << (r->sprite() ? r->sprite()->name() : "-");
        out << "\n";
        for (int i = 0; i < n->childCount(); ++i) out << Look(n->GetChild(i), indent + " ");
        return out.str();
    }

    testing_support::TempDir res;
    std::set<std::string> shopOnlyImages;
    testing_support::GameClocks clocks;
    RuvoEngine* engine = nullptr;
    SceneTransitionManager* transition = nullptr;
    SceneTransitionView* cover = nullptr;
};

TEST_F(ShopPackRun, TheShopComesFromItsPackBehindTheCoverAndFromTheCacheAfterwards) {
    StartOnTheMap();
    EnterTheShop();
    std::vector<std::string> statuses;
    ASSERT_TRUE(RunUntil([&] {
        if (const std::string s = Status(); !s.empty() && (statuses.empty() || statuses.back() != s))
            statuses.push_back(s);
        return InTheShop();
    }));
    bool downloading = false;
    for (const std::string& s : statuses)
        downloading = downloading || (s.rfind("Downloading Asset (", 0) == 0 && s.ends_with(" %)"));
    EXPECT_TRUE(downloading) << "the cover showed the download";
    EXPECT_EQ(Exactly(kPack), 1);
    EXPECT_TRUE(system->HasBundle("ferlastore1"));
    EXPECT_EQ(std::distance(fs::directory_iterator(data.File("cache/ferlastore1")), fs::directory_iterator{}), 1)
        << "one cached version";

    // Built from the pack: the resources here have no shop templates at all.
    Node* group = Find("PlayContent", "GameplayGroup");
    Node* navigation = Find("PlayContent", "NavigationGroup");
    ASSERT_TRUE(group && navigation);
    EXPECT_TRUE(navigation->Find("DoorToRoom"));
    ASSERT_TRUE(navigation->Find("ShopSign"));
    EXPECT_EQ(navigation->Find("ShopSign")->GetComponent<SpriteRenderer>()->sprite()->name(), "shop_sign");
    // Its sign is the shop's own picture, which only the pack holds here, not a placeholder.
    const auto& sign = navigation->Find("ShopSign")->GetComponent<SpriteRenderer>()->sprite();
    EXPECT_FALSE(sign->isPlaceholder());
    Texture original;
    ASSERT_TRUE(original.LoadImage(
        *FileSystem::ReadAllBytes(std::string(QLLBY_SOURCE_DIR) + "/resources/Sprites/Shop/shop_sign.png")));
    ASSERT_EQ(sign->texture()->width(), original.width());
    EXPECT_EQ(sign->texture()->GetPixels32(), original.GetPixels32());
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/Shop/shop_sign"), nullptr) << "not built in";
    EXPECT_FALSE(log.Contains("no template")) << "nothing fell back to the built-in templates";
    const std::string packBuilt = Look(group) + Look(navigation);
    ASSERT_TRUE(RunUntil([&] { return !transition->IsTransitioning(); }));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Back to the map and in again: the pack is held, nothing is asked of the server.
    Tap(Find("Overlay", "Canvas/HomeButton"));
    ASSERT_TRUE(RunUntil([&] { return app.scenes().activeSceneName() == "Map" && !transition->IsTransitioning(); }));
    ClearRequests();
    EnterTheShop();
    ASSERT_TRUE(RunUntil([&] { return InTheShop(); }));
    EXPECT_TRUE(Requested().empty());

    // A new start of the app: the manifest is asked for, the pack comes from the cache.
    StartOnTheMap();
    ClearRequests();
    EnterTheShop();
    ASSERT_TRUE(RunUntil([&] { return InTheShop(); }));
    EXPECT_EQ(Exactly(kPack), 0);
    EXPECT_EQ(Exactly(kPack + ".manifest"), 1);
    EXPECT_TRUE(system->HasBundle("ferlastore1"));
    EXPECT_EQ(Look(Find("PlayContent", "GameplayGroup")) + Look(Find("PlayContent", "NavigationGroup")), packBuilt);

    // The same shop as the built-in one, drawn with the same sprites.
    Object::DestroyImmediate(RuvoEngine::Instance()->gameObject());
    FileSystem::DeleteDirectory(data.path());
    Resources::SetRoot(std::string(QLLBY_SOURCE_DIR) + "/resources");
    ASSERT_TRUE(testing_support::OpenLocation(app, "ferlastore1"));
    Run(30);
    ASSERT_FALSE(RuvoEngine::Instance()->GetSystem<AssetBundleDownloaderSystem>()->UseBundle());
    EXPECT_EQ(Look(Find("PlayContent", "GameplayGroup")) + Look(Find("PlayContent", "NavigationGroup")), packBuilt);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ShopPackRun, WithTheServerDownTheCoverFailsAndExitLandsOnTheMenuWithTheSavesIntact) {
    SwitchPacksOn("http://127.0.0.1:9/");  // nothing listens there
    data.Write("charactersData.txt", kCarryingAMugFromTheShop);
    data.Write("SceneData/ferlaroom1.json", *FileSystem::ReadAllText(res.File("JSON/SceneData/ferlaroom1.json")));
    ShortLimits(1 << 20, 1500);
    StartOnTheMap();
    const auto saves = Saves();
    ASSERT_EQ(saves.size(), 2u);
    EnterTheShop();
    ASSERT_TRUE(RunUntil([&] { return Header() == "Download Fail"; })) << [&] {
        std::string all;
        for (const auto& l : log.lines()) all += l.text + "\n";
        return all;
    }();
    Node* exit = cover->node()->Find("Panel/Exit");
    ASSERT_TRUE(exit);
    ASSERT_TRUE(RunUntil([&] { return exit->activeInHierarchy() && exit->parent()->localScale().x >= 1.0f; }));
    Tap(exit);
    ASSERT_TRUE(RunUntil([&] { return app.scenes().activeSceneName() == "Menu" && !transition->IsTransitioning(); }));
    EXPECT_EQ(AppPersister()->GameSceneName, "");
    EXPECT_FALSE(system->HasBundle("ferlastore1"));
    EXPECT_EQ(Saves(), saves) << "the child's saves are byte for byte what they were";
    EXPECT_FALSE(FileSystem::Exists(data.File("SceneData/ferlastore1.json")));
}

// A character holding a mug from the shop enters the room: the room comes with no pack of its
// own, but the shop's pack comes along so that the mug can be made from it.
TEST_F(ShopPackRun, ACharacterCarryingAShopObjectBringsTheShopPackIntoTheRoom) {
    data.Write("charactersData.txt", kCarryingAMugFromTheShop);
    StartOnTheMap();
    AppPersister()->GameSceneName = "ferlaroom1";
    ASSERT_TRUE(transition->ToScene("Gameplay"));
    ASSERT_TRUE(RunUntil([&] {
        ZovGameController* game = testing_support::PlayController(app);
        return game && game->GameSceneName == "ferlaroom1";
    }));
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "Load Scene ferlastore1"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "Load Scene ferlaroom1"), 1);
    EXPECT_EQ(Exactly(kPack), 1);
    ASSERT_TRUE(system->HasBundle("ferlastore1"));
    EXPECT_NE(system->ActiveStorage()->LoadBundleItemOf<Template>("ferlastore1", "fs1Mug"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
