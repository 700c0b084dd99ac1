// The shop as the game ships it: its pack source folder built by the real packer, served by the
// real content server, fetched by the downloader.
#include <gtest/gtest.h>

#include "app/packs/asset_bundle_downloader_system.h"
#include "app/packs/asset_bundle_storage.h"
#include "platform/core/file_system.h"
#include "platform/core/node.h"
#include "platform/data/template.h"
#include "platform/net/content_server.h"
#include "platform/packs/pack_builder.h"
#include "platform/render/sprite.h"
#include "tests/app/packs/pack_rig.h"

using namespace platform;

namespace {

// Builds the authored shop folder as release 1 in the rig's content folder, serves that folder
// from a ContentServer and lets the rig's downloader fetch it. The pack is then read back from the
// system's active storage to check the template's children and the sprites.
class ShopPackTest : public pack_rig::PackRig {};

TEST_F(ShopPackTest, TheAuthoredShopPackIsBuiltServedAndStored) {
    PackBuilder::Release r;
    r.outDir = content.path();
    r.platform = "Android";
    r.version = "1";
    r.packDirs = {std::string(QLLBY_SOURCE_DIR) + "/resources/Packs/shop"};
    ASSERT_TRUE(PackBuilder::WriteRelease(r));
    ContentServer server(content.path());
    ASSERT_TRUE(server.Start());

    MakeSystem({"shop"});
    // MakeSystem has already started the system on the rig's own server, which serves the same
    // folder. Without the new address the run could succeed and never touch the ContentServer.
    system->m_url = server.baseUrl();
    system->StartSystem(nullptr);
    ASSERT_TRUE(DownloadAll());
    ASSERT_FALSE(events.empty());
    ASSERT_EQ(events.back(), "complete");
    auto store = system->ActiveStorage();
    auto group = store->LoadBundleItemOf<Template>("shop", "NavigationGroup");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->root()->name(), "NavigationGroup");
    EXPECT_EQ(group->root()->childCount(), 3);
    // One sprite is asked for by its folder path, the others by bare name.
    for (const char* sprite : {"Sprites/shop_sign", "shelf", "counter"})
        EXPECT_NE(store->LoadBundleItem<Sprite>(sprite), nullptr) << sprite;
    EXPECT_TRUE(FileSystem::Exists(data.File("manifest/shop.manifest")));
    server.Stop();
}

}  // namespace
