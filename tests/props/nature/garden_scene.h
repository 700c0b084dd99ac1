/*
 * Builds scene and template JSON out of small string helpers and loads it into a running play
 * scene. SetUp writes the plant, fruit and pest templates into the test resources, so that sowing
 * or spawning by path finds them; a test then joins the text of the beds and tools it wants and
 * passes it to LoadGarden, which adds the trash pool. The references in the text are names or
 * paths, so a helper and the children it emits must agree on them. Random numbers come from a
 * counter, which makes growth and pests repeat from run to run.
 */
#pragma once
// A play scene for the garden props: the real layer controller, runtime creator, destruction
// controller and trash pool; small plant, item and pest templates; beds, a diggable bed, a pot on
// a table and the tools, each built on request.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/system_random.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "tests/play/engine/creation/creation_scene.h"
#include "tests/props/general/props_scene.h"
#include "tests/support/game_scene.h"

namespace garden_testing {

// `extra` goes in right after the name and must begin with a comma, while `children` is a plain
// list without one. The box starts disabled.
inline std::string Box(const std::string& name, const std::string& type, const std::string& extra = "",
                       const std::string& children = "") {
    return R"({"name": ")" + name + R"(")" + extra + R"(, "components": [{"type": "BoxCollider2D", "size": [1, 0.6],
        "isTrigger": true, "enabled": false}, {"type": ")" + type + R"("}], "children": [)" + children + "]}";
}

// Gives x and y the same target scale. Equal minimum and maximum make the duration exact instead
// of drawn from a range, so tests can count frames.
inline std::string Scale(const std::string& id, const std::string& target, float to, float seconds) {
    return R"({"type": "TweenScale", "m_tweenData": {"m_id": ")" + id + R"(", "m_otherTarget": {"ref": ")" + target +
           R"("}}, "m_type": "Transform", "m_scaleData": [{"m_scale": [)" + std::to_string(to) + ", " +
           std::to_string(to) + R"(], "m_tween": {"m_tweenType": "To", "m_easeType": "Linear",
           "m_timeData": {"m_duration": {"m_min": )" + std::to_string(seconds) + ", \"m_max\": " +
           std::to_string(seconds) + "}}}}]}";
}

// A soil object of `soilType` at x with its drop area and seed sign; `fields` (each led by a
// comma) and `children` go on it.
inline std::string Soil(const std::string& name, float x, const std::string& soilType, const std::string& fields = "",
                        const std::string& areaChildren = "", const std::string& more = "") {
    // `areaChildren` lie inside the drop area, as things already placed there when the scene
    // loads. `more` adds components and, like `fields`, must begin with a comma. The names of the
    // children are what the references above them look up.
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) + R"(, -2, 0], "components": [{"type": "ZovObject"},
        {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "SoilDropArea"}}]},
        {"type": ")" + soilType + R"(", "m_dropArea": {"ref": "SoilDropArea"}, "m_seedSign": {"ref": "SeedSign"})" +
           fields + "}" + more + R"(], "children": [{"name": "Parts"}, )" +
           Box("SoilDropArea", "ZovPlaceColliderPart", "", areaChildren) +
           R"(, {"name": "SeedSign", "active": false}, {"name": "PestParent"}]})";
}

inline std::string Plant(const std::string& name, const std::string& fields, const std::string& spawner,
                         int places = 2) {
    // `parts` starts each entry with a comma because it follows the pest place; `records` and
    // `grows` put one only between entries. `places` must be at least 1, since the pest record
    // appended after `records` begins with a comma.
    std::string parts, records, grows;
    for (int i = 1; i <= places; ++i) {
        const std::string p = "Place" + std::to_string(i);
        parts += ", " + Box(p, "ZovPlaceColliderPart", R"(, "pos": [0, 1, 0])");
        records += std::string(i > 1 ? ", " : "") + R"({"m_unmoveColliderPart": {"ref": "Parts/Tree/)" + p + R"("}})";
        grows += std::string(i > 1 ? ", " : "") + R"({"m_object": "SeedPlant/Items/Fruit", "m_place": {"ref": "Parts/Tree/)" +
                 p + R"("}})";
    }
    // m_path repeats the path under which SetUp stores the template, so `name` has to match the
    // file name there.
    return R"({"name": ")" + name + R"(", "components": [{"type": "ZovObject"},
        {"type": "TemplatePath", "m_path": "SeedPlant/)" + name + R"("},
        {"type": "ZovMoveCollider", "m_moveCollideableData": {"m_moveColliderPart": {"ref": "PlantCol"}}},
        {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [)" + records +
           R"(, {"m_unmoveColliderPart": {"ref": "Parts/Tree/PestPlace"}}]},
        {"type": "ZovPlant", "m_toGrow": [)" + grows + "]" + fields + "}" + spawner + R"(],
        "children": [{"name": "Parts", "children": [{"name": "Tree", "children": [)" +
           Box("PestPlace", "ZovPlaceColliderPart") + parts + R"(]}, {"name": "Sample"}]},
        {"name": "PlantCol", "components": [{"type": "BoxCollider2D", "enabled": false}, {"type": "ZovMoveColliderPart"}]}]})";
}

class GardenSceneTest : public props_testing::PropsSceneTest {
protected:
    void SetUp() override {
        PropsSceneTest::SetUp();
        // The lambda keeps its own counter: 1000, 1001 and so on. The source is static, so
        // TearDown puts the real one back before the base class finishes.
        platform::SystemRandom::SetEntropySource([next = uint64_t{1000}]() mutable { return next++; });
        UseLayerController();
        UseRuntimeCreator();
        const std::string spawner = R"(, {"type": "ZovPestSpawner", "m_pestToSpawn": [
            {"m_object": "SeedPlant/Pests/Bug", "m_place": {"ref": "Parts/Tree/PestPlace"}}]})";
        // The three plants cover different cases: Tree has a sample and a pest spawner, Flower is
        // marked as a flower and gets no pests, and Bush has one place and no m_tree.
        res.Write("Templates/Objects/SeedPlant/Tree.json",
                  Plant("Tree", R"(, "m_tree": {"ref": "Parts/Tree"}, "m_sample": {"ref": "Parts/Sample"})", spawner));
        res.Write("Templates/Objects/SeedPlant/Flower.json",
                  Plant("Flower", R"(, "m_tree": {"ref": "Parts/Tree"}, "m_isFlower": true)", ""));
        res.Write("Templates/Objects/SeedPlant/Bush.json", Plant("Bush", "", "", 1));
        res.Write("Templates/Objects/SeedPlant/Items/Fruit.json", R"({"name": "Fruit", "components": [{"type": "ZovObject"},
            {"type": "TemplatePath", "m_path": "SeedPlant/Items/Fruit"},
            {"type": "ZovMoveCollider", "m_moveCollideableData": {"m_moveColliderPart": {"ref": "ItemCol"}}},
            {"type": "ZovPlantGrowable"}], "children": [{"name": "Parts"},
            {"name": "ItemCol", "components": [{"type": "BoxCollider2D", "enabled": false}, {"type": "ZovMoveColliderPart"}]}]})");
        // Each entry is template name and component type around a colon: "Bug:ZovPest" gives
        // Bug.json with a ZovPest on it. The + 1 further down skips the colon.
        for (const char* pest : {"Bug:ZovPest", "Fly:ZovPestFlying"}) {
            const std::string entry(pest);
            const std::string name = entry.substr(0, entry.find(':'));
            res.Write("Templates/Objects/SeedPlant/Pests/" + name + ".json", R"({"name": ")" + name + R"(", "components": [
                {"type": "ZovObject"},
                {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "PestColliderPart"}}]},
                {"type": ")" + entry.substr(entry.find(':') + 1) + R"("}, )" + Scale("tw_spawn", "Parts", 1, 0.3f) + ", " +
                                                                      Scale("tw_dismiss", "Parts", 0, 0.3f) + ", " +
                                                                      Scale("tw_died", "Parts", 0, 0.3f) +
                                                                      R"(], "children": [{"name": "Parts"}, )" +
                                                                      Box("PestColliderPart", "ZovPlaceColliderPart") + "]}");
        }
    }

    // The default x positions, -3 here, 0 for DigBed and 3 for the table, keep the three apart
    // when a test loads them together.
    static std::string Bed(const std::string& name = "Bed", float x = -3, const std::string& fields = "",
                           const std::string& areaChildren = "") {
        return Soil(name, x, "ZovSoil", fields, areaChildren);
    }
    // Dug and undug differ visibly by the scale of Parts, 1 against 0.5, each reached in 0.2 s.
    static std::string DigBed(const std::string& name = "DigBed", float x = 0) {
        return Soil(name, x, "ZovAdvanceSoil", R"(, "m_pestParent": {"ref": "PestParent"})", "",
                    ", " + Scale("tw_dug", "Parts", 1, 0.2f) + ", " + Scale("tw_undug", "Parts", 0.5f, 0.2f));
    }
    // A table (a play object) with a pot on it: a soil that is not ground.
    static std::string PotOnTable() {
        return R"({"name": "Table", "pos": [3, -2, 0], "components": [{"type": "ZovObject"}], "children": [)" +
               Soil("Pot", 0, "ZovSoil") + "]}";
    }

    ZovGameController* LoadGarden(const std::string& content) {
        // The pool stands 50 units down, out of view. Its entry ends in a comma, so `content` must
        // hold at least one object and not begin with a comma.
        return LoadWithSwitch(R"({"name": "TrashPool", "pos": [0, -50, 0], "components": [{"type": "ZovObject"}]}, )" +
                              content);
    }
    template <class T>
    T* On(const std::string& object) {
        ZovObject* o = Obj(object);
        return o ? o->ComponentSystem().template GetComponent<T>() : nullptr;
    }
    bool InTrash(ZovObject* o) const {
        // Looks at the direct parent alone: an object nested inside something trashed does not
        // count.
        return o && o->node()->parent() && o->node()->parent()->name() == "TrashPool";
    }
    // Adding a half rounds to the nearest frame, so a product just under a whole number does not
    // lose one. 0.29 s is 17.4 frames and steps 17.
    void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }

    void TearDown() override {
        platform::SystemRandom::ResetEntropySource();
        PropsSceneTest::TearDown();
    }
};

}  // namespace garden_testing
