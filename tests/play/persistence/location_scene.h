#pragma once
// A play scene built from a location's records: the real persister registry with the app
// persister and the location persister, the real scene restore, templates and a built-in layout
// in a temp resources folder, saves in a temp data folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "framework/persistence/i_data_serializer.h"
#include "framework/persistence/i_persister.h"
#include "platform/core/file_system.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/data/component_registry.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/persistence/i_moved_objects_list.h"
#include "play/persistence/moveable_object_data.h"
#include "play/persistence/object_progress_saver.h"
#include "play/persistence/zov_game_persister.h"
#include "play/persistence/zov_persister.h"
#include "tests/support/gameplay_scene.h"
#include "tests/support/makers_guard.h"
#include "tests/support/null_persister.h"
#include "tests/support/test_app.h"

namespace location_scene {

using game_scene::Journal;

struct KeptCountModel {
    int32_t value = 0;
    void Describe(platform::Fields& f) { f.Field("value", value); }
};

// A play component whose whole state is one number, saved as {"value":n}.
class KeptCount : public ZovComponentActive {
    QLLBY_COMPONENT(KeptCount)
public:
    void Describe(platform::Fields& f) override {
        ZovComponentActive::Describe(f);
        f.Field("value", value);
    }
    std::string ComponentSave(IDataSerializer* serializer, ObjectData*, bool) override {
        return serializer ? serializer->ToJson(KeptCountModel{value}, false) : std::string();
    }
    void ComponentJsonRead(const std::string& json, IDataSerializer* serializer) override {
        if (serializer) value = serializer->LoadJsonText<KeptCountModel>(json).value;
    }
    int32_t value = 0;
};

// The list of objects away from home, as its persister will keep it: it says at its save what
// the list held, so the tests see whether the walk had run before it.
class MovedListLog : public platform::Behaviour, public NullPersister, public IMovedObjectsList {
    QLLBY_COMPONENT(MovedListLog)
public:
    void Describe(platform::Fields&) override {}
    void Save(IDataSerializer*) override {
        std::string line = "moved list saved:";
        for (const auto& n : data.m_movedList) line += " " + n;
        Journal().push_back(line);
    }
    bool SavesAfterOthers() const override { return true; }
    void AddName(const std::string& name) override { data.Add(name); }
    void RemoveName(const std::string& name) override { data.Remove(name); }
    MoveableObjectData data;
};

// Notes when the registry reaches it, to show where the moved list's save falls.
class SaveMark : public platform::Behaviour, public NullPersister {
    QLLBY_COMPONENT(SaveMark)
public:
    void Describe(platform::Fields&) override {}
    void Save(IDataSerializer*) override { Journal().push_back("last registered saved"); }
};

// Inline, so every test file that includes this registers them once between them.
inline const bool kRegistered =
    platform::ComponentRegistry::Register<KeptCount>() &&
    platform::ComponentRegistry::Register<MovedListLog>() && platform::ComponentRegistry::Register<SaveMark>();

inline constexpr const char* kLocation = "ferlaroom2";

// What makes an object movable: a move collider with its part on the same node.
inline const std::string kMover =
    R"({"type": "ZovMoveCollider", "m_moveCollideableData": {"m_moveColliderPart": {"ref": "."}}},)"
    R"({"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "ZovMoveColliderPart"})";

// The built-in layout of the test location: a shelf with a top, a lamp (a play object that is
// not movable) with a count of 5, a basket holding a ball, and a cup on the shelf's top.
inline const std::string kDefaultLayout =
    R"({"m_mainData":{"m_objectName":"GameplayGroup","m_position":[0.0,0.0],)"
    R"("m_scale":[1.0,1.0],"m_rotation":0.0,"m_parent":"","m_templatePath":"","m_originalScene":"","m_childData":[)"
    R"({"m_objectName":"Shelf","m_position":[-2.0,0.0],"m_scale":[1.0,1.0],"m_rotation":0.0,"m_parent":"",)"
    R"("m_templatePath":"","m_originalScene":""},)"
    R"({"m_objectName":"Top","m_position":[0.0,1.5],"m_scale":[1.0,1.0],"m_rotation":0.0,"m_parent":"Shelf",)"
    R"("m_templatePath":"","m_originalScene":""},)"
    R"({"m_objectName":"Lamp","m_position":[2.0,0.0],"m_scale":[1.0,1.0],"m_rotation":0.0,"m_parent":"",)"
    R"("m_templatePath":"","m_originalScene":"","m_saveableComponent":[{"m_componentID":"KeptCount","m_active":1,)"
    R"("m_jsonStringData":"{\"value\":5}"}]}]},)"
    R"("m_tapSize":{"x":6.0,"y":3.0},"m_moveableObjects":[)"
    R"({"m_objectName":"Basket","m_position":[1.0,-1.0],"m_scale":[1.0,1.0],"m_rotation":0.0,"m_parent":"",)"
    R"("m_templatePath":"Basket","m_originalScene":"ferlaroom2","m_childData":[)"
    R"({"m_objectName":"Parts","m_position":[0.0,0.0],"m_scale":[1.0,1.0],"m_rotation":0.0,"m_parent":"",)"
    R"("m_templatePath":"","m_originalScene":""},)"
    R"({"m_objectName":"Inside","m_position":[0.0,0.25],"m_scale":[1.0,1.0],"m_rotation":0.0,"m_parent":"Parts",)"
    R"("m_templatePath":"","m_originalScene":""}]},)"
    R"({"m_objectName":"Ball","m_position":[0.0,0.0],"m_scale":[0.5,0.5],"m_rotation":0.0,)"
    R"("m_parent":"Basket/Parts/Inside","m_templatePath":"","m_originalScene":"ferlaroom2","m_childData":[]},)"
    R"({"m_objectName":"Cup","m_position":[0.5,0.25],"m_scale":[2.0,2.0],"m_rotation":90.0,"m_parent":"Shelf/Top/",)"
    R"("m_templatePath":"Cup","m_originalScene":"ferlaroom2","m_saveableComponent":[)"
    R"({"m_componentID":"KeptCount","m_active":1,"m_jsonStringData":"{\"value\":11}"},)"
    R"({"m_componentID":"KeptCount","m_active":0,"m_jsonStringData":"{\"value\":22}"}],)"
    R"("m_childData":[{"m_objectName":"Parts","m_position":[0.0,0.0],"m_scale":[1.0,1.0],"m_rotation":0.0,)"
    R"("m_parent":"","m_templatePath":"","m_originalScene":""},{"m_objectName":"Body","m_position":[0.0,0.125],)"
    R"("m_scale":[1.0,1.0],"m_rotation":0.0,"m_parent":"Parts","m_templatePath":"","m_originalScene":""}]}]})";

class LocationTest : public testing_support::AppTest {
    game_scene::MakersGuard m_makersGuard;

protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        Journal().clear();
        platform::FileSystem::SetPersistentDataPath(data.path());
        game_scene::WriteSystemTemplates(res, R"(,
                         {"name": "Moved", "components": [{"type": "MovedListLog"}]},
                         {"name": "Location", "components": [{"type": "ZovGamePersister"}]},
                         {"name": "Mark", "components": [{"type": "SaveMark"}]})");
        game_scene::GameplayScene scene;
        scene.gameFields = R"(,
                "m_sceneObjectCreator": {"ref": "/Creator", "component": "ZovSceneObjectCreator"})";
        scene.services = R"(
            {"name": "Creator", "components": [{"type": "ZovSceneObjectCreator"}]},)";
        scene.content = R"(
                {"name": "TapAreaCameraMover", "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
                {"name": "GameplayGroup", "children": [{"name": "AuthoredOnly"}]},
                {"name": "NavigationGroup", "pos": [3, 4, 0], "children": [{"name": "AuthoredSign"}]})";
        scene.overlay.reset();
        res.Write("Scenes/Gameplay.json", scene.Json());
        const std::string room = std::string("Templates/ClonedSceneNodes/") + kLocation + "/";
        res.Write(room + "GameplayGroup.json", R"({"name": "GameplayGroup", "children": [
            {"name": "Shelf", "children": [{"name": "Top"}]},
            {"name": "Lamp", "components": [{"type": "ZovObject"}, {"type": "KeptCount"}]},
            {"name": "Junk", "tag": "Unsaveable"}]})");
        res.Write(room + "NavigationGroup.json", R"({"name": "NavigationGroup", "children": [{"name": "DoorSign"}]})");
        res.Write(room + "Ball.json", R"({"name": "Ball", "components": [{"type": "ZovObject"},
            {"type": "KeptCount"}, )" + kMover + "]}");
        res.Write("Templates/Objects/Cup.json", R"({"name": "Cup", "components": [{"type": "ZovObject"},
            {"type": "TemplatePath", "m_path": "Cup"}, {"type": "KeptCount"}, {"type": "KeptCount"}],
            "children": [{"name": "Parts", "children": [{"name": "Body", "components": [)" + kMover + "]}]}]}");
        res.Write("Templates/Objects/Basket.json", R"({"name": "Basket", "components": [{"type": "ZovObject"},
            {"type": "TemplatePath", "m_path": "Basket"}, )" + kMover + R"(],
            "children": [{"name": "Parts", "children": [{"name": "Inside"}]}]})");
        res.Write(std::string("JSON/SceneData/") + kLocation + ".json", kDefaultLayout);
        platform::Resources::SetRoot(res.path());
        app.scenes().SetBuildList({"Scenes/Gameplay"});
        platform::Screen::SetResolution(app, 800, 600);
    }
    void TearDown() override {
        ZovGamePersister::m_sceneName.clear();
        platform::FileSystem::SetPersistentDataPath("");
    }

    // The play scene built as `location` (the app's engine is made by a first, empty load).
    ZovGameController* Enter(const std::string& location = kLocation) {
        if (!RuvoEngine::Instance()) {
            EXPECT_TRUE(app.scenes().LoadSceneNow("Gameplay"));
            Step();
        }
        Registry()->GetPersister<ZovPersister>()->GameSceneName = location;
        EXPECT_TRUE(app.scenes().LoadSceneNow("Gameplay"));
        Step();
        return Find("Game") ? Find("Game")->GetComponent<ZovGameController>() : nullptr;
    }
    static GamePersisters* Registry() { return RuvoEngine::Instance()->GetSystem<GamePersisters>(); }
    static ZovGamePersister* Location() { return Registry()->GetPersister<ZovGamePersister>(); }

    // A node of the active scene by its path from a root ("Content/GameplayGroup/Shelf").
    static platform::Node* Find(const std::string& path) { return game_scene::FindPath(path); }
    static platform::Node* Group() { return Find("Content/GameplayGroup"); }
    std::string SavePath(const std::string& location = kLocation) const {
        return data.File(std::string("SceneData/") + location + ".json");
    }
    std::string SaveText(const std::string& location = kLocation) const {
        return platform::FileSystem::ReadAllText(SavePath(location)).value_or("");
    }

    testing_support::TempDir res;
    testing_support::TempDir data;
};

}  // namespace location_scene
