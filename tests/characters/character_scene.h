/*
 * Writes the data files, templates and images a small play scene needs, composes the scene as JSON
 * text and loads it through the base fixture. SetUp lays the files down before any load, because
 * the engine is made by the first load and then kept with its persisters. Load sets the location
 * name on the play persister and only then loads the scene under test. The recording classes turn
 * calls into lines of one shared Journal, so a test can check which calls came and also in what
 * order. TearDown turns every error left in the log into a test failure.
 */
#pragma once
// A play scene with the character persister, characters built from a small authored character
// (skin, hair by folder, shirt by file, a costume covering the shirt, a customisable "hat" slot and
// a non-customisable "toy" slot) and recording stand-ins for the location services the slots
// talk to: the scene walker, the object creator, the trash and moved-objects lists.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "characters/character_pool.h"
#include "characters/looks/character_component.h"
#include "characters/looks/character_component_object.h"
#include "characters/looks/character_component_special_costume.h"
#include "characters/looks/character_skin_controller.h"
#include "characters/looks/i_held_object_creator.h"
#include "characters/looks/i_held_object_saver.h"
#include "play/persistence/i_moved_objects_list.h"
#include "play/persistence/i_object_trash_list.h"
#include "characters/view/zov_character_view.h"
#include "characters/zov_character.h"
#include "characters/zov_character_persister.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "play/engine/controllers/i_location_object_creator.h"
#include "play/engine/controllers/i_location_progress_persister.h"
#include "play/persistence/zov_persister.h"
#include "tests/support/game_scene.h"
#include "tests/support/null_persister.h"

namespace character_scene {

using game_scene::Journal;

// The location persister's scene walker: a held object's record names it, its template (the
// `TemplateName` of its first child's name when it has one) and its home.
class WalkerLog : public platform::Behaviour, public NullPersister, public ILocationProgressPersister, public IHeldObjectSaver {
    QLLBY_COMPONENT(WalkerLog)
public:
    void Describe(platform::Fields&) override {}
    // Only the scene name reaches the journal; the three nodes are ignored.
    void SetScene(const std::string& name, platform::Node*, platform::Node*, platform::Node*) override {
        Journal().push_back("set scene " + name);
    }
    void SetGamecontroller(ZovGameController*) override {}
    // Reports success although nothing is restored, so a scene loaded with this walker holds no
    // saved location state.
    bool LoadProgress(bool) override { return true; }
    void LoadDefault(bool) override {}
    // Empty right in the gameplay group and outside it; else the parent's name and "/".
    std::string GetParentPath(ZovObject* object) override {
        platform::Node* p = object->node()->parent();
        // Only the immediate parent counts, not the whole path. A hat worn in "HatSlot", which
        // sits under "Parts", gives "HatSlot/". A missing parent, a parent that is itself a root,
        // and a parent directly under "Content" all give the empty string.
        if (!p || p->name() == "GameplayGroup" || !p->parent() || p->parent()->name() == "Content") return "";
        return p->name() + "/";
    }
    std::vector<platform::Json> GetObjectHeldData(ZovObject* object, bool) override {
        // The position is local to the current parent and keeps only x and y. The parent is left
        // empty here, and the original scene is copied from the object itself.
        platform::Json record = {{"m_objectName", object->node()->name()},
                                 {"m_position", {object->node()->localPosition().x, object->node()->localPosition().y}},
                                 {"m_parent", ""},
                                 {"m_templatePath", templateOf(object->node()->name())},
                                 {"m_originalScene", object->OriginalScene}};
        // One record for the object alone: objects nested inside it add nothing, and the bool
        // argument changes nothing.
        return {record};
    }
    // Replaceable by a test through Walker(). It gets the node's name and returns the template
    // path for the record; until replaced it returns an empty path for every object. It must stay
    // callable, as an empty std::function throws when GetObjectHeldData calls it.
    std::function<std::string(const std::string&)> templateOf = [](const std::string&) { return std::string(); };
};

// The trash and moved-objects lists, writing each call to the journal.
class ListsLog : public platform::Behaviour, public NullPersister, public IObjectTrashList, public IMovedObjectsList {
    QLLBY_COMPONENT(ListsLog)
public:
    void Describe(platform::Fields&) override {}
    // The name is copied into the line and the object is not kept, so the entry stays readable
    // after the object is destroyed.
    void AddTrashedObject(ZovObject* o) override { Journal().push_back("trash " + o->node()->name()); }
    void RemoveTrashedObject(ZovObject* o) override { Journal().push_back("untrash " + o->node()->name()); }
    void AddName(const std::string& name) override { Journal().push_back("moved " + name); }
    void RemoveName(const std::string& name) override { Journal().push_back("back home " + name); }
};

// The scene object creator's steps for a held object, in the journal.
class HeldCreatorLog : public platform::Behaviour, public ILocationObjectCreator, public IHeldObjectCreator {
    QLLBY_COMPONENT(HeldCreatorLog)
public:
    void Describe(platform::Fields&) override {}
    // Creates nothing, so under this creator the scene holds just the nodes written in its own
    // text.
    void CreateObjects(const std::string&, ILocationProgressPersister*, platform::Node*, platform::Node*,
                       platform::Node*) override {}
    platform::Component* GetSurface(platform::Node*) override { return nullptr; }
    void SetScaleAndRotationLoadedObject() override {}
    void ComponentsLoad() override {}
    void QueueTransformData(platform::Node* n, const platform::Json& record, HeldObjectMapping& m) override {
        // The one step that changes the mapping. The sizes journaled by the later steps depend on
        // it: a fresh mapping after one queued object gives "name and position 1" and "merge 1".
        m.emplace_back(record, n);
        Journal().push_back("queue " + n->name());
    }
    void LoadChildAsset(const platform::Json&, platform::Node* root, HeldObjectMapping&) override {
        // The mapping is left as it was, so children never raise the counts in the later lines.
        Journal().push_back("children " + root->name());
    }
    void SetNameAndPositionLoadedObject(HeldObjectMapping& m) override {
        Journal().push_back("name and position " + std::to_string(m.size()));
    }
    void AddDataMappingToMainDataMapping(const HeldObjectMapping& m) override {
        Journal().push_back("merge " + std::to_string(m.size()));
    }
    void AddMoveableData(const platform::Json& record) override {
        // A record without the key gives an empty name instead of an exception.
        Journal().push_back("moveable " + record.value("m_objectName", std::string()));
    }
};

// A 2x2 white PNG.
inline std::string WhitePng() {
    static const unsigned char bytes[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00,
        0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0x0f, 0x05, 0x0c, 0x30, 0x06, 0x00, 0x8f, 0x82, 0x0f,
        0xf1, 0x3c, 0xa5, 0x56, 0x51, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // The length is passed explicitly because the data contains zero bytes; built from the pointer
    // alone, the string would end at the first of them.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// One character node. Hair comes by folder ("hair_<t>/hair_front" or "hair_<t>/hair_<t>front"),
// the shirt by file ("shirt_<t>_body"), the costume by folder and covers the shirt.
inline std::string CharacterJson(const std::string& id, const std::string& pos = "[0, 0, 0]",
                                 const std::string& viewFields = "") {
    // The arguments are spliced in as raw text. `id` serves as both node name and m_charId, `pos`
    // must be a JSON array, and `viewFields` must start with a comma since it follows the costume
    // reference inside the view's object. The ids "hair_off" and "hair_hide" also start with
    // "hair_", so they fit the StartsWith rule of the change event too, as "hat_off" does for the
    // hat. The double backslash in the costume folder reaches the JSON parser, which reads it as
    // one, while SetUp writes those images with forward slashes.
    return R"({"name": ")" + id + R"(", "pos": )" + pos + R"(, "components": [
        {"type": "ZovObject"}, {"type": "ZovCharacter", "m_charId": ")" + id + R"("},
        {"type": "ZovCharacterView", "m_specialCostumeHandler": {"ref": "Parts/Costume", "component": "CharacterComponentSpecialCostume"})" +
           viewFields + R"(},
        {"type": "CharacterSkinController", "m_skinColor": [1, 1, 1, 1],
         "m_skinSpritesByColor": [{"ref": "Parts/Body", "component": "SpriteRenderer"}]}],
      "children": [{"name": "Parts", "children": [
        {"name": "Body", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Characters/Body/body", "color": [1, 1, 1, 0.5]}]},
        {"name": "Hair", "components": [{"type": "CharacterComponent", "m_saveId": "hair", "m_folderPath": "Hair",
            "m_foldernamePreffix": "hair_", "m_filenamePreffix": "hair_",
            "m_units": [{"ref": "Front", "component": "CharacterComponentUnit"}],
            "m_changeComponentEvent": [{"m_type": "Global", "m_senderId": "Mirror", "m_eventId": "hair_", "m_compareEvType": "StartsWith"}],
            "m_removeComponentEvent": [{"m_type": "Global", "m_senderId": "Mirror", "m_eventId": "hair_off"}],
            "m_hideComponentEvent": [{"m_type": "Global", "m_senderId": "Mirror", "m_eventId": "hair_hide"}]}],
         "children": [{"name": "Front", "components": [{"type": "SpriteRenderer"},
            {"type": "CharacterComponentUnit", "m_filenameSuffix": "front", "m_customPositions": [[0, 1], [0, 2], [0, 3]]}]}]},
        {"name": "Shirt", "components": [{"type": "CharacterComponent", "m_saveId": "shirt", "m_folderPath": "Shirt",
            "m_filenamePreffix": "shirt_", "m_loadByFile": true,
            "m_units": [{"ref": "Body", "component": "CharacterComponentUnit"}, {"ref": "Trim", "component": "CharacterComponentUnit"}]}],
         "children": [{"name": "Body", "components": [{"type": "SpriteRenderer"}, {"type": "CharacterComponentUnit", "m_filenameSuffix": "_body"}]},
                      {"name": "Trim", "components": [{"type": "SpriteRenderer"}, {"type": "CharacterComponentUnit", "m_filenameSuffix": "_trim", "m_canChangeColor": false}]}]},
        {"name": "Costume", "components": [{"type": "CharacterComponentSpecialCostume", "m_folderPath": "Costume\\Suits",
            "m_foldernamePreffix": "suit_", "m_filenamePreffix": "suit_", "m_hideThisIDWhenUseSpecialCostume": ["shirt"]}],
         "children": [{"name": "Suit", "components": [{"type": "SpriteRenderer"}, {"type": "CharacterComponentSpecialCostumeUnit", "m_filenameSuffix": "body"}]}]},
        {"name": "HatSlot", "components": [{"type": "CharacterComponentObject", "m_saveId": "hat", "m_loadFolderPath": "Hats",
            "m_loadFilePrefix": "Hat",
            "m_changeComponentEvent": [{"m_type": "Global", "m_senderId": "Mirror", "m_eventId": "hat_", "m_compareEvType": "StartsWith"}],
            "m_removeComponentEvent": [{"m_type": "Global", "m_senderId": "Mirror", "m_eventId": "hat_off"}]}]},
        {"name": "ToySlot", "components": [{"type": "CharacterComponentObject", "m_saveId": "toy"}]},
        {"name": "BodySlot", "components": [{"type": "CharacterComponentObject", "m_saveId": "outerbody"}]}]}]})";
}

// Base for tests on characters in a play scene. A test first adjusts the files or the creator,
// then calls Load, and then reaches nodes and components through Find, Char and View.
class CharacterSceneTest : public game_scene::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        Persisters("WalkerLog");
        // The set is uneven on purpose of coverage: hair 1 has only "hair_front", hair 2 only
        // "hair_2front", and hair 3 has both, so either naming and the choice between them can be
        // exercised. Shirt 2 has no trim image where shirt 1 has one, and the only costume is
        // number 2.
        for (const char* p : {"Sprites/Characters/Body/body", "Sprites/Characters/Hair/hair_1/hair_front",
                              "Sprites/Characters/Hair/hair_2/hair_2front", "Sprites/Characters/Hair/hair_3/hair_front",
                              "Sprites/Characters/Hair/hair_3/hair_3front", "Sprites/Characters/Shirt/shirt_1_body",
                              "Sprites/Characters/Shirt/shirt_1_trim", "Sprites/Characters/Shirt/shirt_2_body",
                              "Sprites/Characters/Costume/Suits/suit_2/suit_body"})
            res.Write(std::string(p) + ".png", WhitePng());
        // The path matches the hat slot's fields: folder "Hats", prefix "Hat", then the type, here
        // 1. The two hats differ in wear height, 0.5 against 0.25, and only Hat1 carries an inner
        // play object.
        res.Write("Templates/Objects/Hats/Hat1.json", Prop("Hat1", "[0, 0.5, 0]", true));
        res.Write("Templates/Objects/Hats/Hat2.json", Prop("Hat2", "[0, 0.25, 0]"));
        res.Write("Templates/ClonedSceneNodes/room/Teddy.json", Prop("Teddy", "[0, 0, 0]"));
        // Empty arrays give a valid file with no default designs or placements. A test that needs
        // some writes its own before loading.
        Designs("[]", "[]");
        Scenes("[]");
    }
    void TearDown() override {
        // Scenes that do not load as authored show up here first.
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
        // The count above says only how many errors there were; this adds the text of each one to
        // the failure.
        for (const auto& l : log.lines()) if (l.level == platform::LogLevel::Error) ADD_FAILURE() << l.text;
        // Runs last, so errors logged during the base teardown itself are not part of the check
        // above.
        GameSceneTest::TearDown();
    }

    // The location's real persister and scene object creator in place of the recording ones;
    // before the first load.
    void UseLocationSave() {
        // This rewrites the system templates without WalkerLog, so Walker() is not meant for tests
        // that take this route.
        Persisters("ZovGamePersister");
        creatorType = "ZovSceneObjectCreator";
    }
    // LoadScene uses this name twice, for the component on the "Creator" node and for the game
    // controller's reference to it, so the two cannot drift apart.
    std::string creatorType = "HeldCreatorLog";
    // The registry with the character persister, `location` as the location persister and the lists.
    void Persisters(const std::string& location) {
        // The text begins with a comma because it continues a list of nodes already opened by the
        // shared template writer.
        game_scene::WriteSystemTemplates(res, R"(,
                         {"name": "Characters", "components": [{"type": "ZovCharacterPersister"}]},
                         {"name": "Location", "components": [{"type": ")" + location + R"("}]},
                         {"name": "Lists", "components": [{"type": "ListsLog"}]})");
    }

    // A play object whose first child holds a "WearArea" at `wear`, a "Pocket" and, if asked, an
    // inner play object.
    static std::string Prop(const std::string& name, const std::string& wear, bool inner = false) {
        // rfind with position 0 can match only at the start, so this is a prefix test. "Hat1" gets
        // a TemplatePath of "Hats/Hat1", while "Teddy" gets none.
        const std::string path = name.rfind("Hat", 0) == 0 ? R"(, {"type": "TemplatePath", "m_path": "Hats/)" + name + R"("})" : "";
        return R"({"name": ")" + name + R"(", "components": [{"type": "ZovObject"})" + path + R"(], "children": [
            {"name": "Parts", "children": [{"name": "WearArea", "pos": )" + wear + R"(}, {"name": "Pocket"})" +
               (inner ? R"(, {"name": "Inner", "components": [{"type": "ZovObject"}], "children": [{"name": "Deep"}]})" : "") +
               "]}]}";
    }
    void Designs(const std::string& keys, const std::string& values) {
        // Both arguments are JSON text placed without quotes, so each must be a complete value
        // such as "[]".
        res.Write("JSON/Characters/DefaultCharDesign.json", R"({"keyData": )" + keys + R"(, "valueData": )" + values + "}");
    }
    void Scenes(const std::string& defaults) {
        res.Write("JSON/Characters/DefaultCharacterScene.json", R"({"m_sceneDefaults": )" + defaults + "}");
    }

    // The play scene of `location` ("" for none) with `group` under the gameplay group and `pool`
    // under the character pool; run to its first frame.
    ZovGameController* Load(const std::string& location, const std::string& group, const std::string& pool,
                            const std::string& content = "") {
        // The persister that holds the location name exists only once the engine does. With no
        // engine yet, this first loads an empty scene, so the first Load of a test loads two
        // scenes.
        Boot();
        RuvoEngine::Instance()->GetSystem<GamePersisters>()->GetPersister<::ZovPersister>()->GameSceneName = location;
        return LoadScene(group, pool, content);
    }
    // The engine, and with it every persister, lives across scene loads; this makes it once.
    ZovCharacterPersister* Boot() {
        // Later calls skip the load and hand back the persister, so a test may call this first to
        // prepare its state before any real scene exists.
        if (!RuvoEngine::Instance()) LoadScene("", "", "");
        return Persister();
    }
    ZovCharacterPersister* Persister() const {
        // Instance() is null until a scene has been loaded, and it is not checked here or in
        // Walker(), so Boot or Load has to come first.
        return RuvoEngine::Instance()->GetSystem<GamePersisters>()->GetPersister<ZovCharacterPersister>();
    }
    WalkerLog* Walker() const { return RuvoEngine::Instance()->GetSystem<GamePersisters>()->GetPersister<WalkerLog>(); }
    // The first segment anywhere in the scene, the rest below it.
    static platform::Node* Find(const std::string& path) {
        const size_t slash = path.find('/');
        platform::Node* n = game_scene::FindDeep(path.substr(0, slash));
        // For "kid/Parts/HatSlot" the deep search finds "kid" and the rest, "Parts/HatSlot", is
        // resolved from there. Without a slash, substr takes the whole string and the node found
        // is the answer; a missing first node gives null.
        return !n || slash == std::string::npos ? n : n->Find(path.substr(slash + 1));
    }
    static ZovCharacter* Char(const std::string& path) {
        platform::Node* n = Find(path);
        // A missing node gives null instead of a crash, so a test can assert on the result.
        return n ? n->GetComponent<ZovCharacter>() : nullptr;
    }
    static ZovCharacterView* View(const std::string& path) {
        platform::Node* n = Find(path);
        return n ? n->GetComponent<ZovCharacterView>() : nullptr;
    }

private:
    ZovGameController* LoadScene(const std::string& group, const std::string& pool, const std::string& content) {
        // Starts with a comma because it extends the fields of the game controller. The pool
        // reference goes through "Content", the parent of the nodes passed to LoadGameplay below.
        gameFields = R"(,
                "m_sceneObjectCreator": {"ref": "/Creator", "component": ")" + creatorType + R"("},
                "m_characterPool": {"ref": "/Content/CharacterPool", "component": "CharacterPool"})";
        // The closing comma belongs here, as more nodes follow this one in the list.
        services = R"(
            {"name": "Creator", "components": [{"type": ")" + creatorType + R"("}]},)";
        // `group` and `pool` may be empty or hold several nodes separated by commas. The comma
        // before `content` is added only when there is content, since a trailing comma would make
        // the JSON invalid.
        return LoadGameplay(R"(
                {"name": "GameplayGroup", "children": [)" + group + R"(]},
                {"name": "CharacterPool", "components": [{"type": "CharacterPool"}], "children": [)" + pool + R"(]})" +
                            (content.empty() ? "" : "," + content));
    }
};

}  // namespace character_scene
