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
    bool IsInitialised() const override { return inits > 0; }
    void InitCharacterView(ISceneStarter*, ZovCharacter*) override { ++inits; }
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

constexpr const char* kDesigns = R"({"keyData": ["adult1", "kid1", "adult2"], "valueData": [
    {"m_skinColor": [10, 20, 30, 255], "m_emotion": 3, "m_componentData": [], "m_objectsOnChar": [], "m_specialCostumeIndex": 0},
    {"m_skinColor": [1, 2, 3, 255]}, {"m_skinColor": [4, 5, 6, 255]}]})";
constexpr const char* kScenes = R"({"m_sceneDefaults": [
    {"m_sceneName": "ferlaroom1", "m_defaultCharList": [{"m_characterID": "adult1", "m_sceneData": {
        "m_currentScene": "ferlaroom1", "m_characterTrans": {"m_position": [1.5, -2], "m_rotation": 0, "m_scale": [1, 1]},
        "m_parent": "Sofa", "m_siblingIndex": 1, "m_activity": 1}}]},
    {"m_sceneName": "ferlaroom2", "m_defaultCharList": [
        {"m_characterID": "kid1", "m_sceneData": {"m_currentScene": "ferlaroom2"}},
        {"m_characterID": "adult1", "m_sceneData": {"m_currentScene": "ferlaroom2"}}]}]})";

class CharacterPersisterTest : public AppTest {
protected:
    CharacterPersisterTest() {
        FileSystem::SetPersistentDataPath(data.path());
        res.Write("JSON/Characters/DefaultCharDesign.json", kDesigns);
        res.Write("JSON/Characters/DefaultCharacterScene.json", kScenes);
        NewScene();
        Resources::SetRoot(res.path());
    }
    ~CharacterPersisterTest() override { FileSystem::SetPersistentDataPath(""); }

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
    GamePersisters* registry = nullptr;
};

TEST_F(CharacterPersisterTest, FirstStartWritesTheDefaultDesignsWithTheFirstListedPlacement) {
    ZovCharacterPersister* p = Run();
    ASSERT_TRUE(p);
    EXPECT_EQ(ZovCharacterPersister::GetPath(), data.File("charactersData.txt"));
    EXPECT_TRUE(log.Contains("Character data doesnt exist, create new"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    const std::string empty =
        R"({"m_currentScene":"","m_characterTrans":{"m_position":[0.0,0.0],"m_rotation":0.0,"m_scale":[0.0,0.0]},)"
        R"("m_partTrans":{"m_position":[0.0,0.0],"m_rotation":0.0,"m_scale":[0.0,0.0]},"m_parent":"","m_siblingIndex":0,"m_activity":0})";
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
    EXPECT_FALSE(log.Contains("doesnt exist"));
    EXPECT_EQ(again->GetSavedData().size(), 3u);
    EXPECT_EQ(again->GetSavedData()["adult1"].m_sceneData.m_parent, "Sofa");
    EXPECT_EQ(again->GetSavedData()["adult1"].m_sceneData.m_activity, CharacterActivity::Sit);
    EXPECT_EQ(FileText(), file);
}

TEST_F(CharacterPersisterTest, PlacementsRoundPositionAndScaleHalvesToEvenButKeepTheRotation) {
    const TransformData t(1.23456f, -0.5f, 0.0625f, 0.1875f, 12.3456f);
    EXPECT_EQ(t.m_position, (std::vector<double>{1.235, -0.5}));
    EXPECT_EQ(t.m_scale, (std::vector<double>{0.062, 0.188}));
    EXPECT_EQ(t.m_rotation, 12.3456f);
}

TEST_F(CharacterPersisterTest, ALongerKeyListLoadsOnlyThePairsBothListsCover) {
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
    for (const char* text : {"{\"savedCharacterData\": {\"keyData\": [", "", "[1, 2]"}) {
        SCOPED_TRACE(text);
        log.Clear();
        fs::remove(data.File("charactersData.txt.bad"));
        data.Write("charactersData.txt", text);
        ZovCharacterPersister* p = Run();
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("charactersData.txt.bad"));
        EXPECT_EQ(ReadFile(data.File("charactersData.txt.bad")), text);
        EXPECT_EQ(p->GetSavedData().size(), 3u);
        EXPECT_NE(FileText().find("\"activeCharacterID\":\"adult1\""), std::string::npos);
    }
}

TEST_F(CharacterPersisterTest, SavingTheSceneCharactersStoresEachViewsRecordAndWritesEvenForNone) {
    ZovCharacterPersister* p = Run();
    fs::remove(data.File("charactersData.txt"));
    p->SaveListCharactersData({});
    EXPECT_TRUE(fs::exists(data.File("charactersData.txt")));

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
    const Ref<ZovCharacter> gone = character("adult1", true);
    Object::DestroyImmediate(gone->gameObject());
    p->SaveListCharactersData({Ref<ZovCharacter>(kid), Ref<ZovCharacter>(viewless), Ref<ZovCharacter>(fresh), gone});

    ZovCharacterPersister* back = Run();
    CharactersData& saved = back->GetSavedData();
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved["kid1"].m_skinColor, (std::vector<uint8_t>{4, 0, 0, 255}));
    EXPECT_EQ(saved["kid1"].m_sceneData.m_characterTrans.m_position, (std::vector<double>{1.235, -0.5}));
    EXPECT_EQ(saved["kid1"].m_objectsOnChar.at(0).m_id, "hat");
    EXPECT_EQ(saved["kid1"].m_objectsOnChar.at(0).m_objectData.at(0)["m_id"], "Hat7");
    EXPECT_EQ(saved["visitor99"].m_specialCostumeIndex, 3);
    // Without a view, and for a character gone from the scene, the saved record stays.
    EXPECT_EQ(saved["adult2"].m_skinColor, (std::vector<uint8_t>{4, 5, 6, 255}));
    EXPECT_EQ(saved["adult1"].m_skinColor, (std::vector<uint8_t>{10, 20, 30, 255}));
    EXPECT_NE(FileText().find(R"({"m_objectData":[{"m_id":"Hat7"}],"m_id":"hat"})"), std::string::npos);
}

}  // namespace
