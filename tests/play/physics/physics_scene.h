#pragma once
// Scaffolding for interaction-physics tests: a play scene with a type table, dragged objects and
// places authored as JSON, run through the real App loop so that touches come from the
// platform's trigger events; recorders of the callbacks and events the scene raises.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/log_capture.h"
#include "platform/core/node.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/i_move_collider_checker.h"
#include "play/physics/colliders/i_move_collider_trigger.h"
#include "play/physics/colliders/i_obj_stick_into_place_col_checker.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/collision/zov_collision_controller.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "tests/support/game_scene.h"

namespace physics_scene {

inline std::vector<std::string>& Journal() { return game_scene::Journal(); }

// Writes the collision callbacks of both sides: "<object>.<call>(<other part>)".
class CallbackLog : public ZovComponentActive, public IMoveColliderTrigger, public IPlaceColliderTrigger {
    QLLBY_COMPONENT(CallbackLog)
public:
    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData& d) override { Note("OnPlaceSubmit", d, false); }
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData& d) override { Note("OnExitPlace", d, false); }
    void OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData& d) override { Note("OnDragged", d, false); }
    void OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& d) override { Note("OnSubmitItem", d, true); }
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData& d) override { Note("OnRemoveItem", d, true); }
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData& d) override { Note("OnItemDragged", d, true); }

private:
    // Both sides name the place part; the place side also names the mover's part.
    void Note(const char* call, const ColliderTriggerData& d, bool placeSide) {
        auto name = [](platform::Behaviour* b) { return b ? b->node()->name() : std::string("?"); };
        std::string what = name(d.collidedPart2.Get());
        if (placeSide) what = name(d.collidedPart1.Get()) + ">" + what;
        Journal().push_back(Owner()->ObjectId + "." + call + "(" + what + ")");
    }
};

// Every collision or stick event its object hears from inside ("<object> heard <id>").
class HeardEvents : public ZovComponentActive {
    QLLBY_COMPONENT(HeardEvents)
public:
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override {
        if (scope == EventScope::Internal) Journal().push_back(Owner()->ObjectId + " heard " + ev.m_eventId);
        return false;
    }
};

// Refuses the place parts whose node names it lists (a move-side checker).
class RefusePlaces : public ZovComponentActive, public IMoveColliderChecker {
    QLLBY_COMPONENT(RefusePlaces)
public:
    void Describe(platform::Fields& f) override {
        ZovComponentActive::Describe(f);
        f.Field("names", names);
    }
    bool IsValidToCollide(ZovPlaceColliderPart* part) override {
        for (const std::string& n : names)
            if (part->node()->name() == n) return false;
        return true;
    }
    std::vector<std::string> names;
};

// Refuses every object (a place-side checker).
class RefuseObjects : public ZovComponentActive, public IObjStickIntoPlaceColChecker {
    QLLBY_COMPONENT(RefuseObjects)
public:
    bool IsValidStickingObj(ZovObject* obj) override {
        Journal().push_back(Owner()->ObjectId + " refused " + obj->ObjectId);
        return false;
    }
};

// A named sub-part node for a move part: a small box at (x, y) in the part.
inline std::string SubPart(const std::string& name, float x, float y) {
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [{"type": "BoxCollider2D", "size": [0.2, 0.2]}, {"type": "ZovMoveColliderSubPart"}]})";
}

inline std::string SubPartRefs(const std::string& subParts) {
    std::string refs;
    for (size_t at = subParts.find(R"("name": ")"); at != std::string::npos;
         at = subParts.find(R"("name": ")", at + 1)) {
        const size_t start = at + 9;
        const std::string name = subParts.substr(start, subParts.find('"', start) - start);
        refs += (refs.empty() ? "" : ", ") + std::string(R"({"ref": ")") + name + R"("})";
    }
    return refs;
}

// A dragged object: a move collider whose part "<name>Col" is a 1 by 1 box, a "Parts" node, a
// bottom box at its lower edge, a stickable and the recorders. `types` and `rules` are JSON
// array bodies; `more` adds components, `children` nodes.
inline std::string Mover(const std::string& name, float x, float y, const std::string& types,
                         const std::string& rules = "", const std::string& more = "",
                         const std::string& children = "", const std::string& size = "[1, 1]",
                         const std::string& subParts = "") {
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [
        {"type": "ZovObject", "m_bottom": {"ref": "Bottom"}},
        {"type": "ZovMoveCollider", "m_moveCollideableData": {"m_moveColliderPart": {"ref": ")" +
           name + R"(Col"}, "m_objectType": [)" + types + R"(]}, "m_collisionTriggers": [)" + rules + R"(]},
        {"type": "ZovStickable"}, {"type": "CallbackLog"}, {"type": "HeardEvents"})" +
           (more.empty() ? "" : ", " + more) + R"(],
      "children": [
        {"name": "Parts"},
        {"name": ")" + name + R"(Col", "components": [{"type": "BoxCollider2D", "size": )" + size +
           R"(}, {"type": "ZovMoveColliderPart", "m_moveColliderSubPart": [)" + SubPartRefs(subParts) + R"(]}],
          "children": [)" + subParts + R"(]},
        {"name": "Bottom", "pos": [0, -0.5, 0], "components": [{"type": "BoxCollider2D", "size": [1, 0.1],
          "enabled": false}]})" +
           (children.empty() ? "" : ", " + children) + "]}";
}

// A place part node with its box (disabled until a drag switches it on).
inline std::string PlacePart(const std::string& name, float x, float y, const std::string& size = "[1, 1]",
                             const std::string& fields = "", const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [{"type": "BoxCollider2D", "size": )" + size +
           R"(, "isTrigger": true, "enabled": false}, {"type": "ZovPlaceColliderPart")" +
           (fields.empty() ? "" : ", " + fields) + "}], \"children\": [" + children + "]}";
}

// An object owning one place collider over the given part nodes (names and node JSON).
inline std::string Place(const std::string& name, float x, float y, const std::vector<std::string>& partNames,
                         const std::vector<std::string>& partNodes, const std::string& more = "",
                         const std::string& colliderFields = "", const std::string& records = "") {
    std::string recs;
    for (const std::string& p : partNames) {
        if (!recs.empty()) recs += ", ";
        recs += R"({"m_unmoveColliderPart": {"ref": ")" + p + R"("})" + records + "}";
    }
    std::string nodes = R"({"name": "Parts"})";
    for (const std::string& n : partNodes) nodes += ", " + n;
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [{"type": "ZovObject"},
        {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [)" + recs + "]" +
           (colliderFields.empty() ? "" : ", " + colliderFields) + R"(},
        {"type": "CallbackLog"}, {"type": "HeardEvents"})" + (more.empty() ? "" : ", " + more) +
           R"(], "children": [)" + nodes + "]}";
}

// A collision rule of a mover's part for places whose id matches `other` (exact).
inline std::string Rule(const std::string& part, const std::string& other, const std::string& extra = "") {
    return R"({"m_colliderId": ")" + part + R"(", "m_otherColliderId": ")" + other +
           R"(", "m_senderEv": {"m_eventId": "ev_col_)" + part + "_" + other + R"("})" +
           (extra.empty() ? "" : ", " + extra) + "}";
}

class PhysicsSceneTest : public game_scene::GameSceneTest {
protected:
    // Holdable rules: objects stick (object centre to the place) into parts named "*ColliderPart".
    static constexpr const char* kTable = R"({"m_commonObjectColsData": [
        {"m_type": "Holdable", "m_collideWith": [
            {"m_colliderID": "ColliderPart", "m_comparisonType": "EndsWith", "m_stickMode": "ObjectCenterToParent"}]},
        {"m_type": "Drink", "m_inheritedFrom": "Holdable"},
        {"m_type": "DrinkPitcher", "m_inheritedFrom": "Holdable"},
        {"m_type": "Character"},
        {"m_type": "Toy"}]})";

    void SetUp() override {
        GameSceneTest::SetUp();
        ZovGameController::SetControllerMaker(ComponentControllerKind::Layer, [](ZovGameController& g) {
            return std::make_unique<ZovLayerController>(&g, g.ObjectsRoot(), g.DragLayer());
        });
    }

    // The play scene with `content` under the content root and the given type table.
    ZovGameController* LoadPhysics(const std::string& content, const std::string& table = kTable,
                                   const std::string& overlay = "") {
        res.Write("Data/TypeTable.json", table);
        gameFields = R"(, "m_commonObjectColData": "Data/TypeTable")";
        m_game = LoadGameplay(content, overlay);
        Journal().clear();
        return m_game;
    }

    ZovLayerController* Layers() const {
        return dynamic_cast<ZovLayerController*>(m_game->GetController(ComponentControllerKind::Layer));
    }
    ZovCollisionController* Collision() const {
        return dynamic_cast<ZovCollisionController*>(m_game->GetController(ComponentControllerKind::Collision));
    }
    ZovObject* Obj(const std::string& id) const { return m_game->GetObjectById(id); }
    // The first node of that name anywhere in the scene.
    static platform::Node* Deep(const std::string& name) { return game_scene::FindDeep(name); }
    template <class T>
    static T* On(const std::string& path) {
        platform::Node* n = Deep(path);
        return n ? n->GetComponent<T>() : nullptr;
    }
    ZovPlaceColliderPart* PlaceAt(const std::string& path) const { return On<ZovPlaceColliderPart>(path); }

    // A drag as the input does it: the drag start, then the finger's moves one frame each.
    void StartDrag(const std::string& id) { Collision()->OnObjectStartDrag(Obj(id)); }
    void MoveTo(const std::string& id, float x, float y, int frames = 1) {
        platform::Node* n = Obj(id)->node();
        n->SetPosition({x, y, n->position().z});
        Step(frames, kDt);
    }
    bool Release(const std::string& id) { return Collision()->IsCollisionSubmitted({0, 0}, Obj(id)); }

    // The place part nodes the current touches name, in order.
    std::vector<std::string> Touches() const {
        std::vector<std::string> out;
        for (const DragCollisionWithOtherData& t : Collision()->CollidedWith())
            out.push_back(t.m_colliderPart2 ? t.m_colliderPart2->node()->name() : "?");
        return out;
    }

    // The journal lines that contain `what`.
    static std::vector<std::string> Lines(const std::string& what) {
        std::vector<std::string> out;
        for (const std::string& l : Journal())
            if (l.find(what) != std::string::npos) out.push_back(l);
        return out;
    }

    platform::LogCapture log;
    ZovGameController* m_game = nullptr;
};

}  // namespace physics_scene
