// Screens whose pictures come from packs: the loaders named in scene data, their controller and
// the temporary scene's controller, with the downloader running against the local server.
#include <gtest/gtest.h>

#include "app/packs/asset_bundle_sprite_button_loader.h"
#include "app/packs/asset_bundle_sprite_listing_loader.h"
#include "app/packs/asset_bundle_sprite_loader.h"
#include "app/packs/asset_bundle_sprite_loader_controller.h"
#include "app/packs/asset_bundle_storage.h"
#include "app/packs/temp_game_controller.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/ext/render/sprite_listing.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "tests/app/packs/pack_rig.h"

using namespace platform;
using pack_rig::Fault;
using pack_rig::PackRig;

namespace {

// Runs whole screens against the rig's server and checks which sprites end up on their nodes.
// SetUp publishes a release, writes a downloader template and two screens into a temporary
// resource folder, and lists the screens for loading. Open then loads a screen, takes engine and
// system from the running engine and steps until the download run is over; tests call it before
// they use either pointer. Faults meant for the first run have to be set before Open, because the
// screen itself begins the download.
class SpriteLoadersTest : public PackRig {
protected:
    void SetUp() override {
        Release("1");
        // The template is written at run time because the address of the rig's server has to be
        // spliced into it.
        res.Write("Templates/Systems/Downloader.json", R"({"name": "Downloader", "components": [
            {"type": "AssetBundleDownloaderSystem", "m_useBundle": true, "m_url": ")" +
                                                           http.Url("") + R"(",
             "m_bundleData": [{"m_bundleName": ["shop", "beach"], "m_subFodlerUrl": "Android", "m_targetPlatform": "ANDROID"}]}]})");
        // The two screens differ only in name, so what ScreenB does differently comes from the
        // packs already held.
        for (const char* name : {"ScreenA", "ScreenB"}) {
            res.Write(std::string("Scenes/") + name + ".json", std::string(R"({"name": ")") + name + R"(", "children": [
              {"name": "Engine", "components": [{"type": "RuvoEngine", "m_systemTemplates": ["Templates/Systems/Downloader"]}]},
              {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": [{"ref": "/Loaders"}, {"ref": "/Temp"}]}]},
              {"name": "Loaders", "components": [{"type": "AssetBundleSpriteLoaderController", "m_mainScreen": {"ref": "/Screen"}}]},
              {"name": "Temp", "components": [{"type": "TempGameController",
                  "m_spriteLoaderController": {"ref": "/Loaders", "component": "AssetBundleSpriteLoaderController"}}]},
              {"name": "Screen", "children": [
                {"name": "Sign", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/authored"},
                    {"type": "AssetBundleSpriteLoader", "m_assetPath": "Sprites/shop_sign"}]},
                {"name": "Badge", "components": [{"type": "Image", "sprite": "Sprites/authored"},
                    {"type": "AssetBundleSpriteLoader", "m_assetPath": "shop_sign", "m_renderMode": "Image"}]},
                {"name": "Missing", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/authored"},
                    {"type": "AssetBundleSpriteLoader", "m_assetPath": "Sprites/nothing"}]},
                {"name": "Asleep", "active": false, "components": [{"type": "SpriteRenderer", "sprite": "Sprites/authored"},
                    {"type": "AssetBundleSpriteLoader", "m_assetPath": "shop_sign"}]},
                {"name": "Cards", "components": [{"type": "SpriteRenderer"}, {"type": "SpriteListing"},
                    {"type": "AssetBundleSpriteListingLoader", "m_assetPath": ["shop_sign", "", "nothing", "shop_sign"]}]},
                {"name": "Go", "components": [{"type": "Image"}, {"type": "Button"},
                    {"type": "AssetBundleSpriteButtonLoader", "m_highlighted": "shop_sign", "m_pressed": "", "m_selected": "shop_sign"}]},
                {"name": "Later", "active": false, "components": [{"type": "SpriteRenderer"}, {"type": "SpriteListing"}]}
              ]}]})");
        }
        Resources::SetRoot(res.path());
        app.scenes().SetBuildList({"Scenes/ScreenA", "Scenes/ScreenB"});
    }
    // The resource root is global, so it goes back to the real folder before the next test.
    void TearDown() override { Resources::SetRoot(std::string(QLLBY_SOURCE_DIR) + "/resources"); }

    // Loads a screen and steps until its controllers have started (and a download has ended).
    void Open(const std::string& scene) {
        // A fatal assertion ends only this helper, not the test that called it.
        ASSERT_TRUE(app.scenes().LoadSceneNow(scene));
        Step(2);
        engine = RuvoEngine::Instance();
        ASSERT_TRUE(engine);
        system = engine->GetSystem<AssetBundleDownloaderSystem>();
        ASSERT_TRUE(system);
        // This returns at once when no run is active, so the frames stepped before it must be
        // enough for the screen to start one.
        ASSERT_TRUE(RunToEnd());
        Step(2);
    }
    Node* Find(const std::string& path) {
        // Without a slash the whole path is the root's name and the root itself is returned;
        // Screen/Sign looks for Sign below the root Screen.
        const std::string root = path.substr(0, path.find('/'));
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (n->name() == root) return root == path ? n : n->Find(path.substr(root.size() + 1));
        return nullptr;
    }
    std::string SpriteOf(const std::string& path) {
        // The path must name an existing node. A missing renderer and a renderer with no sprite
        // both give an empty text.
        auto* r = Find(path)->GetComponent<SpriteRenderer>();
        return r && r->sprite() ? r->sprite()->name() : "";
    }

    testing_support::TempDir res;
    RuvoEngine* engine = nullptr;
};

TEST_F(SpriteLoadersTest, AScreenDownloadsThePacksThenEveryLoaderGetsItsSprites) {
    Open("ScreenA");
    ASSERT_TRUE(system->HasBundle("shop"));
    EXPECT_EQ(SpriteOf("Screen/Sign"), "shop_sign");
    auto* badge = Find("Screen/Badge")->GetComponent<Image>();
    ASSERT_TRUE(badge->sprite());
    EXPECT_EQ(badge->sprite()->name(), "shop_sign");
    // A sprite that is in no pack, and a loader on an inactive node, leave the authored one.
    EXPECT_EQ(SpriteOf("Screen/Missing"), "authored");
    EXPECT_EQ(SpriteOf("Screen/Asleep"), "authored");

    auto* cards = Find("Screen/Cards")->GetComponent<SpriteListing>();
    // The blank and unknown names keep their slots as nulls, so the indexes still match those in
    // m_assetPath.
    ASSERT_EQ(cards->availableSprites().size(), 4u);
    EXPECT_TRUE(cards->availableSprites()[0] && !cards->availableSprites()[1] && !cards->availableSprites()[2] &&
                cards->availableSprites()[3]);
    auto* go = Find("Screen/Go")->GetComponent<Button>();
    // Highlighted and selected name a sprite; pressed is blank and disabled is not given, and both
    // stay unset.
    EXPECT_TRUE(go->spriteState().highlightedSprite);
    EXPECT_FALSE(go->spriteState().pressedSprite);
    EXPECT_TRUE(go->spriteState().selectedSprite);
    EXPECT_FALSE(go->spriteState().disabledSprite);

    auto* controller = Find("Loaders")->GetComponent<AssetBundleSpriteLoaderController>();
    EXPECT_EQ(controller->SpriteListingCount(), 2u);  // the inactive listing counts too
    // Sign, Badge and Missing, plus the listing loader on Cards and the button loader on Go, make
    // 5.
    EXPECT_EQ(controller->SpriteLoaderCount(), 5u);   // the inactive loader does not
}

TEST_F(SpriteLoadersTest, ASecondScreenAttachesAtOnceWithoutDownloading) {
    Open("ScreenA");
    ClearRequests();
    // Open is not used here because it waits for a run to end, which would hide one from the check
    // below.
    ASSERT_TRUE(app.scenes().LoadSceneNow("ScreenB"));
    Step(2);
    EXPECT_FALSE(system->IsDownloading());
    EXPECT_EQ(SpriteOf("Screen/Sign"), "shop_sign");
    EXPECT_TRUE(Requested().empty());
}

TEST_F(SpriteLoadersTest, AFailedDownloadKeepsTheAuthoredSpritesAndLetsGoOfTheRun) {
    // Faults match the exact path, so the manifest is still served and only the pack itself fails.
    SetFault("/Android/1/shop_1", Fault::NotFound);
    Open("ScreenA");
    EXPECT_EQ(SpriteOf("Screen/Sign"), "authored");
    // The controller no longer listens: a later run's completion elsewhere changes nothing here.
    SetFault("/Android/1/shop_1", Fault::None);
    ASSERT_TRUE(system->Download());
    ASSERT_TRUE(RunToEnd());
    Step(2);
    // This proves that the second run worked, so the authored sprite below is not due to another
    // failed download.
    EXPECT_TRUE(system->HasBundle("shop"));
    EXPECT_EQ(SpriteOf("Screen/Sign"), "authored");
}

TEST_F(SpriteLoadersTest, ListingsAddedLaterAreRefreshedEveryFrameAndRemovable) {
    Open("ScreenA");
    auto* controller = Find("Loaders")->GetComponent<AssetBundleSpriteLoaderController>();
    Node* extra = Node::Create("Extra");
    extra->AddComponent<SpriteRenderer>();
    auto* listing = extra->AddComponent<SpriteListing>();
    listing->Init();
    controller->AddSceneNode(extra);
    controller->AddSceneNode(extra);  // once only
    controller->AddSceneNode(nullptr);
    // The repeat and the null are ignored: 2 listings from the scene plus this one make 3.
    EXPECT_EQ(controller->SpriteListingCount(), 3u);

    auto sign = system->ActiveStorage()->LoadBundleItem<Sprite>("shop_sign");
    // Slot 0 is null on purpose: choosing it later would clear the renderer if the listing were
    // still refreshed.
    listing->SetAvailableSprites({nullptr, sign});
    listing->SetActiveSprite(1);
    Step();  // the temporary scene's controller refreshes the listings
    EXPECT_EQ(extra->GetComponent<SpriteRenderer>()->sprite(), sign);

    controller->RemoveSceneNode(extra);
    EXPECT_EQ(controller->SpriteListingCount(), 2u);
    listing->SetActiveSprite(0);
    Step();
    EXPECT_EQ(extra->GetComponent<SpriteRenderer>()->sprite(), sign);  // no longer refreshed
    Object::DestroyImmediate(extra);
}

TEST_F(SpriteLoadersTest, AScreenDownloadsAgainWhileAnyPackIsMissing) {
    SetFault("/Android/1/beach_1", Fault::NotFound);
    Open("ScreenA");
    ASSERT_TRUE(system->HasBundle("shop"));  // the first pack arrived, the second did not
    ASSERT_FALSE(system->HasBundle("beach"));
    SetFault("/Android/1/beach_1", Fault::None);
    // Clearing drops the failed first attempt from the log, so the count of 2 covers ScreenB
    // alone.
    ClearRequests();
    ASSERT_TRUE(app.scenes().LoadSceneNow("ScreenB"));
    Step(2);
    ASSERT_TRUE(RunToEnd());
    Step(2);
    // The count goes by substring, which is why the request for beach_1.manifest is included.
    EXPECT_EQ(Requests("/Android/1/beach_1"), 2);  // manifest and pack
    EXPECT_TRUE(system->HasBundle("beach"));
    EXPECT_EQ(SpriteOf("Screen/Sign"), "shop_sign");
}

}  // namespace
