/*
 * Drives ZovCharacterPersister through whole start-ups against two temporary folders, one holding
 * the built-in default files and the other the player's save file. Each test puts files in place,
 * calls Run to build a new persister that loads them, then compares the records in memory with the
 * exact text on disk. A second Run in the same test acts as a restart, because only the save file
 * carries state from one persister to the next. The tests cover default creation, rounding,
 * damaged or uneven files, saving from scene characters, resets and failed writes. Expected file
 * texts are compared byte for byte, so field order and number format are part of what is checked.
 */
#include "characters/zov_character_persister.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "characters/zov_character.h"
#include "framework/persistence/game_persisters.h"
#include "platform/core/file_system.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/resources/resources.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as they are on disk, so comparisons see the exact bytes. A
// missing file gives an empty string, the same as an empty file, which is why tests that care
// about existence ask fs::exists.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A view that hands out a record naming the skin it was given, and notes its set-up.
class RecordView : public Behaviour, public ICharacterView {
    QLLBY_COMPONENT(RecordView)
public:
    void Describe(Fields&) override {}
    // False until InitCharacterView has run at least once, so a caller can tell whether the view
    // still needs its set-up.
    bool IsInitialised() const override { return inits > 0; }
    void InitCharacterView(ISceneStarter*, ZovCharacter*) override { ++inits; }
    // Only the first skin channel varies, so a stored record can be traced back to the view that
    // made it. The position 1.23456 has more digits than the file keeps, which lets a test see the
    // rounding on the way through a save.
    CharacterUnitData GetCharacterUnitData() override {
        CharacterUnitData d({skin, 0, 0, 255}, CharacterEmotion::Happy,
                            {CharacterComponentData("hair", 2, {1, 2, 3, 4}, false)},
                            {CharacterObjectData("hat", {Json{{"m_id", "Hat7"}}})}, 3);
        d.SetSceneData(CharacterSceneData("ferlaroom1", TransformData(1.23456f, -0.5f, 1, 1, 12.3456f), TransformData(),
                                          "Bed/Place", 2, CharacterActivity::Sleep));
        return d;
    }
    uint8_t skin = 9;
    int inits = 0;
};
QLLBY_REGISTER_COMPONENT(RecordView);

// The key order adult1, kid1, adult2 is not alphabetical, so a file that lists them this way shows
// that the order is kept and not sorted. Only adult1 has its fields spelled out; the other two
// give just a skin colour and rely on default values for the rest.
constexpr const char* kDesigns = R"({"keyData": ["adult1", "kid1", "adult2"], "valueData": [
    {"m_skinColor": [10, 20, 30, 255], "m_emotion": 3, "m_componentData": [], "m_objectsOnChar": [], "m_specialCostumeIndex": 0},
    {"m_skinColor": [1, 2, 3, 255]}, {"m_skinColor": [4, 5, 6, 255]}]})";
// adult1 is listed in both rooms with different placements, so the result shows which listing
// wins. kid1 appears only in the second room and adult2 in neither, which covers a late match and
// no match at all.
constexpr const char* kScenes = R"({"m_sceneDefaults": [
    {"m_sceneName": "ferlaroom1", "m_defaultCharList": [{"m_characterID": "adult1", "m_sceneData": {
        "m_currentScene": "ferlaroom1", "m_characterTrans": {"m_position": [1.5, -2], "m_rotation": 0, "m_scale": [1, 1]},
        "m_parent": "Sofa", "m_siblingIndex": 1, "m_activity": 1}}]},
    {"m_sceneName": "ferlaroom2", "m_defaultCharList": [
        {"m_characterID": "kid1", "m_sceneData": {"m_currentScene": "ferlaroom2"}},
        {"m_characterID": "adult1", "m_sceneData": {"m_currentScene": "ferlaroom2"}}]}]})";

// Holds the two folders and the current registry for one test. AppTest supplies the log that the
// tests search for messages.
class CharacterPersisterTest : public AppTest {
protected:
    // Both default files are written before the resource root is set, and the save folder starts
    // without charactersData.txt, so the first Run of a test is a first start unless the test
    // writes that file itself.
    CharacterPersisterTest() {
        FileSystem::SetPersistentDataPath(data.path());
        res.Write("JSON/Characters/DefaultCharDesign.json", kDesigns);
        res.Write("JSON/Characters/DefaultCharacterScene.json", kScenes);
        NewScene();
        Resources::SetRoot(res.path());
    }
    // The persistent path is static and outlives the fixture, so it is reset here; otherwise it
    // would still name this test's temporary folder afterwards.
    ~CharacterPersisterTest() override { FileSystem::SetPersistentDataPath(""); }

    // Simulates a restart. The previous registry's node is destroyed first, taking the persister
    // beneath it along, so a pointer from an earlier Run must not be used after the next one. The
    // persister is added as a child before InitSystem, because the registry has to find it there
    // to load it and hand it out through GetPersister.
    ZovCharacterPersister* Run() {
        if (registry) Object::DestroyImmediate(registry->gameObject());
        Node* root = Node::Create("Persisters");
        registry = root->AddComponent<GamePersisters>();
        Node::Create("Characters", root)->AddComponent<ZovCharacterPersister>();
        registry->InitSystem();
        return registry->GetPersister<ZovCharacterPersister>();
    }
    std::string FileText() const { return ReadFile(data.File("charactersData.txt")); }

    TempDir data;
    TempDir res;
    // Null until the first Run; afterwards it points to the registry of the latest one.
    GamePersisters* registry = nullptr;
};

// adult1 is listed in ferlaroom1 and again in ferlaroom2, and must end up on the Sofa in
// ferlaroom1.
TEST_F(CharacterPersisterTest, FirstStartWritesTheDefaultDesignsWithTheFirstListedPlacement) {
    ZovCharacterPersister* p = Run();
    ASSERT_TRUE(p);
    EXPECT_EQ(ZovCharacterPersister::GetPath(), data.File("charactersData.txt"));
    EXPECT_TRUE(log.Contains("Character data doesnt exist, create new"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The placement of a character that no room lists, here adult2. Its scale is 0 and not 1, so
    // an unset transform is not the same as an identity transform.
    const std::string empty =
        R"({"m_currentScene":"","m_characterTrans":{"m_position":[0.0,0.0],"m_rotation":0.0,"m_scale":[0.0,0.0]},)"
        R"("m_partTrans":{"m_position":[0.0,0.0],"m_rotation":0.0,"m_scale":[0.0,0.0]},"m_parent":"","m_siblingIndex":0,"m_activity":0})";
    // The scene data from the second default file sits between the emotion and the component list,
    // merged into the design from the first. Whole numbers in positions and scales gain a decimal,
    // so -2 in the defaults becomes -2.0 here, while colours stay integers.
    const std::string file =
        R"({"savedCharacterData":{"keyData":["adult1","kid1","adult2"],"valueData":[)"
        R"({"m_skinColor":[10,20,30,255],"m_emotion":3,"m_sceneData":{"m_currentScene":"ferlaroom1",)"
        R"("m_characterTrans":{"m_position":[1.5,-2.0],"m_rotation":0.0,"m_scale":[1.0,1.0]},)"
        R"("m_partTrans":{"m_position":[0.0,0.0],"m_rotation":0.0,"m_scale":[0.0,0.0]},"m_parent":"Sofa","m_siblingIndex":1,"m_activity":1},)"
        R"("m_componentData":[],"m_objectsOnChar":[],"m_specialCostumeIndex":0},)"
        R"({"m_skinColor":[1,2,3,255],"m_emotion":0,"m_sceneData":{"m_currentScene":"ferlaroom2",)"
        R"("m_characterTrans":{"m_position":[0.0,0.0],"m_rotation":0.0,"m_scale":[0.0,0.0]},)"
        R"("m_partTrans":{"m_position":[0.0,0.0],"m_rotation":0.0,"m_scale":[0.0,0.0]},"m_parent":"","m_siblingIndex":0,"m_activity":0},)"
        R"("m_componentData":[],"m_objectsOnChar":[],"m_specialCostumeIndex":0},)"
        R"({"m_skinColor":[4,5,6,255],"m_emotion":0,"m_sceneData":)" +
        empty +
        R"(,"m_componentData":[],"m_objectsOnChar":[],"m_specialCostumeIndex":0}]},"activeCharacterID":"adult1"})";
    EXPECT_EQ(FileText(), file);

    // A second run reads what the first wrote.
    log.Clear();
    ZovCharacterPersister* again = Run();
    // The creation message must be absent, which proves the file was found and not silently built
    // anew from the same defaults.
    EXPECT_FALSE(log.Contains("doesnt exist"));
    EXPECT_EQ(again->GetSavedData().size(), 3u);
    EXPECT_EQ(again->GetSavedData()["adult1"].m_sceneData.m_parent, "Sofa");
    EXPECT_EQ(again->GetSavedData()["adult1"].m_sceneData.m_activity, CharacterActivity::Sit);
    // Loading must not alter the file, or a plain restart could change a player's save.
    EXPECT_EQ(FileText(), file);
}

// Position and scale are rounded to three decimals, with exact halves going to the even digit.
// 0.0625 is 62.5 thousandths and becomes 0.062, while 0.1875 is 187.5 thousandths and becomes
// 0.188; rounding halves up would give 0.063 for the first. Both inputs are exact in binary, so
// they are true halves.
TEST_F(CharacterPersisterTest, PlacementsRoundPositionAndScaleHalvesToEvenButKeepTheRotation) {
    const TransformData t(1.23456f, -0.5f, 0.0625f, 0.1875f, 12.3456f);
    EXPECT_EQ(t.m_position, (std::vector<double>{1.235, -0.5}));
    EXPECT_EQ(t.m_scale, (std::vector<double>{0.062, 0.188}));
    EXPECT_EQ(t.m_rotation, 12.3456f);
}

TEST_F(CharacterPersisterTest, ALongerKeyListLoadsOnlyThePairsBothListsCover) {
    // Three keys meet two records, so "c" has nothing to pair with and is dropped, while "b" still
    // gets the second record, costume 5.
    data.Write("charactersData.txt",
               R"({"savedCharacterData":{"keyData":["a","b","c"],"valueData":[)"
               R"({"m_specialCostumeIndex":4},{"m_specialCostumeIndex":5}]},"activeCharacterID":"b"})");
    ZovCharacterPersister* p = Run();
    EXPECT_EQ(p->GetSavedData().size(), 2u);
    EXPECT_EQ(p->GetSavedData()["b"].m_specialCostumeIndex, 5);
    EXPECT_EQ(p->GetActiveCharID(), "b");
    EXPECT_FALSE(log.Contains("doesnt exist"));
}

TEST_F(CharacterPersisterTest, AFileThatIsNotJsonIsKeptAsideAndTheDefaultsReplaceIt) {
    // A text cut off midway, an empty file, and valid JSON whose top level is a list and not an
    // object. All three must be handled alike.
    for (const char* text : {"{\"savedCharacterData\": {\"keyData\": [", "", "[1, 2]"}) {
        SCOPED_TRACE(text);
        log.Clear();
        // The copy from the previous round is removed first, so the check below can only pass on a
        // copy made in this round.
        fs::remove(data.File("charactersData.txt.bad"));
        data.Write("charactersData.txt", text);
        ZovCharacterPersister* p = Run();
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("charactersData.txt.bad"));
        // The aside copy must hold the unreadable text unchanged, so nothing of the player's file
        // is lost when the defaults take its place.
        EXPECT_EQ(ReadFile(data.File("charactersData.txt.bad")), text);
        EXPECT_EQ(p->GetSavedData().size(), 3u);
        EXPECT_NE(FileText().find("\"activeCharacterID\":\"adult1\""), std::string::npos);
    }
}

TEST_F(CharacterPersisterTest, SavingTheSceneCharactersStoresEachViewsRecordAndWritesEvenForNone) {
    ZovCharacterPersister* p = Run();
    // With the file gone, its return after the next call can only come from that call, even though
    // the list is empty.
    fs::remove(data.File("charactersData.txt"));
    p->SaveListCharactersData({});
    EXPECT_TRUE(fs::exists(data.File("charactersData.txt")));

    // Builds a character whose view, if it has one, reports the length of the id as its first skin
    // channel: "kid1" gives 4. Without a view there is nothing to ask for a record.
    auto character = [](const std::string& id, bool withView) {
        Node* n = Node::Create(id);
        auto* c = n->AddComponent<ZovCharacter>();
        c->m_charId = id;
        if (withView) n->AddComponent<RecordView>()->skin = static_cast<uint8_t>(id.size());
        return c;
    };
    ZovCharacter* kid = character("kid1", true);
    ZovCharacter* viewless = character("adult2", false);
    ZovCharacter* fresh = character("visitor99", true);
    // The reference is taken while the character is alive and then outlives it, as happens when a
    // listed character is destroyed before the save. Had its view still been read, adult1 would
    // show a skin of 6 and not the default 10.
    const Ref<ZovCharacter> gone = character("adult1", true);
    Object::DestroyImmediate(gone->gameObject());
    p->SaveListCharactersData({Ref<ZovCharacter>(kid), Ref<ZovCharacter>(viewless), Ref<ZovCharacter>(fresh), gone});

    ZovCharacterPersister* back = Run();
    CharactersData& saved = back->GetSavedData();
    // The three defaults plus visitor99, which had no record before and is added by the save.
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved["kid1"].m_skinColor, (std::vector<uint8_t>{4, 0, 0, 255}));
    EXPECT_EQ(saved["kid1"].m_sceneData.m_characterTrans.m_position, (std::vector<double>{1.235, -0.5}));
    EXPECT_EQ(saved["kid1"].m_objectsOnChar.at(0).m_id, "hat");
    EXPECT_EQ(saved["kid1"].m_objectsOnChar.at(0).m_objectData.at(0)["m_id"], "Hat7");
    EXPECT_EQ(saved["visitor99"].m_specialCostumeIndex, 3);
    // Without a view, and for a character gone from the scene, the saved record stays.
    EXPECT_EQ(saved["adult2"].m_skinColor, (std::vector<uint8_t>{4, 5, 6, 255}));
    EXPECT_EQ(saved["adult1"].m_skinColor, (std::vector<uint8_t>{10, 20, 30, 255}));
    // Inside an object entry the data list is written before the id.
    EXPECT_NE(FileText().find(R"({"m_objectData":[{"m_id":"Hat7"}],"m_id":"hat"})"), std::string::npos);
}

}  // namespace

namespace {

// Each record is paired with its exact file text, and the whole file is assembled from those
// pieces. The test then checks both directions: records to text, and text back to the same text.
TEST_F(CharacterPersisterTest, RecordsTravelThroughTheFileInTheirFormAndOrder) {
    struct Case {
        std::string name;
        CharacterUnitData record;
        std::string text;  // the record as the file holds it
    };
    const std::string empty = R"({"m_position":[0.0,0.0],"m_rotation":0.0,"m_scale":[0.0,0.0]})";
    // The first case shows what a record built without arguments holds, such as white skin. The
    // second fills every field: 0.0625 and 2.0625 round down to the even 0.062 and 2.062, 0.1875
    // goes up to 0.188, and -0.0015 becomes -0.002. The rotation appears as 12.3456, without the
    // extra digits a float shows once widened to a double.
    std::vector<Case> cases = {
        {"defaults", CharacterUnitData(),
         R"({"m_skinColor":[255,255,255,255],"m_emotion":0,"m_sceneData":{"m_currentScene":"","m_characterTrans":)" +
             empty + R"(,"m_partTrans":)" + empty +
             R"(,"m_parent":"","m_siblingIndex":0,"m_activity":0},"m_componentData":[],"m_objectsOnChar":[],"m_specialCostumeIndex":0})"},
        {"placed",
         CharacterUnitData(CharacterSceneData("ferlaroom1", TransformData(0.0625f, -0.0015f, 2.0625f, 0.1875f, 12.3456f),
                                              TransformData(0, 0, 1, 1, 350), "Sofa/", 3, CharacterActivity::FloatingSpace),
                           {0, 10, 200, 128}, CharacterEmotion::Surprised,
                           {CharacterComponentData("hair", 4, {1, 2, 3, 4}, false)},
                           {CharacterObjectData("bag", {Json{{"m_objectName", "Bag1"}, {"x", {1, 2}}}})}, 2),
         R"({"m_skinColor":[0,10,200,128],"m_emotion":6,"m_sceneData":{"m_currentScene":"ferlaroom1",)"
         R"("m_characterTrans":{"m_position":[0.062,-0.002],"m_rotation":12.3456,"m_scale":[2.062,0.188]},)"
         R"("m_partTrans":{"m_position":[0.0,0.0],"m_rotation":350.0,"m_scale":[1.0,1.0]},"m_parent":"Sofa/",)"
         R"("m_siblingIndex":3,"m_activity":5},"m_componentData":[{"m_componentID":"hair","m_componentType":4,)"
         R"("m_componentColor":[1,2,3,4],"m_componentIsShowing":false}],"m_objectsOnChar":[{"m_objectData":)"
         R"([{"m_objectName":"Bag1","x":[1,2]}],"m_id":"bag"}],"m_specialCostumeIndex":2})"},
    };
    ZovCharacterPersister* p = Run();
    CharactersData all;
    std::string expected = R"({"savedCharacterData":{"keyData":[)";
    // A comma goes before every name except the first, giving "defaults","placed". The records
    // below are joined in the same way and the same order, since the two lists are matched by
    // position.
    for (size_t i = 0; i < cases.size(); ++i) expected += (i ? ",\"" : "\"") + cases[i].name + "\"";
    expected += R"(],"valueData":[)";
    for (size_t i = 0; i < cases.size(); ++i) {
        all[cases[i].name] = cases[i].record;
        expected += (i ? "," : "") + cases[i].text;
    }
    expected += R"(]},"activeCharacterID":"placed"})";
    // Replaces the whole set: the expected text holds only these two names, so the three defaults
    // loaded by Run must be gone.
    p->SaveAllCharacterData(all);
    p->SetActiveCharID("placed");
    EXPECT_EQ(FileText(), expected);

    // Read back and written again, nothing changes.
    ZovCharacterPersister* back = Run();
    // The argument is the persister's own live collection, so saving must cope with being handed
    // the data it already holds.
    back->SaveAllCharacterData(back->GetSavedData());
    EXPECT_EQ(FileText(), expected);
    EXPECT_EQ(back->GetActiveCharID(), "placed");
}

// The number of pairs loaded is the shorter of the two list lengths, whichever side is longer. In
// the third case "a" occurs twice: it keeps its first position but takes the last record, giving
// a=3 and then b=2.
TEST_F(CharacterPersisterTest, UnevenListsLoadThePairsBothCoverAndARepeatedIdKeepsItsLastRecord) {
    struct Case {
        std::string keys, values;
        std::vector<std::pair<std::string, int>> expected;  // id, costume
    };
    // The last case has a record but no key, so nothing loads.
    const std::vector<Case> cases = {
        {R"(["a","b","c"])", R"([{"m_specialCostumeIndex":1},{"m_specialCostumeIndex":2}])", {{"a", 1}, {"b", 2}}},
        {R"(["a"])", R"([{"m_specialCostumeIndex":1},{"m_specialCostumeIndex":2}])", {{"a", 1}}},
        {R"(["a","b","a"])", R"([{"m_specialCostumeIndex":1},{"m_specialCostumeIndex":2},{"m_specialCostumeIndex":3}])",
         {{"a", 3}, {"b", 2}}},
        {"[]", R"([{"m_specialCostumeIndex":1}])", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        data.Write("charactersData.txt", R"({"savedCharacterData":{"keyData":)" + c.keys + R"(,"valueData":)" + c.values +
                                             R"(},"activeCharacterID":"a"})");
        ZovCharacterPersister* p = Run();
        std::vector<std::pair<std::string, int>> got;
        for (auto& [id, record] : p->GetSavedData()) got.emplace_back(id, record.m_specialCostumeIndex);
        // Comparing lists of pairs checks the order of the records as well as their contents.
        EXPECT_EQ(got, c.expected);
    }
}

// Separates three kinds of access: copies that can be changed freely, live records whose changes
// stay in memory, and setters that write the file.
TEST_F(CharacterPersisterTest, RecordsGivenOutAreCopiesAndOnlyTheSettersWrite) {
    ZovCharacterPersister* p = Run();
    EXPECT_FALSE(p->GetUnitDataByID(""));
    EXPECT_FALSE(p->GetUnitDataByID("nobody"));
    const std::string before = FileText();
    {
        // The edits reach into nested lists as well as plain fields, so a copy that shared any
        // inner list with the stored record would be caught.
        std::optional<CharacterUnitData> copy = p->GetUnitDataByID("adult1");
        ASSERT_TRUE(copy);
        copy->m_sceneData.m_parent = "Elsewhere";
        copy->m_sceneData.m_characterTrans.m_position[0] = 99;
        copy->m_componentData.emplace_back("hair", 9, std::vector<uint8_t>{0, 0, 0, 0}, true);
        copy->m_objectsOnChar.emplace_back("hat", std::vector<Json>{Json{{"m_objectName", "Hat"}}});
    }
    const CharacterUnitData* stored = p->GetSavedData().TryGet("adult1");
    EXPECT_EQ(stored->m_sceneData.m_parent, "Sofa");
    EXPECT_EQ(stored->m_sceneData.m_characterTrans.m_position[0], 1.5);
    EXPECT_TRUE(stored->m_componentData.empty());
    EXPECT_TRUE(stored->m_objectsOnChar.empty());
    EXPECT_EQ(FileText(), before);

    // The active record is the live one; an active id without a record has none.
    p->GetActiveCharData()->m_specialCostumeIndex = 6;
    // The edit through the pointer is visible to later lookups at once, yet the file stays as it
    // was until something saves.
    EXPECT_EQ(p->GetUnitDataByID("adult1")->m_specialCostumeIndex, 6);
    EXPECT_EQ(FileText(), before);
    // An id without a record is accepted and written as it is, so code that asks for the active
    // record must be ready for null.
    p->SetActiveCharID("ghost");
    EXPECT_EQ(p->GetActiveCharData(), nullptr);
    EXPECT_NE(FileText().find(R"("activeCharacterID":"ghost")"), std::string::npos);

    CharacterUnitData kid;
    kid.m_emotion = CharacterEmotion::Angry;
    p->SaveCharacterData("kid1", kid);
    // Run loads from disk, so this proves that SaveCharacterData wrote the record and did not just
    // change memory.
    EXPECT_EQ(Run()->GetUnitDataByID("kid1")->m_emotion, CharacterEmotion::Angry);

    // Throwing the changes away brings the defaults back and writes them.
    ZovCharacterPersister* again = Run();
    again->FlushSaveData();
    EXPECT_EQ(again->GetUnitDataByID("adult1")->m_specialCostumeIndex, 0);
    EXPECT_EQ(again->GetUnitDataByID("kid1")->m_emotion, CharacterEmotion::Default);
    EXPECT_EQ(again->GetActiveCharID(), "adult1");
    // The reset gives exactly the text of the first start, with the active id back from "ghost" to
    // adult1.
    EXPECT_EQ(FileText(), before);
}

// Each way of breaking the defaults is tried twice, once with no save file and once over a good
// one. Neither default file is enough alone: losing or damaging either one means no defaults at
// all.
TEST_F(CharacterPersisterTest, WithoutItsDefaultsAResetLogsKeepsNothingAndWritesNothing) {
    struct Case {
        // The name labels a failure; breakIt damages one of the two default files in the fixture's
        // folder.
        std::string name;
        std::function<void()> breakIt;
    };
    const std::vector<Case> cases = {
        {"designs missing", [&] { fs::remove(res.File("JSON/Characters/DefaultCharDesign.json")); }},
        {"scenes missing", [&] { fs::remove(res.File("JSON/Characters/DefaultCharacterScene.json")); }},
        {"designs not JSON", [&] { res.Write("JSON/Characters/DefaultCharDesign.json", "{\"keyData\": [\"adult1\""); }},
        {"scenes not a record", [&] { res.Write("JSON/Characters/DefaultCharacterScene.json", "[1]"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left one file missing or damaged, so both are restored first and every
        // case has exactly one fault.
        res.Write("JSON/Characters/DefaultCharDesign.json", kDesigns);
        res.Write("JSON/Characters/DefaultCharacterScene.json", kScenes);
        Resources::SetRoot(res.path());
        fs::remove(data.File("charactersData.txt"));
        // A first start without defaults writes no file.
        c.breakIt();
        // The root is set again after the damage, so that Run works from the changed folder.
        Resources::SetRoot(res.path());
        log.Clear();
        ZovCharacterPersister* p = Run();
        EXPECT_TRUE(p->GetSavedData().empty());
        EXPECT_FALSE(fs::exists(data.File("charactersData.txt")));
        // A lower bound, since the cases fail for different reasons and only the presence of an
        // error matters here.
        EXPECT_GE(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("no built-in defaults"));

        // A reset over a good file leaves that file as it was.
        data.Write("charactersData.txt", R"({"savedCharacterData":{"keyData":["x"],"valueData":[{}]},"activeCharacterID":"x"})");
        const std::string good = FileText();
        ZovCharacterPersister* loaded = Run();
        // An empty object counts as a record with default values, so the good file loads one
        // character, "x".
        ASSERT_EQ(loaded->GetSavedData().size(), 1u);
        // Clears the records in memory but must not write that empty state, so afterwards memory
        // and file differ on purpose and the next start can still load "x".
        loaded->FlushSaveData();
        EXPECT_TRUE(loaded->GetSavedData().empty());
        EXPECT_EQ(FileText(), good);
    }
}

TEST_F(CharacterPersisterTest, AFailedWriteLeavesThePreviousFileWhole) {
    ZovCharacterPersister* p = Run();
    const std::string before = FileText();
    // Only one write is made to fail: the second SetActiveCharID below succeeds without the switch
    // being turned off.
    FileSystem::SetWriteFailureForTest(true);
    p->SetActiveCharID("kid1");
    EXPECT_TRUE(log.Contains("could not be written"));
    EXPECT_EQ(FileText(), before);
    // No temporary file may stay behind after the failure, or leftovers would gather in the save
    // folder.
    for (const auto& e : fs::directory_iterator(data.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    // The same id is set again and must still be written. Skipping the write because the id looks
    // unchanged would leave the failed save unrepaired.
    p->SetActiveCharID("kid1");
    EXPECT_NE(FileText().find(R"("activeCharacterID":"kid1")"), std::string::npos);
}

}  // namespace
