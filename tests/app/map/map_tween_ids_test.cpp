// The map's traffic plays its tweens by id: the carriage turns by "tw_rotateleft" and
// "tw_rotateRight" and each plane puff grows by "tw_para", authored on their objects.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/data/scene_file.h"
#include "tests/support/test_app.h"
#include "tests/support/tween_ids.h"

using namespace platform;
using testing_support::HasTweenIds;

namespace {

class MapTweenIdsTest : public testing_support::AppTest {};

TEST_F(MapTweenIdsTest, TheTrafficCarriesTheTweensItPlays) {
    // Reads the shipped map scene from the source tree, so a tween id removed or renamed there
    // fails this test.
    std::ifstream in(std::string(QLLBY_SOURCE_DIR) + "/resources/Scenes/Map.json");
    std::stringstream text;
    text << in.rdbuf();
    const Json scene = Json::parse(text.str());
    // Only the Canvas root is built. This pointer owns the tree, and the nodes found below are
    // valid only as long as it lives.
    std::unique_ptr<Node> canvas;
    for (const Json& root : scene["children"])
        if (root["name"] == "Canvas") canvas = SceneFile::BuildTree(root, "Map.json");
    ASSERT_TRUE(canvas);
    Node* content = canvas->Find("Scroll/Content");
    ASSERT_TRUE(content);
    Node* carriage = content->Find("Traffic/C0/Carriage");
    EXPECT_TRUE(HasTweenIds(carriage, {"tw_rotateleft", "tw_rotateRight"}));
    EXPECT_TRUE(HasTweenIds(content->Find("Sky/Plane/Emitter/Puff"), {"tw_para"}));
    EXPECT_TRUE(HasTweenIds(carriage, {"TW_ROTATELEFT"})) << "ids are found ignoring case";

    // One id is present and one is not, so the message has to name the absent one and not merely
    // report a failure. Checking failures too shows that the helper cannot pass everything.
    const auto missing = HasTweenIds(carriage, {"tw_rotateleft", "tw_jump"});
    EXPECT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find("\"tw_jump\""), std::string::npos) << missing.message();
    EXPECT_FALSE(HasTweenIds(content->Find("Traffic/R0"), {"tw_para"})) << "a node without tweens";
}

}  // namespace
