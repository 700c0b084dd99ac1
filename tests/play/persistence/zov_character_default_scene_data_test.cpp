/*
 * These tests read default character placements from JSON and query them by character or by
 * location. A lookup by character takes the first location in list order that gives a match, and
 * locations are matched without regard to case except when the current one is skipped. Further
 * tests build the data in code, send it through the serializer and back, and load it through the
 * resource path.
 */
#include <nlohmann/json.hpp>
#include "play/persistence/zov_character_default_scene_data.h"

#include <gtest/gtest.h>

#include "framework/persistence/json_data_serializer.h"
#include "platform/resources/resources.h"
#include "play/content/constants.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using testing_support::TempDir;

namespace {

// Placements carry the character code's own record; here only their identity matters.
const char* kDefaults =
    R"({"m_sceneDefaults":[)"
    R"({"m_sceneName":"FerlaRoom1","m_defaultCharList":[)"
    R"({"m_characterID":"adult1","m_sceneData":{"m_currentScene":"ferlaroom1","m_siblingIndex":2}},)"
    R"({"m_characterID":"kid1","m_sceneData":{"m_currentScene":"ferlaroom1","m_siblingIndex":3}}]},)"
    R"({"m_sceneName":"ferlastore3","m_defaultCharList":[)"
    R"({"m_characterID":"kid1","m_sceneData":{"m_currentScene":"ferlastore3","m_siblingIndex":0}},)"
    R"({"m_characterID":"baby1"}]}]})";

// Goes through the real serializer, so the tests also cover how the fields are described for
// reading.
ZovCharacterDefaultSceneData Read(const std::string& text) {
    JsonDataSerializer serializer;
    return serializer.LoadJsonText<ZovCharacterDefaultSceneData>(text);
}

// A null placement becomes "none", so a missing one shows up as a plain text mismatch instead of a
// crash.
std::string SceneOf(const Json* placement) {
    return placement ? placement->at("m_currentScene").get<std::string>() : "none";
}

TEST(ZovCharacterDefaultSceneDataTest, PlacementsComeFromTheFirstLocationListingTheCharacter) {
    const ZovCharacterDefaultSceneData d = Read(kDefaults);
    ASSERT_EQ(d.m_sceneDefaults.size(), 2u);
    EXPECT_EQ(SceneOf(d.GetSceneData("adult1")), "ferlaroom1");
    EXPECT_EQ(SceneOf(d.GetSceneData("kid1")), "ferlaroom1") << "listed twice: the first location wins";
    EXPECT_EQ(SceneOf(d.GetSceneData("baby1")), "none") << "listed without a placement";
    EXPECT_EQ(SceneOf(d.GetSceneData("ghost")), "none");
    EXPECT_EQ(SceneOf(d.GetSceneData("ADULT1")), "none") << "ids are exact";

    // The placement is not interpreted here: it travels unchanged, key order included.
    JsonDataSerializer serializer;
    const std::string text = serializer.ToJson(d, false);
    EXPECT_NE(
        text.find(R"({"m_characterID":"kid1","m_sceneData":{"m_currentScene":"ferlastore3","m_siblingIndex":0}})"),
        std::string::npos)
        << text;
    // The rewritten text still gives kid1 its first placement, so the order of the locations
    // survives the round trip.
    EXPECT_EQ(SceneOf(Read(text).GetSceneData("kid1")), "ferlaroom1");
}

TEST(ZovCharacterDefaultSceneDataTest, LocationsAreFoundIgnoringCaseButSkippedOnlyWhenExact) {
    ZovCharacterDefaultSceneData d = Read(kDefaults);
    ASSERT_TRUE(d.GetScene("ferlaroom1"));
    EXPECT_EQ(d.GetScene("ferlaroom1")->m_sceneName, "FerlaRoom1");
    // Comparing addresses shows that the entry itself is returned, not a copy.
    EXPECT_EQ(d.GetScene("FERLASTORE3"), &d.m_sceneDefaults[1]);
    EXPECT_EQ(d.GetScene("ferlaroom2"), nullptr);
    EXPECT_EQ(ZovCharacterDefaultSceneData{}.GetScene("ferlaroom1"), nullptr);

    struct Case {
        const char* id;
        const char* current;
        bool found;
        const char* scene;
    };
    // With kid1 in "FerlaRoom1" the first location is skipped as an exact match and "ferlastore3"
    // is found. With adult1 in "ferlaroom1" the stored "FerlaRoom1" differs in case, so it still
    // counts as another location.
    const Case cases[] = {
        {"adult1", "ferlastore3", true, "FerlaRoom1"},
        {"adult1", "ferlaroom1", true, "FerlaRoom1"},  // differs in case only: not skipped
        {"adult1", "FerlaRoom1", false, ""},
        {"kid1", "FerlaRoom1", true, "ferlastore3"},
        {"ghost", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " in " + c.current);
        // The stale text shows that a miss clears the output: the rows that find nothing expect an
        // empty string.
        std::string scene = "stale";
        EXPECT_EQ(d.CharacterInOtherScene(c.id, c.current, scene), c.found);
        EXPECT_EQ(scene, c.scene);
    }
}

TEST(ZovCharacterDefaultSceneDataTest, AuthoringAddsAndClearsLocations) {
    ZovCharacterDefaultSceneData d;
    SceneDefaultCharData& attic = d.AddScene("attic");
    EXPECT_TRUE(attic.m_defaultCharList.empty());
    attic.Add("adult1", Json{{"m_currentScene", "attic"}});
    d.AddScene("garden").Add("kid1", Json{{"m_currentScene", "garden"}});
    // The address and the size below together show that the different case led to the existing
    // entry and that no third one was added.
    EXPECT_EQ(&d.AddScene("ATTIC"), &d.m_sceneDefaults[0]) << "an existing entry is reused";
    ASSERT_EQ(d.m_sceneDefaults.size(), 2u);

    JsonDataSerializer serializer;
    const ZovCharacterDefaultSceneData back = Read(serializer.ToJson(d, false));
    EXPECT_EQ(SceneOf(back.GetSceneData("kid1")), "garden");

    // Clearing ignores case too. It empties the character list but keeps the location's entry, so
    // index 1 is still the garden below.
    d.ClearScene("Attic");
    d.ClearScene("cellar");  // no such entry: nothing happens
    EXPECT_TRUE(d.m_sceneDefaults[0].m_defaultCharList.empty());
    EXPECT_EQ(d.m_sceneDefaults[1].m_defaultCharList.size(), 1u);
    EXPECT_EQ(d.GetSceneData("adult1"), nullptr);
}

class CharacterDefaultsResourceTest : public AppTest {};

TEST_F(CharacterDefaultsResourceTest, ReadsFromTheBuiltInResourcePathAndLogsABadForm) {
    TempDir res;
    // The file is written with its ".json" ending, while LoadText is given the path without it.
    res.Write(std::string(Constants::CharacterDefaultSceneData) + ".json", kDefaults);
    Resources::SetRoot(res.path());
    auto text = Resources::LoadText(Constants::CharacterDefaultSceneData);
    ASSERT_TRUE(text);
    EXPECT_EQ(SceneOf(Read(*text).GetSceneData("kid1")), "ferlaroom1");

    // A default list of the wrong form is logged; no character gets a placement.
    const ZovCharacterDefaultSceneData bad = Read(R"({"m_sceneDefaults":{"m_sceneName":"x"}})");
    EXPECT_TRUE(bad.m_sceneDefaults.empty());
    // The object given in place of a list leaves the list empty and logs one warning that names
    // the field.
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "m_sceneDefaults"), 1);
}

}  // namespace
