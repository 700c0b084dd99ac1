#pragma once
// A play scene with the real layer controller, a trash pool, the runtime creator and the
// destruction controller, run through the App loop; recorders of frame steps and trashing.
// Hops go through the real falling component (hop_test.cpp).
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log_capture.h"
#include "platform/data/template.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/controllers/i_trash_trigger.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "play/persistence/zov_persister.h"
#include "tests/support/game_scene.h"

namespace creation_scene {

inline void Note(const std::string& line) { game_scene::Journal().push_back(line); }

// "<object> update", "<object> late", "<object> start" as its object is stepped.
class StepLog : public ZovComponentActive, public IUpdateableComponent {
    QLLBY_COMPONENT(StepLog)
public:
    void UpdateComponent(float) override { Note(Owner()->ObjectId + " update"); }
    void LateUpdateComponent(float) override { Note(Owner()->ObjectId + " late"); }
    void OnStartGame() override {
        ZovComponentActive::OnStartGame();
        Note(Owner()->ObjectId + " start");
    }
};

// Told of every trashed object: "<object> heard <item> trashed".
class TrashHeard : public ZovComponentActive, public ITrashTrigger {
    QLLBY_COMPONENT(TrashHeard)
public:
    void OnItemTrashed(ZovObject* item) override { Note(Owner()->ObjectId + " heard " + item->ObjectId + " trashed"); }
};

// A drag handler that lifts its object into the drag layer, as the drag component does.
class LiftDrag : public ZovComponentActive, public IUserInputDrag {
    QLLBY_COMPONENT(LiftDrag)
public:
    void OnStartSDrag(const SwipeEventData&) override {
        if (auto* layer = Layer()) layer->OnObjectStartDrag(Owner());
        Note(Owner()->ObjectId + " startDrag");
    }
    void OnDrag(const SwipeEventData&) override {}
    void OnEndDrag(const SwipeEventData&) override {
        if (auto* layer = Layer()) layer->OnObjectEndDrag(Owner());
        Note(Owner()->ObjectId + " endDrag");
    }

private:
    ZovLayerController* Layer() const {
        ZovGameController* game = Owner()->GameController();
        return game ? dynamic_cast<ZovLayerController*>(game->GetController(ComponentControllerKind::Layer)) : nullptr;
    }
};

class CreationSceneTest : public game_scene::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        UseLayerController();
        UseRuntimeCreator();
        // A cup that logs its steps.
        res.Write("Templates/Objects/Cup.json", R"({"name": "Cup", "components": [{"type": "ZovObject"},
            {"type": "StepLog"}], "children": [{"name": "Parts"}]})");
        res.Write("Templates/Objects/Plain.json", R"({"name": "Plain", "components": [{"type": "StepLog"}]})");
    }

    // `content` after the trash pool under the content root.
    ZovGameController* Load(const std::string& content = "") {
        m_game = LoadGameplay(R"({"name": "TrashPool", "components": [{"type": "ZovObject"}]})" +
                              (content.empty() ? "" : ", " + content));
        return m_game;
    }

    ZovRuntimeObjectCreator* Creator() const { return Find("Creator")->GetComponent<ZovRuntimeObjectCreator>(); }
    ZovDestructionController* Destruction() const {
        return dynamic_cast<ZovDestructionController*>(m_game->GetController(ComponentControllerKind::Destruction));
    }
    ZovObject* Obj(const std::string& id) const { return m_game->GetObjectById(id); }
    static std::shared_ptr<platform::Template> Tpl(const std::string& name) {
        return platform::Resources::Load<platform::Template>("Templates/Objects/" + name);
    }
    // Journal lines containing `part`, in order.
    static std::vector<std::string> Lines(const std::string& part) {
        std::vector<std::string> out;
        for (const auto& l : game_scene::Journal())
            if (l.find(part) != std::string::npos) out.push_back(l);
        return out;
    }

    ZovGameController* m_game = nullptr;
};

// A plain play object of `components` at (x, y) with a "Parts" node and `children`.
inline std::string Object(const std::string& name, float x, float y, const std::string& components = "",
                          const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [{"type": "ZovObject"})" + (components.empty() ? "" : ", " + components) +
           R"(], "children": [{"name": "Parts"})" + (children.empty() ? "" : ", " + children) + "]}";
}

}  // namespace creation_scene
