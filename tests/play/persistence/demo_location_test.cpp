// The demo location's built-in layout and templates, as authored in resources/, through the
// play scene: built on a first visit, walked, and built again from its save.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/file_system.h"
#include "play/engine/input/zov_tappable.h"
#include "play/engine/objects/zov_object.h"
#include "tests/play/persistence/location_scene.h"

using namespace location_scene;
using platform::FileSystem;
using platform::Json;
using platform::Node;

namespace {

class DemoLocationTest : public LocationTest {
protected:
    void SetUp() override {
        LocationTest::SetUp();
        for (const char* file : {"JSON/SceneData/demo.json", "Templates/ClonedSceneNodes/demo/GameplayGroup.json",
                                 "Templates/Objects/SaveDemo/Cup.json"}) {
            auto text = FileSystem::ReadAllText(std::string(QLLBY_SOURCE_DIR) + "/resources/" + file);
            ASSERT_TRUE(text) << file;
            res.Write(file, *text);
        }
    }
    static int TapIndex(const std::string& path) {
        auto* tappable = Find(path) ? Find(path)->GetComponent<ZovTappable>() : nullptr;
        if (!tappable) return -1;
        return Json::parse(tappable->ComponentSave(Registry()->serializer(), nullptr, false))["m_tapIndex"];
    }
};

TEST_F(DemoLocationTest, TheAuthoredLayoutBuildsAndComesBackFromItsSave) {
    ASSERT_TRUE(Enter("demo"));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    EXPECT_EQ(SaveText("demo"), FileSystem::ReadAllText(res.File("JSON/SceneData/demo.json")));
    EXPECT_EQ(TapIndex("Content/GameplayGroup/Table/TableTop/Cup"), 1);
    EXPECT_EQ(TapIndex("Content/GameplayGroup/Teapot"), 0);
    // The cup has a move collider: it is the location's one movable object, at home here.
    ASSERT_EQ(Location()->GetMoveableObjs().size(), 1u);
    EXPECT_EQ(Location()->GetMoveableObjs()[0]->m_parent, "Table/TableTop/");
    EXPECT_EQ(Find("Content/GameplayGroup/Table/TableTop/Cup")->GetComponent<ZovObject>()->OriginalScene, "demo");

    // The walk of the freshly built layout writes the layout itself.
    Find("Game")->GetComponent<ZovGameController>()->Save();
    EXPECT_EQ(Json::parse(SaveText("demo")),
              Json::parse(*FileSystem::ReadAllText(res.File("JSON/SceneData/demo.json"))));

    Find("Content/GameplayGroup/Teapot")->GetComponent<ZovTappable>()->OnTap(nullptr);
    Find("Content/GameplayGroup/Table/TableTop/Cup")->SetLocalPosition({-0.5f, 0, 0});
    Find("Game")->GetComponent<ZovGameController>()->Save();
    ASSERT_TRUE(Enter("demo"));
    EXPECT_EQ(TapIndex("Content/GameplayGroup/Teapot"), 1);
    EXPECT_FLOAT_EQ(Find("Content/GameplayGroup/Table/TableTop/Cup")->localPosition().x, -0.5f);

    // Taken off the table, the cup comes back where it was put down.
    Node* cup = Find("Content/GameplayGroup/Table/TableTop/Cup");
    cup->SetParent(Group(), false);
    cup->SetLocalPosition({2, -2, 0});
    Find("Game")->GetComponent<ZovGameController>()->Save();
    ASSERT_TRUE(Enter("demo"));
    EXPECT_EQ(Find("Content/GameplayGroup/Table/TableTop/Cup"), nullptr);
    ASSERT_TRUE(Find("Content/GameplayGroup/Cup"));
    EXPECT_FLOAT_EQ(Find("Content/GameplayGroup/Cup")->localPosition().y, -2);
    EXPECT_EQ(TapIndex("Content/GameplayGroup/Cup"), 1);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

// The authored room's save, written as text straight from the walk, is the document's bytes.
TEST_F(DemoLocationTest, TheWrittenSaveIsByteForByteTheRecordsDocument) {
    ASSERT_TRUE(Enter("demo"));
    Find("Content/GameplayGroup/Table/TableTop/Cup")->SetLocalPosition({-0.1f, 1e-5f, 0});
    Find("Content/GameplayGroup/Teapot")->GetComponent<ZovTappable>()->OnTap(nullptr);
    Find("Game")->GetComponent<ZovGameController>()->Save();
    ASSERT_TRUE(Location()->Data());
    Json doc;
    platform::Fields writer = platform::Fields::Writer(doc);
    writer.EncodeTo(*Location()->Data(), doc);
    EXPECT_EQ(SaveText("demo"), doc.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace
