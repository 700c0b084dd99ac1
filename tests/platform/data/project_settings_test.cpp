/*
 * Feeds ProjectSettings small JSON texts with entries of the wrong type and checks that a bad
 * entry costs one warning while the rest still applies. The settings are shared static state, so
 * the table test resets them and clears the log before it loads each text. It then looks at the
 * return value, the log counts and finally a lambda that queries the loaded settings. A second
 * test covers roots that are not objects, where the load is refused and earlier settings stay.
 */
#include "platform/data/project_settings.h"

#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "tests/support/test_app.h"

using namespace platform;

namespace {

class ProjectSettingsTest : public testing_support::AppTest {};

TEST_F(ProjectSettingsTest, EntriesOfTheWrongTypeAreWarnedAboutAndTheRestApplies) {
    struct Case {
        const char* json;
        int warnings;
        std::function<bool()> holds;
    };
    // Warnings are counted per bad entry, not per key. In the long layers case 8 is good, while
    // the numeric name, the key 3x, and the out-of-range 32 and -1 add up to four. In the
    // sortingLayers list the false takes no slot: Default is 0, Back 1 and Front 2.
    const std::vector<Case> cases = {
        {R"({"scenes": ["Scenes/A"], "tags": ["Toy"], "dragThreshold": 7})", 0,
         [] { return ProjectSettings::buildScenes().size() == 1 && ProjectSettings::HasTag("Toy") &&
                     ProjectSettings::dragThreshold() == 7.0f; }},
        {R"({"scenes": "Scenes/A"})", 1, [] { return ProjectSettings::buildScenes().empty(); }},
        {R"({"scenes": ["Scenes/A", 3, null]})", 2,
         [] { return ProjectSettings::buildScenes() == std::vector<std::string>{"Scenes/A"}; }},
        {R"({"sortingLayers": {"Back": 0}})", 1, [] { return ProjectSettings::sortingLayers().size() == 1; }},
        {R"({"sortingLayers": ["Back", false, "Front"]})", 1,
         [] { return ProjectSettings::SortingLayerOrder("Front") == 2 && ProjectSettings::HasSortingLayer("Default"); }},
        {R"({"layers": ["Props"]})", 1, [] { return ProjectSettings::NameToLayer("Props") == -1; }},
        {R"({"layers": {"8": "Props", "9": 4, "3x": "Bad", "32": "Far", "-1": "Neg"}})", 4,
         [] { return ProjectSettings::NameToLayer("Props") == 8 && ProjectSettings::NameToLayer("Bad") == -1 &&
                     ProjectSettings::NameToLayer("Far") == -1 && ProjectSettings::LayerToName(9).empty(); }},
        {R"({"layers": {"8": "Props"}, "ignoredLayerPairs": [["Props", "UI"], ["Props"], 5, ["Props", "Nope"]]})", 3,
         [] { return !ProjectSettings::LayersCollide(8, 5) && ProjectSettings::LayersCollide(8, 0); }},
        {R"({"ignoredLayerPairs": {"Props": "UI"}})", 1, [] { return ProjectSettings::LayersCollide(0, 5); }},
        {R"({"tags": "Toy"})", 1, [] { return !ProjectSettings::HasTag("Toy"); }},
        {R"({"tags": [{"name": "Toy"}, "Pet"]})", 1, [] { return ProjectSettings::HasTag("Pet"); }},
        {R"({"dragThreshold": "12"})", 1, [] { return ProjectSettings::dragThreshold() == 5.0f; }},
        {R"({"dragThreshold": 1e300})", 1, [] { return ProjectSettings::dragThreshold() == 5.0f; }},
        {R"({"dragThreshold": -3})", 1, [] { return ProjectSettings::dragThreshold() == 5.0f; }},
    };
    for (const Case& c : cases) {
        ProjectSettings::ResetToDefaults();
        log.Clear();
        // True even for the cases that warn: a bad entry does not fail the load.
        EXPECT_TRUE(ProjectSettings::LoadFromJson(Json::parse(c.json))) << c.json;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << c.json;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.json;
        EXPECT_TRUE(c.holds()) << c.json;
    }
}

TEST_F(ProjectSettingsTest, ARootThatIsNotAnObjectKeepsTheDefaults) {
    // A value that differs from the defaults shows that a refused load leaves the settings alone
    // instead of resetting them.
    ProjectSettings::SetBuildScenes({"Scenes/Kept"});
    for (const char* json : {"[]", "3", "\"x\"", "null"}) {
        log.Clear();
        EXPECT_FALSE(ProjectSettings::LoadFromJson(Json::parse(json))) << json;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << json;
        EXPECT_EQ(ProjectSettings::buildScenes(), std::vector<std::string>{"Scenes/Kept"}) << json;
    }
}

}  // namespace
