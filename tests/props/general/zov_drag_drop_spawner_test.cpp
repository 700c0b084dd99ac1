// The drag-drop spawner: a token in its slot brings out its pool's next object after half the
// authored delay, with a puff; taking the token out cancels, a second token restarts.
#include "props/general/zov_drag_drop_spawner.h"

#include <gtest/gtest.h>

#include "platform/core/log_capture.h"
#include "play/physics/gravity/zov_gravityable.h"
#include "tests/props/general/spawn_scene.h"

using namespace props_testing;

namespace {

class DragDropSpawnerTest : public SpawnSceneTest {
protected:
    // A token's m_spawnId picks the list entry with the same m_id, and through it a pool: two
    // ducks or one frog. Stone has no unit, so it picks nothing. The duck token also carries a
    // ZovGravityable, which the surface test passes to the landing calls. Two slots let a second
    // token go in while the first is still there.
    void LoadSpawner(bool usingSurface = false) {
        Load(R"({"name": "Slot", "components": [{"type": "ZovObject"},
              {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "SlotColliderPart"}},
                 {"m_unmoveColliderPart": {"ref": "SlotColliderPart2"}}]},
              {"type": "ZovSurface", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "OutCol"}}]},
              {"type": "ZovDragDropSpawner", "m_spawnPlace": {"ref": "OutCol"}, "m_spawnUsingSurface": )" +
             std::string(usingSurface ? "true" : "false") + R"(,
               "m_spawnerList": [{"m_id": "duck", "m_sceneNodePool": {"ref": "/Content/Ducks"}},
                                 {"m_id": "frog", "m_sceneNodePool": {"ref": "/Content/Frogs"}}]}],
             "children": [{"name": "Parts"},
               {"name": "SlotColliderPart", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true,
                  "enabled": false}, {"type": "ZovPlaceColliderPart"}]},
               {"name": "SlotColliderPart2", "pos": [1, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1],
                  "isTrigger": true, "enabled": false}, {"type": "ZovPlaceColliderPart"}]},
               {"name": "OutCol", "pos": [3, 0, 0], "components": [{"type": "BoxCollider2D", "size": [2, 0.2],
                  "isTrigger": true}, {"type": "ZovSurfacePart"}]}]},
            {"name": "Ducks", "children": [)" +
             Dragged("Duck1", -3, 2, R"("Toy")", "", false) + ", " + Dragged("Duck2", -3, 2, R"("Toy")", "", false) +
             R"(]},
            {"name": "Frogs", "children": [)" + Dragged("Frog1", -3, -2, R"("Toy")", "", false) + R"(]},
            )" + Dragged("DuckToken", 0, 2, R"("Holdable")", R"({"type": "ZovDragDropSpawnerUnit", "m_spawnId": "duck"}, {"type": "ZovGravityable"})") +
             ", " + Dragged("FrogToken", 1, 2, R"("Holdable")", R"({"type": "ZovDragDropSpawnerUnit", "m_spawnId": "frog"})") +
             ", " + Dragged("Stone", 2, 2, R"("Holdable")"));
        spawner = Get<ZovDragDropSpawner>("Slot");
        ASSERT_NE(spawner, nullptr);
    }
    // Both conditions are needed: a pooled object starts out inactive under its pool, and spawning
    // has to switch it on and also move it to the output surface.
    bool Out(const std::string& id) {
        platform::Node* n = Obj(id)->node();
        return n->activeSelf() && n->parent() == Find("Content")->Find("Slot/OutCol");
    }

    ZovDragDropSpawner* spawner = nullptr;
};

TEST_F(DragDropSpawnerTest, ATokenBringsOutItsPoolsFirstObjectAfterHalfTheDelayWithAPuff) {
    LoadSpawner();
    spawner->OnSubmitItem(nullptr, Submit("DuckToken", "Slot/SlotColliderPart"));
    EXPECT_TRUE(spawner->IsTiming());
    // At double rate these 85 frames count as about 2.83 s, just short of the 3 s that must pass.
    Step(85);  // about 1.42 s
    EXPECT_FALSE(Out("Duck1"));
    EXPECT_FALSE(Obj("Duck1")->node()->activeSelf());
    // 95 frames in all are about 1.58 s, which the timer counts as 3.17 s.
    Step(10);  // past 1.5 s: the timer runs at twice the frame time
    ASSERT_TRUE(Out("Duck1"));
    EXPECT_FALSE(Out("Duck2"));
    EXPECT_FALSE(spawner->IsTiming());
    // Centred on the surface, the lower edge of its bottom box (0.55 below) on the top edge.
    EXPECT_NEAR(Obj("Duck1")->node()->position().x, 3, 1e-4);
    // The surface box is 0.2 high and centred at y = 0, so its top edge is at 0.1.
    EXPECT_NEAR(Obj("Duck1")->node()->position().y, 0.1f + 0.55f, 1e-4);
    EXPECT_EQ(Puffs(Obj("Duck1")->node()->parent()), 2) << "a smoke puff and a sparkle";
    // The token stays where it is and does not spawn again by itself.
    Step(200);
    EXPECT_FALSE(Out("Duck2"));
}

TEST_F(DragDropSpawnerTest, TakingTheTokenOutInTimeCancelsAndASecondTokenRestartsWithItsPool) {
    LoadSpawner();
    spawner->OnSubmitItem(nullptr, Submit("DuckToken", "Slot/SlotColliderPart"));
    Step(60);
    // The token leaves after 1 s, before the timer is due. The 120 frames that follow would be
    // ample for a timer that had kept running.
    spawner->OnRemoveItem(nullptr, Submit("DuckToken", "Slot/SlotColliderPart"));
    Step(120);
    EXPECT_FALSE(Out("Duck1"));

    spawner->OnSubmitItem(nullptr, Submit("DuckToken", "Slot/SlotColliderPart"));
    Step(60);  // 1 s into the duck's timer
    // The duck token is still in the first slot, but the later token decides: the timer starts
    // from zero and now points at the frog pool.
    spawner->OnSubmitItem(nullptr, Submit("FrogToken", "Slot/SlotColliderPart2"));
    Step(60);  // the duck's 1.5 s passed, but the timer started again
    EXPECT_FALSE(Out("Duck1"));
    EXPECT_FALSE(Out("Frog1"));
    // With the 60 frames before, this makes 95 since the frog token, the same wait as for a single
    // token.
    Step(35);
    EXPECT_TRUE(Out("Frog1"));
    EXPECT_FALSE(Out("Duck1"));

    // The frog pool is empty now: the token brings nothing and no puff.
    spawner->OnSubmitItem(nullptr, Submit("FrogToken", "Slot/SlotColliderPart2"));
    // The timer still runs its course on an empty pool and has to stop afterwards instead of
    // trying again.
    Step(100);
    EXPECT_FALSE(spawner->IsTiming());
    EXPECT_EQ(Puffs(Obj("Frog1")->node()->parent()), 0) << "the first puffs are gone, and no new ones";
}

TEST_F(DragDropSpawnerTest, AnObjectWithoutAUnitIsLoggedAndIgnored) {
    LoadSpawner();
    platform::LogCapture logs;
    spawner->OnSubmitItem(nullptr, Submit("Stone", "Slot/SlotColliderPart"));
    EXPECT_TRUE(logs.Contains(ZovDragDropSpawner::kNoUnitLog));
    // The missing unit is noticed at submission, so no timer starts and no pool is touched.
    EXPECT_FALSE(spawner->IsTiming());
    Step(120);
    EXPECT_FALSE(Out("Duck1"));
}

// In surface mode the landing and removal calls take the part that submitting and removing an item
// play for the slots.
TEST_F(DragDropSpawnerTest, OnItsSurfaceALandedTokenStartsAndItsRemovalCancels) {
    LoadSpawner(true);
    auto* token = Obj("DuckToken")->ComponentSystem().GetComponent<ZovGravityable>();
    ASSERT_NE(token, nullptr);
    spawner->OnObjectLanded(token);
    EXPECT_TRUE(spawner->IsTiming());
    spawner->OnObjectRemoved(token);
    EXPECT_FALSE(spawner->IsTiming());
    Step(120);
    EXPECT_FALSE(Out("Duck1"));
    spawner->OnObjectLanded(token);
    // Landing again begins a full new wait, since the cancelled one left no time on the timer.
    Step(95);
    EXPECT_TRUE(Out("Duck1"));
}

TEST_F(DragDropSpawnerTest, ADraggedSpawnerTouchesOnlyEmptyPlaces) {
    LoadSpawner();
    auto* empty = Find("Content")->Find("Slot/SlotColliderPart")->GetComponent<ZovPlaceColliderPart>();
    EXPECT_TRUE(spawner->IsValidToCollide(empty));
    // Any object parented under the part makes the place count as taken; the stone was never
    // submitted to the spawner.
    Obj("Stone")->node()->SetParent(empty->node());
    EXPECT_FALSE(spawner->IsValidToCollide(empty));
}

}  // namespace
