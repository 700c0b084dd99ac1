#pragma once
// Scaffolding for play-scene tests: a "Gameplay" scene with its engine object, persister registry
// and scene switcher, loaded from files in a temp resources folder and run through the real App
// loop with injected touches; recording input handlers; a hit order over the scene's nodes for
// the layer controller's place.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/persistence/i_persister.h"
#include "platform/core/file_system.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/controllers/i_dragged_objs_releaser.h"
#include "play/engine/controllers/i_main_camera_mover.h"
#include "play/engine/controllers/i_raycast_layer_order.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/input/i_user_input_drag.h"
#include "play/engine/input/i_user_input_press.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/engine/input/zov_user_input_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "tests/support/gameplay_scene.h"
#include "tests/support/makers_guard.h"
#include "tests/support/test_app.h"

namespace game_scene {

// Counts the registry-wide saves, in the journal as "save".
class SaveCounter : public platform::Behaviour, public IPersister {
    QLLBY_COMPONENT(SaveCounter)
public:
    void Describe(platform::Fields&) override {}
    void Save(IDataSerializer*) override { Journal().push_back("save"); }
    void Reset(IDataSerializer*) override {}
    void Init(IDataSerializer*) override {}
    void StartPersister(GamePersisters*) override {}
};

// Writes every input call its object receives: "<object>.<call>", drags with their delta.
class InputLog : public ZovComponentActive, public IUserInputTap, public IUserInputPress, public IUserInputDrag {
    QLLBY_COMPONENT(InputLog)
public:
    void Describe(platform::Fields& f) override {
        ZovComponentActive::Describe(f);
        f.Field("tag", tag);
        f.Field("tap", tap);
        f.Field("press", press);
        f.Field("drag", drag);
    }
    void OnTap(platform::Collider2D*) override {
        if (tap) Note("tap");
    }
    bool BlockBGMovement() override { return false; }
    void OnStartPress() override { Note("startPress"); }
    void OnPress(float) override { ++presses; }
    void OnReleasePress() override { Note("release"); }
    void OnStartSDrag(const SwipeEventData& ev) override { Note("startDrag" + Delta(ev)); }
    void OnDrag(const SwipeEventData& ev) override { Note("drag" + Delta(ev)); }
    void OnEndDrag(const SwipeEventData& ev) override { Note("endDrag" + Delta(ev)); }

    std::string tag;
    bool tap = true;
    bool press = true;
    bool drag = true;
    int presses = 0;

private:
    static std::string Delta(const SwipeEventData& ev) {
        return "(" + std::to_string(static_cast<int>(ev.Delta.x)) + "," + std::to_string(static_cast<int>(ev.Delta.y)) +
               ")";
    }
    void Note(const std::string& call) {
        Journal().push_back((Owner() ? Owner()->ObjectId : std::string("?")) + (tag.empty() ? "" : "/" + tag) + "." + call);
    }
};

// Only taps, for tap-only objects.
class TapLog : public ZovComponentActive, public IUserInputTap {
    QLLBY_COMPONENT(TapLog)
public:
    void Describe(platform::Fields& f) override {
        ZovComponentActive::Describe(f);
        f.Field("tag", tag);
    }
    void OnTap(platform::Collider2D*) override { Journal().push_back(Owner()->ObjectId + "/" + tag + ".tap"); }
    bool BlockBGMovement() override { return false; }
    std::string tag;
};

// Every event its own object sends, as "heard <event>".
class HeardLog : public ZovComponentActive {
    QLLBY_COMPONENT(HeardLog)
public:
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override {
        if (scope == EventScope::Internal) Journal().push_back("heard " + ev.m_eventId);
        return false;
    }
};

// The scene's camera mover (scrolling sideways, as the game's does by default), writing its drag
// calls as InputLog does.
class CameraMoverLog : public ZovComponentActive, public IUserInputDrag, public IMainCameraMover {
    QLLBY_COMPONENT(CameraMoverLog)
public:
    bool HorizontalMove() const override { return true; }
    bool VerticalMove() const override { return false; }
    void SetCameraController(IMainCameraController*) override {}
    void Describe(platform::Fields& f) override { ZovComponentActive::Describe(f); }
    void OnStartSDrag(const SwipeEventData& ev) override { Note("startDrag", ev); }
    void OnDrag(const SwipeEventData& ev) override { Note("drag", ev); }
    void OnEndDrag(const SwipeEventData& ev) override { Note("endDrag", ev); }

private:
    void Note(const std::string& call, const SwipeEventData& ev) {
        Journal().push_back((Owner() ? Owner()->ObjectId : std::string("?")) + "." + call + "(" +
                            std::to_string(static_cast<int>(ev.Delta.x)) + "," +
                            std::to_string(static_cast<int>(ev.Delta.y)) + ")");
    }
};

// The hit order as the depth-first order of the active scene's nodes (later is in front), and
// the release of everything in the drag layer through the input controller.
class HitOrder : public IComponentController, public IRaycastLayerOrder, public IDraggedObjsReleaser {
public:
    explicit HitOrder(ZovGameController& game) : m_game(&game) {}
    void RetainComponent(IComponent*) override {}
    void AfterRetainedComponent(IComponent*) override {}
    void UpdateController(float) override {}
    void OnStartGame() override {}
    void OnExitGame() override {}
    int GetRaycastLayerOrderIndex(platform::Node* node) override {
        std::vector<platform::Node*> order;
        std::function<void(platform::Node*)> walk = [&](platform::Node* n) {
            order.push_back(n);
            for (auto& c : n->children()) walk(c.Get());
        };
        for (auto& root : platform::App::Current()->scenes().activeScene()->roots()) walk(root.get());
        auto it = std::find(order.begin(), order.end(), node);
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    }
    void ForceReleaseDraggedObjs() override {
        Journal().push_back("releaseDragged");
        platform::Node* layer = m_game->DragLayer();
        if (!layer) return;
        for (ZovObject* o : layer->GetComponentsInChildren<ZovObject>(true))
            if (o->node() != layer) m_game->GetUserInputController()->ForceRelease(o);
    }

private:
    ZovGameController* m_game;
};

class GameSceneTest : public testing_support::AppTest {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        Journal().clear();
        platform::FileSystem::SetPersistentDataPath(data.path());
        WriteSystemTemplates(res, R"(, {"name": "Counter", "components": [{"type": "SaveCounter"}]})");
        res.Write("Scenes/Map.json", R"({"name": "Map", "children": [
            {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": []}]}]})");
        platform::Resources::SetRoot(res.path());
        app.scenes().SetBuildList({"Scenes/Gameplay", "Scenes/Map"});
        platform::Screen::SetResolution(app, 800, 600);
        ZovGameController::SetControllerMaker(ComponentControllerKind::Layer,
                                              [](ZovGameController& g) { return std::make_unique<HitOrder>(g); });
    }
    void TearDown() override {
        platform::FileSystem::SetPersistentDataPath("");
    }

    // The play scene with `content` (JSON node list) under the content root, `overlay` under the
    // gameplay overlay and `dragged` under the drag layer; loaded and run to its first frame.
    ZovGameController* LoadGameplay(const std::string& content, const std::string& overlay = "",
                                    const std::string& dragged = "") {
        const GameplayScene scene{systemTemplates, gameFields, services, extraRoots, content, dragged, overlay};
        res.Write("Scenes/Gameplay.json", scene.Json());
        EXPECT_TRUE(app.scenes().LoadSceneNow("Gameplay"));
        Step();
        auto* game = Find("Game")->GetComponent<ZovGameController>();
        return game;
    }

    // Before loading: the real layer controller in place of the hit order.
    static void UseLayerController() {
        ZovGameController::SetControllerMaker(ComponentControllerKind::Layer, [](ZovGameController& g) {
            return std::make_unique<ZovLayerController>(&g, g.ObjectsRoot(), g.DragLayer());
        });
    }
    // Before loading: the runtime creator as a scene root, and the trash pool the content holds
    // at "TrashPool".
    void UseRuntimeCreator() {
        gameFields += R"(, "m_trashedPool": {"ref": "/Content/TrashPool"},
            "m_runtimeObjectCreator": {"ref": "/Creator", "component": "ZovRuntimeObjectCreator"})";
        extraRoots += R"({"name": "Creator", "components": [{"type": "ZovRuntimeObjectCreator",
            "m_gameController": {"ref": "/Game", "component": "ZovGameController"}}]},)";
    }

    static platform::Node* Find(const std::string& path) {
        for (auto& root : platform::App::Current()->scenes().activeScene()->roots())
            if (platform::Node* n = root->name() == path ? root.get() : nullptr) return n;
        for (auto& root : platform::App::Current()->scenes().activeScene()->roots())
            if (platform::Node* n = root->Find(path)) return n;
        return nullptr;
    }

    // Screen pixels of a world point: the camera shows 8 by 6 units on 800 by 600 pixels.
    static platform::Vector2 Px(float x, float y) { return {400 + 100 * x, 300 + 100 * y}; }

    platform::Input& In() { return platform::Input::Of(app); }
    void Down(platform::Vector2 p) {
        In().PointerDown(0, p);
        Step(1, dt);
    }
    void Move(platform::Vector2 p) {
        In().PointerMove(0, p);
        Step(1, dt);
    }
    void Up(platform::Vector2 p) {
        In().PointerUp(0, p);
        Step(1, dt);
    }

    void Cancel() {
        In().CancelAll();
        Step(1, dt);
    }
    // The frame time of the touch helpers.
    float dt = kDt;
    // The engine object's system templates, and more fields of the game controller (",\"m_x\": 1").
    std::string systemTemplates = kSystemTemplates;
    std::string gameFields;
    // More scene roots, each followed by a comma: before the camera, and after the content.
    std::string services;
    std::string extraRoots;

    testing_support::TempDir res;
    testing_support::TempDir data;

private:
    MakersGuard m_makersGuard;
};

// A play object with a tap area collider of `size` at world (x, y).
inline std::string TouchObject(const std::string& name, float x, float y, const std::string& components,
                               const std::string& size = "[1, 1]") {
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [{"type": "ZovObject"}, )" + components +
           R"(], "children": [{"name": "TapArea", "components": [{"type": "BoxCollider2D", "size": )" + size +
           R"(, "isTrigger": true}, {"type": "ZovTapArea"}]}]})";
}

}  // namespace game_scene
