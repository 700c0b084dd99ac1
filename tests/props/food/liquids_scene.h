#pragma once
// A play scene for the liquid props: glasses, machines and pitchers authored as JSON over the
// interaction-physics rig, so that refills and pours come from real drag contacts; liquid
// patterns are real images in the temp resources, masks 1 unit high.
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/node.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "props/food/zov_drink_controller.h"
#include "props/food/zov_drink_refill_machine.h"
#include "props/food/zov_drink_refill_pitcher.h"
#include "props/food/zov_drinkable.h"
#include "tests/play/engine/creation/creation_scene.h"
#include "tests/play/physics/physics_scene.h"

namespace liquids_scene {

// The liquid nodes of a container: mask, level carrier at `level`, picture and switch picture.
inline std::string LiquidNodes(float level, const std::string& sprite, const std::string& color) {
    return R"({"name": "LiquidMask", "components": [{"type": "SpriteMask", "sprite": "Sprites/T/mask"}]},
        {"name": "LiquidPlace", "pos": [0, )" + std::to_string(level) + R"(, 0], "children": [
          {"name": "Liquid", "components": [{"type": "SpriteRenderer", "color": ")" + color + "\"" +
           (sprite.empty() ? "" : R"(, "sprite": "Sprites/DefaultTextures/)" + sprite + "\"") + R"(}]},
          {"name": "LiquidSwitch", "components": [{"type": "SpriteRenderer", "color": [1, 1, 1, 0]}]}]})";
}

inline std::string LiquidRefs() {
    return R"("m_textureMask": {"ref": "LiquidMask", "component": "SpriteMask"}, "m_texturePlace": {"ref": "LiquidPlace"},
        "m_texture": {"ref": "LiquidPlace/Liquid", "component": "SpriteRenderer"},
        "m_textureSwitchAnim": {"ref": "LiquidPlace/LiquidSwitch", "component": "SpriteRenderer"})";
}

// A dragged glass; `fields` adds drinkable fields (",\"m_isRefillable\": false").
inline std::string Glass(const std::string& name, float x, float y, float level, const std::string& sprite = "cola",
                         const std::string& color = "#FFFFFF", const std::string& fields = "",
                         const std::string& children = "", const std::string& more = "") {
    using namespace physics_scene;
    return Mover(name, x, y, R"("Drink")", "",
                 R"({"type": "ZovDrinkable", "m_drinkID": "water", )" + LiquidRefs() + fields +
                     R"(}, {"type": "ZovGravityable"},
                     {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "DrinkPlaceColliderPart"}}]})" +
                     (more.empty() ? "" : ", " + more),
                 LiquidNodes(level, sprite, color) + "," + PlacePart("DrinkPlaceColliderPart", 0, 0, "[0.6, 0.6]") +
                     (children.empty() ? "" : "," + children),
                 "[0.6, 0.6]");
}

// A dragged pitcher; `fields` adds pitcher fields.
inline std::string Pitcher(const std::string& name, float x, float y, float level, const std::string& sprite = "lemon",
                           const std::string& color = "#FFEE00", const std::string& fields = "") {
    using namespace physics_scene;
    return Mover(name, x, y, R"("DrinkPitcher")", "",
                 R"({"type": "ZovDrinkRefillPitcher", "m_drinkID": "lemonade", )" + LiquidRefs() + fields + "}",
                 LiquidNodes(level, sprite, color), "[0.6, 0.6]");
}

// A refill machine of `drink` whose refill part is a 1 by 1 box at its origin.
inline std::string Machine(const std::string& name, float x, float y, const std::string& sprite = "cola",
                           const std::string& color = "#804000", const std::string& drink = "cola") {
    using namespace physics_scene;
    return Place(name, x, y, {"DrinkRefillerMachine"},
                 {PlacePart("DrinkRefillerMachine", 0, 0),
                  R"({"name": "StreamMask", "scale": [1, 2, 1], "components": [{"type": "SpriteMask", "sprite": "Sprites/T/mask"}]},
                     {"name": "StreamPlace", "children": [{"name": "Stream", "pos": [0, 1.5, 0], "components": [
                       {"type": "SpriteRenderer", "color": ")" + color + "\"" +
                      (sprite.empty() ? "" : R"(, "sprite": "Sprites/DefaultTextures/)" + sprite + "\"") + "}]}]}"},
                 R"({"type": "ZovDrinkRefillMachine", "m_drinkID": ")" + drink + R"(",
                     "m_textureMask": {"ref": "StreamMask", "component": "SpriteMask"}, "m_texturePlace": {"ref": "StreamPlace"},
                     "m_texture": {"ref": "StreamPlace/Stream", "component": "SpriteRenderer"}})");
}

inline std::string ReadBinary(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The mask and the three patterns the glasses of these scenes use, into a temp resources folder.
inline void WriteLiquidArt(const testing_support::TempDir& res) {
    res.Write("Sprites/T/mask.meta.json", R"({"rect": [0, 0, 50, 100], "pixelsPerUnit": 100})");
    // Three patterns of the same size (half a unit by one), as images a reload can find.
    const std::string png =
        ReadBinary(std::string(QLLBY_SOURCE_DIR) + "/resources/Sprites/DefaultTextures/common_drink_texture.png");
    for (const char* name : {"common_drink_texture", "cola", "lemon"})
        res.Write(std::string("Sprites/DefaultTextures/") + name + ".png", png);
}

inline std::string SpriteOf(const platform::SpriteRenderer* r) {
    return r && r->sprite() ? r->sprite()->name() : std::string();
}

class LiquidsTest : public physics_scene::PhysicsSceneTest {
protected:
    static constexpr const char* kLiquidTable = R"({"m_commonObjectColsData": [
        {"m_type": "Holdable"},
        {"m_type": "Drink", "m_inheritedFrom": "Holdable", "m_collideWith": [
            {"m_colliderID": "DrinkRefillerMachine", "m_isTrigger": true}]},
        {"m_type": "DrinkPitcher", "m_inheritedFrom": "Holdable", "m_collideWith": [
            {"m_colliderID": "DrinkRefillerMachine", "m_isTrigger": true},
            {"m_colliderID": "DrinkPlaceColliderPart", "m_isTrigger": true}]}]})";

    void SetUp() override {
        PhysicsSceneTest::SetUp();
        WriteLiquidArt(res);
    }

    ZovGameController* Load(const std::string& content) { return LoadPhysics(content, kLiquidTable); }
    // The same with a trash pool and a runtime object creator, for props that trash and create.
    ZovGameController* LoadWithCreation(const std::string& content, const std::string& table = kLiquidTable) {
        UseLayerController();
        gameFields.clear();
        UseRuntimeCreator();
        const std::string creation = gameFields;
        res.Write("Data/TypeTable.json", table);
        gameFields = R"(, "m_commonObjectColData": "Data/TypeTable")" + creation;
        m_game = LoadGameplay(R"({"name": "TrashPool", "pos": [0, -50, 0], "components": [{"type": "ZovObject"}]},)" + content);
        physics_scene::Journal().clear();
        return m_game;
    }
    bool InTrash(const std::string& id) const {
        ZovObject* o = Obj(id);
        return o && o->node()->parent() && o->node()->parent()->name() == "TrashPool";
    }
    ZovDrinkController* Drinks() const { return platform::CachedCast<ZovDrinkController>(m_game->GetDrinkController()); }
    ZovDrinkable* Drink(const std::string& id) const { return Obj(id)->node()->GetComponent<ZovDrinkable>(); }
    ZovDrinkRefillPitcher* Jug(const std::string& id) const {
        return Obj(id)->node()->GetComponent<ZovDrinkRefillPitcher>();
    }
    ZovDrinkRefillMachine* Tap(const std::string& id) const {
        return Obj(id)->node()->GetComponent<ZovDrinkRefillMachine>();
    }
    // Runs `seconds` of frames.
    void Run(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f), kDt); }
};

}  // namespace liquids_scene
