#include "props/food/zov_drink_refill_machine.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/sprite_mask.h"
#include "tests/props/food/liquids_scene.h"

using namespace liquids_scene;
using physics_scene::Journal;

namespace {

class RefillMachineTest : public LiquidsTest {};

// A glass dragged from machine A into the overlap of B, back out of B while still under A, and
// into B again, then let go there; every touch comes from the collision controller.
TEST_F(RefillMachineTest, TheNewestMachineTouchedRefillsTheGlassAndAReleaseForgetsThemAll) {
    ASSERT_TRUE(Load(Glass("Glass", -3, 0, -0.9f) + "," + Machine("A", 0, 0) + "," + Machine("B", 1, 0, "lemon")));
    struct Step_ {
        float x;
        bool aPours, bPours;
        const char* refiller;
    };
    const std::vector<Step_> steps{
        {-0.3f, true, false, "A"},
        {0.5f, false, true, "B"},
        {-0.3f, true, false, "A"},
        {0.5f, false, true, "B"},
    };
    StartDrag("Glass");
    for (const Step_& s : steps) {
        SCOPED_TRACE(s.x);
        MoveTo("Glass", s.x, 0);
        EXPECT_EQ(Tap("A")->IsPouring(), s.aPours);
        EXPECT_EQ(Tap("B")->IsPouring(), s.bPours);
        EXPECT_TRUE(Drink("Glass")->IsRefilling());
        ASSERT_TRUE(Drink("Glass")->Refiller());
        EXPECT_EQ(Drink("Glass")->Refiller()->Owner()->ObjectId, s.refiller);
    }
    ASSERT_NE(Drinks()->GetActiveMachines(Obj("Glass")), nullptr);
    EXPECT_EQ(Drinks()->GetActiveMachines(Obj("Glass"))->size(), 2u);
    // Let go under both: the draggable tells the controller first.
    Drinks()->OnObjectEndDrag(Obj("Glass"));
    EXPECT_FALSE(Tap("A")->IsPouring());
    EXPECT_FALSE(Tap("B")->IsPouring());
    EXPECT_FALSE(Drink("Glass")->IsRefilling());
    EXPECT_EQ(Drinks()->GetActiveMachines(Obj("Glass")), nullptr);
    EXPECT_EQ(Drink("Glass")->m_drinkID, "cola");
}

TEST_F(RefillMachineTest, AGlassThatIsNeverRefilledIsNotListedUnderAMachine) {
    ASSERT_TRUE(Load(Glass("Soda", -3, 0, 0, "cola", "#FFFFFF", R"(, "m_isRefillable": false)") + "," + Machine("A", 0, 0)));
    StartDrag("Soda");
    MoveTo("Soda", 0, 0);
    EXPECT_FALSE(Tap("A")->IsPouring());
    EXPECT_EQ(Drinks()->GetActiveMachines(Obj("Soda")), nullptr);
}

// The stream drops in and shakes while the machine pours, narrows away when it stops, and is put
// back afterwards; a glass arriving while it narrows gets the whole stream again.
TEST_F(RefillMachineTest, TheStreamRestartsCleanlyWhenAGlassComesBackDuringItsStop) {
    ASSERT_TRUE(Load(Machine("A", 0, 0)));
    ZovDrinkRefillMachine* machine = Tap("A");
    platform::Node* mask = machine->m_textureMask->node();
    platform::Node* stream = machine->m_texture->node();
    auto near = [](platform::Vector3 v, float x, float y) {
        return std::abs(v.x - x) < 1e-3f && std::abs(v.y - y) < 1e-3f;
    };
    machine->SetPouring(true);
    Run(0.3f);
    EXPECT_TRUE(near(stream->localPosition(), 0, 0));
    machine->SetPouring(false);
    Step(4, kDt);
    EXPECT_LT(mask->localScale().x, 0.9f) << "narrowing";
    machine->SetPouring(true);
    Run(0.5f);
    EXPECT_TRUE(machine->IsPouring());
    EXPECT_TRUE(near(mask->localScale(), 1, 2)) << mask->localScale().x;
    EXPECT_TRUE(near(stream->localPosition(), 0, 0)) << stream->localPosition().y;
    machine->SetPouring(false);
    Run(0.5f);
    EXPECT_TRUE(near(mask->localScale(), 1, 2));
    EXPECT_TRUE(near(stream->localPosition(), 0, 1.5f));
}

}  // namespace
