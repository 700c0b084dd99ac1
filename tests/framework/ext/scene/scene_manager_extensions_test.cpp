#include "framework/ext/scene/scene_manager_extensions.h"

#include <gtest/gtest.h>

#include "tests/support/test_app.h"

namespace {

class SceneManagerExtensionsTest : public testing_support::AppTest {};

TEST_F(SceneManagerExtensionsTest, MatchesTheSceneNameOfABuildPathExactly) {
    app.scenes().SetBuildList({"Scenes/Main", "Scenes/Sub/Gameplay", "Levels/Kitchen.scene", "Plain", "Odd.v2/Map"});
    struct Case {
        const char* id;
        bool expected;
    };
    for (const Case& c : std::vector<Case>{
             {"Main", true},
             {"Gameplay", true},
             {"Kitchen", true},  // the extension is not part of the name
             {"Plain", true},
             {"Map", true},           // a dot in a folder name is no extension
             {"gameplay", false},     // case-sensitive
             {"Scenes/Main", false},  // a path is no scene id
             {"Kitchen.scene", false},
             {"", false},
             {"Missing", false},
         }) {
        EXPECT_EQ(SceneManagerExtensions::IsSceneExist(c.id), c.expected) << c.id;
    }
}

TEST_F(SceneManagerExtensionsTest, EmptyBuildListHasNoScenes) {
    app.scenes().SetBuildList({});
    EXPECT_FALSE(SceneManagerExtensions::IsSceneExist("Main"));
}

}  // namespace
