/*
 * Turns short JSON fragments into a running play scene and lets a test read back what the
 * colliders did there. The fixture installs the recording controllers before any scene is loaded,
 * LoadPlay writes the table and scene files and steps the app once, and Movable builds the objects
 * placed in that scene. From then on the collider parts call the recorders, which add text lines
 * to the shared Journal. The Journal keeps growing across steps, so a test clears it before the
 * stretch it wants to measure.
 */
#pragma once
// Scaffolding for collider tests: a play scene with a type table, run through the real App loop;
// recording stand-ins for the collision and gravity controllers (which record what the parts
// report and count what they are told lies in them); a stick rule list; an event log.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/collider_2d.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_collision_controller.h"
#include "play/physics/colliders/i_stick_rule_list.h"
#include "play/physics/colliders/i_surface_rest_recorder.h"
#include "play/physics/colliders/zov_common_object_collision_data_checker.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_move_collider_sub_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "tests/support/game_scene.h"
#include "tests/support/null_component_controller.h"

namespace collider_scene {

using game_scene::Journal;

// A null collider is written as "null", so a report without a partner still leaves a readable
// line.
inline std::string NameOf(platform::Collider2D* c) { return c ? c->node()->name() : std::string("null"); }

class RecordingCollisions : public NullComponentController, public ICollisionController {
public:
    // The checker is built from the table that LoadPlay names in the game's m_commonObjectColData
    // field, so real table rows are at work behind the recorded reports.
    explicit RecordingCollisions(ZovGameController& game) : m_checker(game.m_commonObjectColData) {}

    ZovObject* DraggedObj() const override { return dragged.Get(); }
    const ZovCommonObjectCollisionDataChecker* CommonObjectColDataChecker() const override { return &m_checker; }
    void OnDragCollidedEnter(ZovMoveColliderPart* part1, platform::Collider2D* other) override {
        Journal().push_back("enter " + part1->node()->name() + " " + NameOf(other));
    }
    // The exit type is written as its integer value, so expected lines end in a number, as in
    // "exit CupCol Coaster 1".
    void OnDragCollidedExit(ZovMoveColliderPart* part1, platform::Collider2D* other, DragColliderExitType type) override {
        Journal().push_back("exit " + part1->node()->name() + " " + NameOf(other) + " " +
                            std::to_string(static_cast<int>(type)));
    }
    void OnSubPartColEnter(ZovMoveColliderSubPart* subpart, platform::Collider2D* otherArea) override {
        Journal().push_back("subEnter " + subpart->node()->name() + " " + NameOf(otherArea));
    }
    void OnSubPartColExit(ZovMoveColliderSubPart* subpart, platform::Collider2D* otherArea) override {
        Journal().push_back("subExit " + subpart->node()->name() + " " + NameOf(otherArea));
    }
    // Adds one on each call without looking for an earlier report of the same pair, so a repeated
    // report shows up as a higher count.
    void InitLastStickedData(ZovPlaceColliderPart* parentPart, ZovMoveCollider* child) override {
        ++parentPart->ZovObjectCount;
        Journal().push_back("stuck " + child->Owner()->name() + " in " + parentPart->node()->name());
    }

    // A test assigns this directly to begin a drag; no other call is needed here, and DraggedObj
    // answers with it from then on.
    platform::Ref<ZovObject> dragged;

private:
    ZovCommonObjectCollisionDataChecker m_checker;
};

class SurfaceRests : public NullComponentController, public ISurfaceRestRecorder {
public:
    void AddLastSurfaceData(ZovObject* fallObj, ZovSurfacePart* parent) override {
        ++parent->ZovObjectCount;
        Journal().push_back("rests " + fallObj->name() + " on " + parent->node()->name());
    }
};

// An object's stick rules, as a stickable component keeps them.
class StickRules : public ZovComponentActive, public IStickRuleList {
    QLLBY_COMPONENT(StickRules)
public:
    // Hands out the list itself, not a copy, so records added through the interface are the ones a
    // test later reads from evs.
    std::vector<StickableEv>& StickEvs() override { return evs; }
    void SetStickSound(std::string s) override { sound = std::move(s); }
    std::vector<StickableEv> evs;
    std::string sound;
};

// Every event its object hears: "<object> heard <event> <scope>".
class EventLog : public ZovComponentActive {
    QLLBY_COMPONENT(EventLog)
public:
    // The scope is written as an integer after the event id, which lets a test tell apart two
    // deliveries of the same event to one object.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override {
        Journal().push_back(Owner()->name() + " heard " + ev.m_eventId + " " + std::to_string(static_cast<int>(scope)));
        return false;
    }
};

class ColliderSceneTest : public game_scene::GameSceneTest {
protected:
    // The makers must be in place before LoadPlay, since the game builds its controllers from them
    // while the scene loads. The base SetUp runs first.
    void SetUp() override {
        GameSceneTest::SetUp();
        ZovGameController::SetControllerMaker(ComponentControllerKind::Collision, [](ZovGameController& g) {
            return std::make_unique<RecordingCollisions>(g);
        });
        ZovGameController::SetControllerMaker(ComponentControllerKind::Gravity,
                                              [](ZovGameController&) { return std::make_unique<SurfaceRests>(); });
    }

    // The play scene with the type table `table` (JSON rows) and `content` under the content root.
    ZovGameController* LoadPlay(const std::string& table, const std::string& content) {
        // The rows go inside the brackets as they are, so `table` holds comma-separated objects
        // without an enclosing list.
        res.Write("Data/Table.json", R"({"m_commonObjectColsData": [)" + table + "]}");
        game_scene::GameplayScene scene;
        // The leading comma is needed because this text continues an existing field list. The path
        // has no ".json", although the file written above does.
        scene.gameFields = R"(, "m_commonObjectColData": "Data/Table")";
        scene.content = content;
        scene.overlay.reset();
        res.Write("Scenes/Gameplay.json", scene.Json());
        // Comes after both files are written and before the load, so the scene is read from the
        // new files and not from resources an earlier load left behind.
        platform::Resources::UnloadAll();
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns a pointer.
        EXPECT_TRUE(app.scenes().LoadSceneNow("Gameplay"));
        Step();
        return Find("Game")->GetComponent<ZovGameController>();
    }

    // Gives null when the collision slot holds some other controller, so callers assert on the
    // result before using it.
    RecordingCollisions* Collisions(ZovGameController* game) {
        return dynamic_cast<RecordingCollisions*>(game->GetController(ComponentControllerKind::Collision));
    }

    // Null for a missing node as well as for a missing component; the rules test relies on this
    // for an object that has no StickRules.
    template <class T>
    static T* Get(const std::string& path) {
        platform::Node* n = Find(path);
        return n ? n->GetComponent<T>() : nullptr;
    }
};

// A draggable play object at (x, y) with its move part "<name>Col" (a 1 by 1 trigger box) under
// Parts; `types` and `rules` are JSON lists, `more` further components, `subParts` nodes under
// the move part (each a sub-part).
inline std::string Movable(const std::string& name, float x, float y, const std::string& types,
                           const std::string& rules = "[]", const std::string& more = "",
                           const std::string& subParts = "") {
    // `subParts` is a comma-separated list of names: "Tip,Cap" gives two nodes, and an empty
    // string skips the loop. Spaces are kept as part of a name. The references and the nodes are
    // built side by side, so they stay in the same order.
    std::string subRefs;
    std::string subNodes;
    size_t start = 0;
    while (start < subParts.size()) {
        size_t end = subParts.find(',', start);
        // The last name has no comma after it. Without this line `end` would stay npos, `end + 1`
        // would wrap to 0 and the loop would start over forever.
        if (end == std::string::npos) end = subParts.size();
        const std::string sub = subParts.substr(start, end - start);
        // The reference is the bare name because the sub-part nodes are direct children of the
        // move part that holds the list.
        subRefs += std::string(subRefs.empty() ? "" : ", ") + R"({"ref": ")" + sub + R"(", "component": "ZovMoveColliderSubPart"})";
        subNodes += std::string(subNodes.empty() ? "" : ", ") + R"({"name": ")" + sub +
                    R"(", "components": [{"type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": true},
                        {"type": "ZovMoveColliderSubPart"}]})";
        start = end + 1;
    }
    // `types` and `rules` are pasted in with their own brackets, while `more` must not start with
    // a comma, as one is added here. The collider finds its part by the path "Parts/<name>Col", so
    // the node name below has to match it. Handle is there for rules that stick by a named
    // transform.
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [{"type": "ZovObject"},
            {"type": "ZovMoveCollider", "m_moveCollideableData": {"m_moveColliderPart": {"ref": "Parts/)" + name +
           R"(Col", "component": "ZovMoveColliderPart"}, "m_objectType": )" + types +
           R"(}, "m_collisionTriggers": )" + rules + R"(})" + (more.empty() ? "" : ", " + more) +
           R"(], "children": [{"name": "Parts", "children": [{"name": "Handle"}, {"name": ")" + name +
           R"(Col", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
                {"type": "ZovMoveColliderPart", "m_moveColliderSubPart": [)" + subRefs + R"(]}],
                "children": [)" + subNodes + "]}]}]}";
}

}  // namespace collider_scene
