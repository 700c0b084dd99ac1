// Held objects from another location come back from that location's content pack once the
// downloader holds it: the real packer builds the pack, a local content server serves it and the
// engine's downloader fetches it.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/packs/asset_bundle_downloader_system.h"
#include "platform/core/file_system.h"
#include "platform/device/device.h"
#include "platform/net/content_server.h"
#include "platform/packs/pack_builder.h"
#include "tests/characters/character_scene.h"

using namespace character_scene;
using platform::Json;
using platform::Node;

namespace {

// Builds a held object's record in its saved form. The home scene says which pack it comes from
// when the template path is empty; with a path such as "Hats/Hat1" the built-in template is used
// instead.
Json Held(const std::string& name, const std::string& templatePath, const std::string& home, float x = 0,
          float y = 0) {
    return {{"m_objectName", name}, {"m_position", {x, y}}, {"m_scale", {1, 1}}, {"m_rotation", 0},
            {"m_parent", ""},       {"m_templatePath", templatePath},         {"m_originalScene", home}};
}

// A node whose destruction has been requested can still be listed among the children, so it is
// left out along with null entries.
std::vector<std::string> Names(Node* n) {
    std::vector<std::string> out;
    for (auto& c : n->children())
        if (c && !c->IsDestroyRequested()) out.push_back(c->name());
    return out;
}

// Sets up a whole delivery chain inside one test: a source folder, the pack built from it, a
// server for the built files and a downloader pointed at that server. The scenes then load a kid
// whose toy exists in the pack alone.
class HeldObjectPackTest : public CharacterSceneTest {
protected:
    void SetUp() override {
        CharacterSceneTest::SetUp();
        // A cache folder of its own keeps packs fetched elsewhere from being found, so the first
        // load really starts without the attic pack.
        platform::FileSystem::SetCachePath(data.File("cache"));
        // The platform has to agree with the release built below and with the bundle entry's
        // target, or the downloader would look for a different build.
        platform::Device::SetPlatform(platform::RuntimePlatform::Android);
        platform::Device::SetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        sources.Write("attic/Ghost.json", Prop("Ghost", "[0, 0, 0]"));
        platform::PackBuilder::Release r;
        r.outDir = content.path();
        r.platform = "Android";
        r.version = "1";
        r.packDirs = {sources.File("attic")};
        ASSERT_TRUE(platform::PackBuilder::WriteRelease(r));
        // The server has to be running before the template is written, since its base URL goes
        // into the downloader's settings.
        ASSERT_TRUE(server.Start());
        // The downloader takes the place of the rig's scene switcher, which these scenes do not use.
        res.Write("Templates/Systems/Transition.json", R"({"name": "Downloader", "components": [
            {"type": "AssetBundleDownloaderSystem", "m_useBundle": true, "m_url": ")" +
                                                           server.baseUrl() + R"(",
             "m_bundleData": [{"m_bundleName": ["attic"], "m_subFodlerUrl": "Android", "m_targetPlatform": "ANDROID"}]}]})");
    }
    // The device and cache settings are static and outlive the fixture, so they are put back
    // before the base class finishes.
    void TearDown() override {
        server.Stop();
        platform::Device::Reset();
        platform::FileSystem::SetCachePath("");
        CharacterSceneTest::TearDown();
    }
    // Saves the record under "kid1" first and then loads a room that names that character, so the
    // held objects are rebuilt from saved data. Calling it again repeats the whole restore, which
    // is how the test compares before and after the download.
    ZovCharacterView* LoadKid(const std::vector<CharacterObjectData>& objects) {
        Boot()->SaveCharacterData(
            "kid1", CharacterUnitData(CharacterSceneData("room", TransformData(0, 0, 1, 1, 0), TransformData(0, 0, 1, 1, 0),
                                                         "", 0, CharacterActivity::Nothing),
                                      {255, 255, 255, 255}, CharacterEmotion::Default, {}, objects, 0));
        EXPECT_TRUE(Load("room", "", CharacterJson("kid1")));
        return View("kid1");
    }
    // Steps the engine until the download ends or 8 seconds of real time pass. The short sleep
    // gives the server time to work between steps. The answer comes from HasBundle, so a timeout
    // or a failed download gives false, as does a missing system or a refused request.
    bool DownloadAttic() {
        auto* bundles = RuvoEngine::Instance()->GetSystem<AssetBundleDownloaderSystem>();
        if (!bundles || !bundles->Download({"attic"})) return false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (bundles->IsDownloading() && std::chrono::steady_clock::now() < end) {
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return bundles->HasBundle("attic");
    }

    testing_support::TempDir sources;
    testing_support::TempDir content;
    // Takes its folder from content, so it has to stay declared after it: members are initialised
    // in declaration order.
    platform::ContentServer server{content.path()};
};

TEST_F(HeldObjectPackTest, AnObjectAwayFromHomeComesFromItsHomesPackOnceItIsHeld) {
    const CharacterObjectData ghost("toy", {Held("Ghost", "", "attic", 2, 2)});
    const CharacterObjectData hat("hat", {Held("MyHat", "Hats/Hat1", "attic")});

    // Before the pack has arrived the record is kept as saved, never swapped for a built-in copy.
    ZovCharacterView* view = LoadKid({ghost, hat});
    ASSERT_TRUE(view);
    EXPECT_TRUE(Names(Find("kid1/Parts/ToySlot")).empty());
    EXPECT_TRUE(log.Contains("\"Ghost\" is not in a held pack \"attic\""));
    EXPECT_EQ(Names(Find("kid1/Parts/HatSlot")), (std::vector<std::string>{"MyHat"})) << "a template path stays built-in";
    // The toy could not be built, yet its record has to survive the next save. It comes last here
    // although it was passed first, ahead of the hat.
    auto records = view->GetCharacterUnitData().m_objectsOnChar;
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().m_objectData, ghost.m_objectData);

    ASSERT_TRUE(DownloadAttic());
    // The kid is loaded afresh now that the pack is held, from the same two records as before.
    view = LoadKid({ghost, hat});
    ASSERT_TRUE(view);
    Node* toySlot = Find("kid1/Parts/ToySlot");
    ASSERT_EQ(Names(toySlot), (std::vector<std::string>{"Ghost"}));
    Node* restored = toySlot->FindChild("Ghost");
    EXPECT_FLOAT_EQ(restored->localPosition().x, 2);
    EXPECT_EQ(restored->GetComponent<ZovObject>()->OriginalScene, "attic");

    auto* slot = toySlot->GetComponent<CharacterComponentObject>();
    struct Case {
        const char* pack;
        const char* name;
        bool made;
    };
    // "Attic" succeeds as well as "attic", so letter case in the pack name does not matter. A name
    // missing from a held pack and a pack that is not held both give null.
    for (const Case& c : {Case{"attic", "Ghost", true}, Case{"Attic", "Ghost", true}, Case{"attic", "Nothing", false},
                          Case{"cellar", "Ghost", false}}) {
        SCOPED_TRACE(std::string(c.pack) + "/" + c.name);
        Node* made = slot->CloneBundle(c.pack, c.name, platform::Vector2{1, 0.5f});
        ASSERT_EQ(made != nullptr, c.made);
        if (!made) continue;
        EXPECT_EQ(made->parent(), toySlot);
        EXPECT_FLOAT_EQ(made->localPosition().y, 0.5f);
    }
    log.Clear();
}

}  // namespace
