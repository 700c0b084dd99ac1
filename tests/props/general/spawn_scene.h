#pragma once
// The props scene with what spawning and throwing away need: the scene's particle pool with a
// "smokePop" and a "Sparkle", the runtime object creator, a trash pool and a type table.
#include <string>

#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/engine/particles/zov_general_particle_pool.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "tests/props/general/props_scene.h"

namespace props_testing {

// A short burst that ends by itself a little after 0.2 s.
inline std::string Burst(const std::string& name, const std::string& extra = "", bool active = false) {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "ParticleSystem", "main":
        {"duration": 0.1, "loop": false, "startLifetime": 0.1, "playOnAwake": false},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 3}]}})" + extra + "]}";
}

// A token or prop that can be dragged: a move collider part "<name>Col" of the given kinds, a
// bottom 0.5 below its centre and a tap area under its parts.
inline std::string Dragged(const std::string& name, float x, float y, const std::string& kinds,
                           const std::string& components = "", bool active = true) {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") + R"(, "pos": [)" +
           std::to_string(x) + ", " + std::to_string(y) + R"(, 0], "components": [
        {"type": "ZovObject", "m_bottom": {"ref": "Bottom", "component": "BoxCollider2D"}},
        {"type": "ZovMoveCollider", "m_moveCollideableData": {"m_moveColliderPart": {"ref": ")" +
           name + R"(Col"}, "m_objectType": [)" + kinds + "]}}" + (components.empty() ? "" : ", " + components) +
           R"(], "children": [
        {"name": "Parts", "children": [{"name": "TapArea", "components": [{"type": "BoxCollider2D", "size": [1, 1],
            "isTrigger": true}, {"type": "ZovTapArea"}]}]},
        {"name": ")" + name + R"(Col", "components": [{"type": "BoxCollider2D", "size": [1, 1], "enabled": false},
            {"type": "ZovMoveColliderPart"}]},
        {"name": "Bottom", "pos": [0, -0.5, 0], "components": [{"type": "BoxCollider2D", "size": [1, 0.1],
            "enabled": false}]}]})";
}

class SpawnSceneTest : public PropsSceneTest {
protected:
    void SetUp() override {
        PropsSceneTest::SetUp();
        WithSounds({"puffsmoke", "cling", "button", "block", "bath_shower", "comb", "hair_dryer",
                    "toy_sound_magical", "pop"});
        res.Write("Data/TypeTable.json", R"({"m_commonObjectColsData": [{"m_type": "Holdable"}, {"m_type": "Toy"}]})");
        gameFields = R"(, "m_commonObjectColData": "Data/TypeTable",
            "m_particlePool": {"ref": "/Particles", "component": "ZovGeneralParticlePool"},
            "m_trashedPool": {"ref": "/Content/TrashPool"},
            "m_runtimeObjectCreator": {"ref": "/Creator", "component": "ZovRuntimeObjectCreator"})";
        extraRoots = R"({"name": "Creator", "components": [{"type": "ZovRuntimeObjectCreator",
              "m_gameController": {"ref": "/Game", "component": "ZovGameController"}}]},
            {"name": "Particles", "components": [{"type": "ZovGeneralParticlePool", "m_availableParticles": [
                {"m_id": "smokePop", "m_particle": {"ref": "SmokeTemplate", "component": "ParticleSystem"}},
                {"m_id": "Sparkle", "m_particle": {"ref": "SparkleTemplate", "component": "ParticleSystem"}}]}],
              "children": [)" + Burst("SmokeTemplate") + "," + Burst("SparkleTemplate") + "]},";
    }

    // The switch, a trash pool and `content`.
    ZovGameController* Load(const std::string& content) {
        return LoadWithSwitch(R"({"name": "TrashPool", "components": [{"type": "ZovObject"}]}, )" + content);
    }
    // Copies of pool effects playing under a node.
    static int Puffs(platform::Node* parent) {
        int n = 0;
        for (auto& c : parent->children())
            if (c.Get() && c.Get()->name() == "Particle") ++n;
        return n;
    }
    ZovDestructionController* Destruction() const {
        return dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction));
    }
    // What the collision controller hands a place's owner when `mover` is submitted into `place`.
    ColliderTriggerData Submit(const std::string& mover, const std::string& placePath) {
        ColliderTriggerData data;
        data.gameController = game;
        data.collidedPart1 = Obj(mover)->node()->Find(mover + "Col")->GetComponent<ZovMoveColliderPart>();
        data.collidedPart2 = Find("Content")->Find(placePath)->GetComponent<ZovUnmoveColliderPart>();
        return data;
    }
};

}  // namespace props_testing
