/*
 * Writes authored nodes as JSON strings and loads them into a running kitchen for the cooking
 * tests. The builders nest: the text from one is passed as the children or parts of another, with
 * the caller putting commas between siblings. The fixture's SetUp prepares controllers, sounds,
 * layers, type table, sprite and templates; LoadKitchen then loads the scene, and only after that
 * can the lookup helpers find anything. Touch builds the collision data by hand, so a test can
 * call a prop's place or drag callbacks directly. The project settings are shared by the whole
 * process, so TearDown has to reset them.
 */
#pragma once
// A play scene for the cooking props: the real layer, collision, gravity and destruction
// controllers, the runtime creator with a trash pool, the cooking clips, a type table where
// knives and toppings are what the Parts call them, and small builders of authored nodes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/node.h"
#include "platform/data/project_settings.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/common_object_collision_data.h"
#include "play/physics/colliders/zov_common_object_collision_data_checker.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "tests/props/general/props_scene.h"

namespace cooking_scene {

// to_string writes six decimals without an exponent, so 0.05 becomes 0.050000, a valid JSON
// number. Anything below a millionth is lost.
inline std::string F(float v) { return std::to_string(v); }
inline std::string At(float x, float y) { return "[" + F(x) + ", " + F(y) + ", 0]"; }

// A plain node with components (a JSON list tail, may be empty) and children.
inline std::string N(const std::string& name, float x, float y, const std::string& comps,
                     const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "pos": )" + At(x, y) + R"(, "components": [)" + comps +
           R"(], "children": [)" + children + "]}";
}
inline std::string Sprite(const std::string& name, const std::string& color = "#FFFFFF", float x = 0, float y = 0) {
    return N(name, x, y,
             R"({"type": "SpriteRenderer", "sprite": "Sprites/box", "drawMode": 1, "size": [0.4, 0.4], "color": ")" +
                 color + R"("})");
}
inline std::string Smoke(const std::string& name = "Smoke") {
    // The smoke does not start by itself, so Smoking() is false until a prop plays it, and as it
    // loops it does not run out on its own.
    return N(name, 0, 0.5f, R"({"type": "ParticleSystem", "main": {"loop": true, "playOnAwake": false}})");
}
inline std::string PartBox(const std::string& name, float x, float y, const std::string& kind,
                           const std::string& children = "", const std::string& size = "[0.8, 0.4]") {
    // `kind` is both the component type and the choice of layer: only a ZovSurfacePart goes on
    // "Surface". That layer name must be in the table SetUp loads into the project settings.
    return R"({"name": ")" + name + R"(", "pos": )" + At(x, y) +
           R"(, "layer": ")" + (kind == "ZovSurfacePart" ? "Surface" : "Default") +
           R"(", "components": [{"type": "BoxCollider2D", "size": )" + size + R"(, "isTrigger": true}, {"type": ")" +
           kind + R"("}], "children": [)" + children + "]}";
}
inline std::string Place(const std::string& name, float x, float y, const std::string& children = "",
                         const std::string& size = "[0.8, 0.4]") {
    return PartBox(name, x, y, "ZovPlaceColliderPart", children, size);
}
inline std::string SurfacePart(const std::string& name, float x, float y, const std::string& children = "",
                               const std::string& size = "[0.8, 0.2]") {
    return PartBox(name, x, y, "ZovSurfacePart", children, size);
}
// The record list of a static collider over parts at these paths.
inline std::string Parts(std::initializer_list<const char*> paths) {
    // The comma is written only once something precedes it, so one path gives a single record and
    // no paths give a valid empty list.
    std::string out;
    for (const char* p : paths)
        out += std::string(out.empty() ? "" : ", ") + R"({"m_unmoveColliderPart": {"ref": ")" + p + R"("}})";
    return "[" + out + "]";
}
inline std::string Ref(const std::string& path, const std::string& comp) {
    return R"({"ref": ")" + path + R"(", "component": ")" + comp + R"("})";
}
inline std::string TapArea(const std::string& name, float x, float y) {
    return N(name, x, y, R"({"type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": true}, {"type": "ZovTapArea"})");
}
// A 0.2 s scale of the node's y to `y`, under the tween id `id`.
inline std::string ScaleTween(const char* id, float y) {
    // Minimum and maximum duration are both 0.2, so the tween's length is not random and a test
    // can step past its end. The x scale stays 1.
    return std::string(R"({"type": "TweenScale", "m_tweenData": {"m_id": ")") + id +
           R"("}, "m_type": "Transform", "m_scaleData": [{"m_scale": [1, )" + F(y) +
           R"(], "m_tween": {"m_tweenType": "To", "m_easeType": "Linear", "m_timeData": {"m_duration": {"m_min": 0.2, "m_max": 0.2}}}}]})";
}
// A movable prop: a move collider of `types`, a bottom box, a body sprite, and `more` after them.
inline std::string Prop(const std::string& name, float x, float y, const std::string& types, const std::string& more,
                        const std::string& parts = "", const std::string& children = "", float h = 0.4f) {
    // The bottom box is 0.1 high and centred at 0.05 - h/2, so its lower edge meets that of the
    // move box at -h/2. For h = 0.4 the centre is -0.15 and the box spans -0.2 to -0.1. `types` is
    // a list of names already in quotes, and `more`, `parts` and `children` come without a leading
    // comma.
    return R"({"name": ")" + name + R"(", "pos": )" + At(x, y) + R"(, "components": [
        {"type": "ZovObject", "m_bottom": {"ref": "Bottom", "component": "BoxCollider2D"}}, {"type": "ZovGravityable"},
        {"type": "ZovMoveCollider", "m_moveCollideableData": {"m_moveColliderPart": {"ref": "Col"},
           "m_objectType": [)" + types + R"(]}})" + (more.empty() ? "" : ", " + more) + R"(],
      "children": [{"name": "Parts", "children": [)" + Sprite("Body") + (parts.empty() ? "" : ", " + parts) + R"(]},
        {"name": "Col", "components": [{"type": "BoxCollider2D", "size": [0.4, )" + F(h) + R"(], "enabled": false},
           {"type": "ZovMoveColliderPart"}]},
        {"name": "Bottom", "pos": [0, )" + F(0.05f - h / 2) + R"(, 0], "components": [{"type": "BoxCollider2D",
           "size": [0.4, 0.1], "enabled": false}]})" + (children.empty() ? "" : ", " + children) + "]}";
}

// Everything a scene may refer to is set up before the first load, and each test gets its own type
// table and checker.
class CookingSceneTest : public props_testing::PropsSceneTest {
protected:
    void SetUp() override {
        PropsSceneTest::SetUp();
        UseLayerController();
        UseRuntimeCreator();
        WithSounds({"button", "fire_start", "knife_slide", "cooking_food", "oven_on", "oven_done", "fire_on",
                    "toaster_start", "toaster_end", "ketchup", "stickable", "door_open", "door_close"});
        // This replaces the layer names for the whole process. "Surface" must be among them
        // because PartBox writes it into its nodes.
        platform::ProjectSettings::LoadFromJson(platform::Json::parse(R"({"layers": {"0": "Default",
            "2": "Ignore Raycast", "3": "CameraMover", "4": "Water", "5": "UI", "6": "Surface", "7": "Collider",
            "8": "UserInput"}})"));
        const std::filesystem::path root(res.path());
        std::filesystem::create_directories(root / "Sprites");
        std::filesystem::copy_file(std::filesystem::path(QLLBY_SOURCE_DIR) / "resources/Sprites/Demo/box.png",
                                   root / "Sprites/box.png");
        auto table = std::make_shared<CommonObjectCollisionData>();
        // Each row names the type it inherits from, which forms chains: Topping is a Food, Food is
        // a Holdable and Holdable comes from NonCommon. Knife hangs directly under Holdable, so a
        // rule for Food does not reach it.
        for (auto [type, base] : {std::pair{ObjectType::Holdable, ObjectType::NonCommon},
                                  std::pair{ObjectType::Food, ObjectType::Holdable},
                                  std::pair{ObjectType::Knife, ObjectType::Holdable},
                                  std::pair{ObjectType::Topping, ObjectType::Food}}) {
            CommonObjectCol row;
            row.m_type = type;
            row.m_inheritedFrom = base;
            table->m_commonObjectColsData.push_back(row);
        }
        checker = std::make_unique<ZovCommonObjectCollisionDataChecker>(table);
        // The templates must be on disk before a prop asks the runtime creator for them. Fried is
        // 0.3 high and Slice 0.2, so their lower edges lie at -0.15 and -0.1 from the node.
        res.Write("Templates/Objects/Food/Fried.json",
                  Prop("Fried", 0, 0, R"("Food")", "", "", "", 0.3f));
        res.Write("Templates/Objects/Food/Slice.json", Prop("Slice", 0, 0, R"("Food")", "", "", "", 0.2f));
    }

    void TearDown() override {
        // Without the reset the layer table would stay in force for later tests in the same
        // process.
        platform::ProjectSettings::ResetToDefaults();
        PropsSceneTest::TearDown();
    }

    // The scene with `content` and a trash pool far away.
    void LoadKitchen(const std::string& content) {
        // `content` is followed by a comma and the pool node, so it must not be empty or end in a
        // comma itself.
        LoadWithSwitch(content + R"(, {"name": "TrashPool", "pos": [0, 40, 0], "components": [{"type": "ZovObject"}]})");
        // Sounds begun while the scene loads are stopped, so that a test which checks for a
        // playing sound does not find one of those.
        Sfx()->StopAllAudio();
        Step();
    }

    // What the collision controller hands a place and the dragged object when `moving` touches `place`.
    ColliderTriggerData Touch(const std::string& moving, const std::string& place) {
        ColliderTriggerData data;
        data.gameController = game;
        data.checker = checker.get();
        // An empty `moving` leaves the first part as the struct sets it, for touches with no
        // dragged object. Otherwise the prop needs a "Col" child, as Prop() builds it. The checker
        // goes out as a raw pointer owned by the fixture, so the data must not outlive the test.
        if (!moving.empty()) data.collidedPart1 = Get<ZovMoveColliderPart>(moving + "/Col");
        data.collidedPart2 = Get<ZovUnmoveColliderPart>(place);
        return data;
    }
    ZovDestructionController* Destruction() {
        return dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction));
    }
    platform::SpriteRenderer* SpriteAt(const std::string& path) { return Get<platform::SpriteRenderer>(path); }
    bool Smoking(const std::string& path) {
        // A path with no particle system also gives false, so a mistyped path looks just like
        // smoke that is off. Pair a false check with a true one on the same path.
        auto* smoke = Get<platform::ParticleSystem>(path);
        return smoke && smoke->isEmitting();
    }
    float Seconds(float s) {
        // Time is turned into whole frames at 60 per second, with the half added to round to the
        // nearest: 0.33 s is 19.8 frames and runs 20. The seconds asked for are returned, not the
        // rounded time.
        Step(static_cast<int>(s * 60.0f + 0.5f));
        return s;
    }

    std::unique_ptr<ZovCommonObjectCollisionDataChecker> checker;
};

}  // namespace cooking_scene
