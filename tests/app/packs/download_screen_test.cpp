// The authored download screen and temporary scene, run through the real App loop with the
// downloader pointed at the local server.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/packs/asset_bundle_download_message.h"
#include "app/shell/confirmation_panel.h"
#include "app/packs/preloader_reader.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/data/project_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/app/packs/pack_rig.h"

using namespace platform;
using pack_rig::Fault;
using pack_rig::PackRig;

namespace {

const std::string kMobile(AssetBundleDownloadMessage::MOBILE_DATA_USED);
const std::string kCanceled(AssetBundleDownloadMessage::DOWNLOAD_CANCELED);

class DownloadScreenTest : public PackRig {
protected:
    void Open(const std::string& scene) {
        app.scenes().SetBuildList({"Scenes/PackDownload", "Scenes/TemporaryScene"});
        ASSERT_TRUE(app.scenes().LoadSceneNow(scene));
        engine = RuvoEngine::Instance();
        ASSERT_TRUE(engine);
        system = engine->GetSystem<AssetBundleDownloaderSystem>();
        ASSERT_TRUE(system);
        // The authored address is the README's local server; this test's server stands in.
        system->m_url = http.Url("");
        system->StartSystem(engine);
        Step(2);
    }
    Node* Find(const std::string& path) {
        const std::string root = path.substr(0, path.find('/'));
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (n->name() == root) return root == path ? n : n->Find(path.substr(root.size() + 1));
        return nullptr;
    }
    // The shop's pack as the build made it.
    void ServeTheShop() {
        std::filesystem::copy(QLLBY_CONTENT_DIR, content.path(), std::filesystem::copy_options::recursive);
    }
    Node* Panel() { return Find("Canvas/ConfirmationPanel"); }
    std::string PanelText(const std::string& child) {
        return Find("Canvas/ConfirmationPanel/" + child)->GetComponentInChildren<Text>(true)->text();
    }
    void Press(const std::string& path) { Find(path)->GetComponent<Button>()->Press(); }
    // Steps until the panel shows (or the run ends); false on a timeout.
    bool UntilPanel() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!Panel()->activeSelf() && std::chrono::steady_clock::now() < end) {
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return Panel()->activeSelf();
    }
    RuvoEngine* engine = nullptr;
};

TEST_F(DownloadScreenTest, OnMobileDataTheScreenAsksFirstAndNoStopsTheDownload) {
    ServeTheShop();
    Device::SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    Open("PackDownload");
    EXPECT_FALSE(Panel()->activeSelf());  // prepared and hidden on the first frame
    Press("Canvas/DownloadButton");
    ASSERT_TRUE(system->IsDownloading());
    ASSERT_TRUE(UntilPanel());
    EXPECT_EQ(PanelText("Message"), kMobile);
    EXPECT_EQ(PanelText("Choice0"), "Yes");
    EXPECT_EQ(PanelText("Choice1"), "No");
    Step(60);  // the run waits for the child's grown-up
    EXPECT_TRUE(system->IsDownloading());
    EXPECT_EQ(Requests("/Android/1/ferlastore1_1"), 1);  // its manifest, not the pack

    Press("Canvas/ConfirmationPanel/Choice1");
    ASSERT_TRUE(UntilPanel());  // the cancel comes back as a failure to answer
    EXPECT_EQ(PanelText("Message"), kCanceled);
    EXPECT_EQ(PanelText("Choice0"), "Retry");
    EXPECT_EQ(PanelText("Choice1"), "Exit");
    EXPECT_FALSE(system->HasBundle("ferlastore1"));

    // Retry asks again; yes this time brings the pack and moves on.
    Press("Canvas/ConfirmationPanel/Choice0");
    EXPECT_FALSE(Panel()->activeSelf());
    ASSERT_TRUE(UntilPanel());
    EXPECT_EQ(PanelText("Message"), kMobile);
    Press("Canvas/ConfirmationPanel/Choice0");
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(system->HasBundle("ferlastore1"));
    EXPECT_FLOAT_EQ(Find("Canvas/DownloadBar")->GetComponent<Slider>()->value(), 1.0f);
    EXPECT_TRUE(log.Contains("finish download"));
}

TEST_F(DownloadScreenTest, ExitAfterAFailureLeavesTheScreenOpenWithThePanelClosed) {
    ServeTheShop();
    SetFault("/Android/1/ferlastore1_1", Fault::NotFound);
    Open("PackDownload");
    Press("Canvas/DownloadButton");
    ASSERT_TRUE(UntilPanel());
    EXPECT_EQ(PanelText("Choice1"), "Exit");
    Press("Canvas/ConfirmationPanel/Choice1");
    Step(5);
    EXPECT_FALSE(Panel()->activeSelf());
    EXPECT_FALSE(system->IsDownloading());
    EXPECT_EQ(app.scenes().activeSceneName(), "PackDownload");
}

TEST_F(DownloadScreenTest, TheTemporarySceneShowsTheShopSignFromThePack) {
    ServeTheShop();
    Open("TemporaryScene");
    ASSERT_TRUE(RunToEnd());
    Step(2);
    auto* sign = Find("Canvas/ShopSign")->GetComponent<Image>();
    ASSERT_TRUE(sign->sprite());
    EXPECT_EQ(sign->sprite()->name(), "shop_sign");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
