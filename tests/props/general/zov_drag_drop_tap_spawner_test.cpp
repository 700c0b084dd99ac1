// The tap spawner: it swallows a token of its kinds and is charged with the token's pool; its
// button hands the pool's next object out; the charge is saved.
#include "props/general/zov_drag_drop_tap_spawner.h"

#include <gtest/gtest.h>

#include "platform/core/log_capture.h"
#include "play/engine/input/zov_tap_area.h"
#include "tests/props/general/spawn_scene.h"

using namespace props_testing;

namespace {

// A scale tween of that id on a node of the machine, running for a long while.
std::string Pulse(const std::string& id, int loops) {
    // One leg lasts 0.3 s. The idle pulse gets a loop count of -1, as it must still be playing
    // after the sixty frames stepped in Swallow.
    return R"({"type": "TweenScale", "m_tweenData": {"m_id": ")" + id + R"("}, "m_type": "Transform",
        "m_loopData": {"m_loopCount": )" + std::to_string(loops) + R"(, "m_loopType": "Yoyo"},
        "m_scaleData": [{"m_scale": [1.1, 0.9], "m_tween": {"m_tweenType": "To", "m_easeType": "Linear",
          "m_timeData": {"m_duration": {"m_min": 0.3, "m_max": 0.3}}}}]})";
}

// `kind` arrives with its own quotes, ready to stand in JSON. An empty spawnId leaves the spawner
// unit out altogether, which is how Stone comes to have no id.
std::string Token(const std::string& name, float x, const std::string& kind, const std::string& spawnId) {
    const std::string unit =
        spawnId.empty() ? "" : R"({"type": "ZovDragDropSpawnerUnit", "m_spawnId": ")" + spawnId + R"("}, )";
    return Dragged(name, x, 2, kind, unit + R"({"type": "ZovStickable"}, {"type": "ZovDestroyable"})");
}

class TapSpawnerTest : public SpawnSceneTest {
protected:
    // Builds a machine with two pools of one object each, duck at index 0 and frog at index 1, and
    // five tokens that differ in kind or id. Tests load more than once, so `machine` is looked up
    // anew here, and a pointer kept from an earlier scene must not be used.
    void LoadMachine() {
        Load(R"({"name": "Machine", "components": [{"type": "ZovObject"},
              {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "MachineColliderPart"}}]},
              {"type": "ZovSurface", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "OutCol"}}]},
              {"type": "ZovDragDropTapSpawner", "m_spawnButton": {"ref": "Button", "component": "ZovTapArea"},
               "m_allowedObjects": ["Holdable"], "m_spawnPlace": {"ref": "OutCol"}, "m_sfxs": [{"m_sfxName": "pop"}],
               "m_spawnerDataList": [{"m_id": "duck", "m_sceneNodePool": {"ref": "/Content/Ducks"}},
                                     {"m_id": "frog", "m_sceneNodePool": {"ref": "/Content/Frogs"}}]}],
             "children": [{"name": "Parts", "children": [{"name": "Lid", "components": [)" +
             Pulse("tw_idle", -1) + ", " + Pulse("tw_normalize", 0) + R"(]}]},
               {"name": "MachineColliderPart", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true,
                  "enabled": false}, {"type": "ZovPlaceColliderPart"}]},
               {"name": "OutCol", "pos": [3, 0, 0], "components": [{"type": "BoxCollider2D", "size": [2, 0.2],
                  "isTrigger": true}, {"type": "ZovSurfacePart"}]},
               {"name": "Button", "pos": [0, -1, 0], "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5],
                  "isTrigger": true}, {"type": "ZovTapArea"}]}]},
            {"name": "Ducks", "children": [)" +
             Dragged("Duck1", -3, 2, R"("Toy")", "", false) + R"(]},
            {"name": "Frogs", "children": [)" + Dragged("Frog1", -3, -2, R"("Toy")", "", false) + "]}, " +
             Token("DuckToken", 0, R"("Holdable")", "Duck") + ", " + Token("FrogToken", 1, R"("Holdable")", "frog") +
             ", " + Token("ToyToken", 2, R"("Toy")", "duck") + ", " + Token("OwlToken", -1, R"("Holdable")", "owl") +
             ", " + Token("Stone", -2, R"("Holdable")", ""));
        machine = Get<ZovDragDropTapSpawner>("Machine");
        ASSERT_NE(machine, nullptr);
    }
    void TapButton() { machine->OnTap(Get<ZovTapArea>("Machine/Button")->Collider2D()); }
    // An object counts as handed out when its node is switched on and hangs directly under OutCol;
    // being active inside its pool is not enough.
    bool Out(const std::string& id) {
        platform::Node* n = Obj(id)->node();
        return n->activeSelf() && n->parent() == Find("Content")->Find("Machine/OutCol");
    }
    bool Playing(const char* tween) { return Obj("Machine")->Tweener().IsTweenPlaying(tween); }
    // Submits without asking IsValidStickingObj first, so a test about refusal has to ask for
    // itself. The frames after it let the swallowing finish before results are read.
    void Swallow(const std::string& token) {
        machine->OnSubmitItem(nullptr, Submit(token, "Machine/MachineColliderPart"));
        Step(60);
    }

    ZovDragDropTapSpawner* machine = nullptr;
};

TEST_F(TapSpawnerTest, ItSwallowsOneTokenOfItsKindsAtATimeAndItsButtonHandsOutThatPool) {
    LoadMachine();
    // The refused tokens break one condition each: Stone has the right kind but no id, ToyToken a
    // known id but the wrong kind, OwlToken the right kind but an id without a pool.
    EXPECT_FALSE(machine->IsValidStickingObj(Obj("Stone"))) << "no unit";
    EXPECT_FALSE(machine->IsValidStickingObj(Obj("ToyToken"))) << "a kind it does not take";
    EXPECT_FALSE(machine->IsValidStickingObj(Obj("OwlToken"))) << "no pool of that id";
    EXPECT_TRUE(machine->IsValidStickingObj(Obj("DuckToken"))) << "ids are compared in lower case";

    // Not charged yet: the button does nothing.
    TapButton();
    EXPECT_FALSE(Out("Duck1"));

    // Its "Duck" was let in as "duck", and charges the machine with that pool.
    Swallow("DuckToken");
    EXPECT_EQ(machine->ObjectToSpawnIndex(), 0);
    EXPECT_TRUE(Obj("DuckToken")->Trashed) << "swallowed";
    EXPECT_TRUE(Playing("tw_idle"));
    // FrogToken has a fitting kind and id, so the refusal comes from the charge alone; the same
    // question gets a yes once the tap has used it up.
    EXPECT_FALSE(machine->IsValidStickingObj(Obj("FrogToken"))) << "one charge at a time";

    machine->OnTap(Obj("Stone")->Parts().TapArea());
    EXPECT_EQ(machine->ObjectToSpawnIndex(), 0) << "another collider is not the button";

    TapButton();
    EXPECT_TRUE(Out("Duck1"));
    EXPECT_EQ(Puffs(Obj("Duck1")->node()->parent()), 2);
    EXPECT_EQ(Sounding("pop"), 1);
    EXPECT_EQ(machine->ObjectToSpawnIndex(), -1);
    EXPECT_FALSE(Playing("tw_idle"));
    // No frame is stepped between the tap and this check, so the 0.3 s normalize pulse cannot have
    // run out.
    EXPECT_TRUE(Playing("tw_normalize"));
    EXPECT_TRUE(machine->IsValidStickingObj(Obj("FrogToken"))) << "free again after the tap";
}

TEST_F(TapSpawnerTest, TheChargeIsSavedAndABadIndexLoadsUncharged) {
    LoadMachine();
    Swallow("FrogToken");
    // The record holds the position in m_spawnerDataList, not the id: frog is second, so 1 is
    // saved. Reordering that list would change what an old record means.
    const std::string saved = machine->ComponentSave(nullptr, nullptr, false);
    EXPECT_EQ(saved, R"({"m_objectToSpawnIndex":1})");

    LoadMachine();
    machine->ComponentJsonRead(saved, nullptr);
    EXPECT_EQ(machine->ObjectToSpawnIndex(), 1);
    EXPECT_TRUE(Playing("tw_idle"));
    TapButton();
    EXPECT_TRUE(Out("Frog1"));

    // Charged again with the emptied pool: the tap makes nothing, but uses the charge.
    machine->ComponentJsonRead(saved, nullptr);
    // Frogs held one object and the tap above took it, so index 1 is still valid but its pool is
    // empty. A reload in between would fill the pool again.
    TapButton();
    EXPECT_EQ(machine->ObjectToSpawnIndex(), -1);
    EXPECT_EQ(machine->ComponentSave(nullptr, nullptr, false), R"({"m_objectToSpawnIndex":-1})");

    // The list has two entries, so valid indices are 0 and 1. The value 2 is the first past the
    // end, and -7 is negative without being the -1 that stands for no charge.
    for (const char* bad : {R"({"m_objectToSpawnIndex":2})", R"({"m_objectToSpawnIndex":-7})"}) {
        SCOPED_TRACE(bad);
        LoadMachine();
        // Set up after the load and before the read, so the message found belongs to the read.
        platform::LogCapture logs;
        machine->ComponentJsonRead(bad, nullptr);
        EXPECT_TRUE(logs.Contains("left uncharged"));
        EXPECT_EQ(machine->ObjectToSpawnIndex(), -1);
        EXPECT_FALSE(Playing("tw_idle"));
        TapButton();
        EXPECT_FALSE(Out("Duck1"));
    }
}

}  // namespace
