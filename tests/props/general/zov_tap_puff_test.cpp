/*
 * Tests a hat that a tap replaces with an object made from a template. SetUp provides the
 * templates and the creator, and Load adds the trash pool and lays the hat on a table. After a
 * successful tap the hat lies in the pool and PuffInto holds the id of its successor; otherwise it
 * stays on the table. A running action or a disabler holds the tap back.
 */
#include "props/general/zov_tap_puff.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/data/component_registry.h"
#include "play/engine/input/i_tappable_disabler.h"
#include "tests/props/general/props_scene.h"

namespace {

class TapPuffTest : public props_testing::PropsSceneTest {
protected:
    void SetUp() override {
        PropsSceneTest::SetUp();
        // These fields point at the TrashPool node that Load puts into the content and at the
        // Creator root added below, so the names must agree in all three places.
        gameFields = R"(, "m_trashedPool": {"ref": "/Content/TrashPool"},
            "m_runtimeObjectCreator": {"ref": "/Creator", "component": "ZovRuntimeObjectCreator"})";
        extraRoots = R"({"name": "Creator", "components": [{"type": "ZovRuntimeObjectCreator",
            "m_gameController": {"ref": "/Game", "component": "ZovGameController"}}]},)";
        res.Write("Templates/Objects/Rabbit.json", R"({"name": "Rabbit", "components": [{"type": "ZovObject"}],
            "children": [{"name": "Parts"}]})");
        // Bare can be found as a template but has no ZovObject.
        res.Write("Templates/Objects/Bare.json", R"({"name": "Bare"})");
    }
    // A hat with a bow on it, resting on a table.
    ZovTapPuff* Load(const std::string& changeInto) {
        // The bow is a play object of its own, carried by the hat, so a test can check that a
        // failed puff does not detach it.
        LoadWithSwitch(R"({"name": "TrashPool", "components": [{"type": "ZovObject"}]},
            {"name": "Table", "components": [{"type": "ZovObject"}, {"type": "ZovSurface",
                "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Top", "component": "ZovSurfacePart"}}]}],
             "children": [{"name": "Top", "components": [{"type": "BoxCollider2D", "size": [4, 0.2], "isTrigger": true},
                 {"type": "ZovSurfacePart"}], "children": [
                 {"name": "Hat", "pos": [0.5, 0.3, 0], "components": [{"type": "ZovObject"},
                     {"type": "ZovTapPuff", "m_changeInto": ")" + changeInto + R"("}], "children": [{"name": "Parts"},
                     {"name": "Bow", "components": [{"type": "ZovObject"}], "children": [{"name": "Parts"}]}]}]}]})");
        return Get<ZovTapPuff>("Table/Top/Hat");
    }
};

// A block that the test sets on the puff.
class Block : public ZovComponentActive, public ITappableDisabler {
    QLLBY_COMPONENT(Block)
};
QLLBY_REGISTER_COMPONENT(Block);

TEST_F(TapPuffTest, ATapTurnsTheHatIntoARabbitWhereItLay) {
    ZovTapPuff* puff = Load("Rabbit");
    ZovObject* hat = Obj("Hat");
    puff->OnTap(nullptr);
    Step(2);
    EXPECT_EQ(hat->node()->parent()->name(), "TrashPool");
    ASSERT_EQ(hat->PuffInto.size(), 1u);
    // PuffInto holds ids and not pointers, so the successor is looked up through the game. It must
    // hang under Top, the part the hat lay on.
    ZovObject* rabbit = game->GetObjectById(hat->PuffInto[0]);
    ASSERT_TRUE(rabbit) << hat->PuffInto[0];
    EXPECT_EQ(rabbit->node()->parent()->name(), "Top");
    // The record stays empty even after a puff, since the link to the successor is kept on the
    // hat's ZovObject and not in this component.
    EXPECT_EQ(puff->ComponentSave(nullptr, nullptr, false), "{}");
}

TEST_F(TapPuffTest, WithoutAPlayObjectToTurnIntoTheHatIsLeftAlone) {
    // Missing names a template that SetUp does not write, while Bare exists but yields no play
    // object. Each target must leave the hat, its bow and PuffInto untouched and put a message in
    // the log.
    for (const char* target : {"", "Missing", "Bare"}) {
        SCOPED_TRACE(target);
        ZovTapPuff* puff = Load(target);
        puff->OnTap(nullptr);
        Step(2);
        EXPECT_EQ(Obj("Hat")->node()->parent()->name(), "Top");
        EXPECT_TRUE(Obj("Hat")->PuffInto.empty());
        EXPECT_EQ(Find("Content")->FindDeep("Bow")->parent()->name(), "Hat");
        EXPECT_TRUE(log.Contains(std::string("ZovTapPuff")) || log.Contains("Missing"));
    }
}

TEST_F(TapPuffTest, ABusyOrBlockedHatDoesNotPuff) {
    ZovTapPuff* puff = Load("Rabbit");
    // The two obstacles are tried one at a time: the action flag is cleared before the block is
    // added. The steps come after both taps, so a puff started by either would show in the parent
    // check.
    Obj("Hat")->IsInAction = true;
    EXPECT_FALSE(puff->IsTappable());
    puff->OnTap(nullptr);
    Obj("Hat")->IsInAction = false;
    auto* block = Find("Content")->Find("Switch")->AddComponent<Block>();
    puff->AddDisabler(block, false);
    puff->OnTap(nullptr);
    Step(2);
    EXPECT_EQ(Obj("Hat")->node()->parent()->name(), "Top");
    // Removing the block is the only change before the last tap, so its success shows that the
    // block alone had held the hat back.
    puff->RemoveDisabler(block);
    puff->OnTap(nullptr);
    Step(2);
    EXPECT_EQ(Obj("Hat")->node()->parent()->name(), "TrashPool");
}

}  // namespace
