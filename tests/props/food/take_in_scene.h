#pragma once
// The cooking scene with what the take-in machines need: the pool's "smokePop" and "Sparkle",
// the swallowing and working clips, foods that stick, and a drop that asks the machine first.
#include <string>

#include "platform/core/node.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/i_obj_stick_into_place_col_checker.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "tests/props/food/cooking_scene.h"
#include "tests/props/general/spawn_scene.h"

namespace take_in_scene {

using namespace cooking_scene;

// A food that sticks, with `more` components (a JSON list tail) after its stickable.
inline std::string Item(const std::string& name, float x, float y, const std::string& more,
                         const std::string& types = R"("Food")", const std::string& parts = "") {
    return Prop(name, x, y, types, R"({"type": "ZovStickable"})" + (more.empty() ? "" : ", " + more), parts);
}
// A food material list: entries of (machine id, convert path), each previewing the body sprite.
inline std::string Material(std::initializer_list<std::pair<const char*, const char*>> entries) {
    std::string list;
    for (auto [id, path] : entries)
        list += std::string(list.empty() ? "" : ", ") + R"({"m_materialID": ")" + id + R"(", "m_convertPath": ")" + path +
                R"(", "m_preview": {"ref": "Parts/Body", "component": "SpriteRenderer"}})";
    return R"({"type": "ZovFoodMaterial", "m_materialData": [)" + list + "]}";
}

class TakeInSceneTest : public CookingSceneTest {
protected:
    void SetUp() override {
        CookingSceneTest::SetUp();
        WithSounds({"garbage", "heavy_machine", "pour", "puff", "puffsmoke", "fire_start", "fire_place", "tap_light",
                    "door_open", "door_close", "stickable"});
        res.Write("Data/TypeTable.json", R"({"m_commonObjectColsData": [{"m_type": "Holdable"},
            {"m_type": "Food", "m_inheritedFrom": "Holdable"}, {"m_type": "Fruit", "m_inheritedFrom": "Food"}]})");
        gameFields += R"(, "m_commonObjectColData": "Data/TypeTable")";
        gameFields += R"(, "m_particlePool": {"ref": "/Particles", "component": "ZovGeneralParticlePool"})";
        extraRoots += R"({"name": "Particles", "components": [{"type": "ZovGeneralParticlePool", "m_availableParticles": [
            {"m_id": "smokePop", "m_particle": {"ref": "SmokeTemplate", "component": "ParticleSystem"}},
            {"m_id": "Sparkle", "m_particle": {"ref": "SparkleTemplate", "component": "ParticleSystem"}},
            {"m_id": "SmokeUnlit", "m_particle": {"ref": "UnlitTemplate", "component": "ParticleSystem"}}]}],
          "children": [)" + props_testing::Burst("SmokeTemplate") + "," + props_testing::Burst("SparkleTemplate") + "," +
                      props_testing::Burst("UnlitTemplate") + "]},";
    }
    // Asks the machine as the collision controller does, then submits: false when refused.
    template <class Machine>
    bool DropTo(Machine* machine, const std::string& item, const std::string& place) {
        if (!machine->IsValidStickingObj(Obj(item))) return false;
        machine->OnSubmitItem(nullptr, Touch(item, place));
        return true;
    }
    // Objects standing in a part (its child objects).
    int ObjectsIn(const std::string& path) {
        int n = 0;
        for (auto& c : Find("Content")->Find(path)->children())
            if (c.Get() && c.Get()->GetComponent<ZovObject>()) ++n;
        return n;
    }
    ZovObject* FirstIn(const std::string& path) {
        for (auto& c : Find("Content")->Find(path)->children())
            if (auto* o = c.Get() ? c.Get()->GetComponent<ZovObject>() : nullptr) return o;
        return nullptr;
    }
    // Pool effects playing on an object (they play beside it, under its parent).
    static int Puffs(ZovObject* o) {
        int n = 0;
        if (o && o->node()->parent())
            for (auto& c : o->node()->parent()->children())
                if (c.Get() && c.Get()->name() == "Particle") ++n;
        return n;
    }
    bool InTrash(ZovObject* o) { return o && o->Trashed; }
};

}  // namespace take_in_scene
