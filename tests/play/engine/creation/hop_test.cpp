// Objects that hop to a resting place through their real falling component: the cups freed from a
// tray thrown away, and copies made with auto release.
#include <gtest/gtest.h>

#include "platform/data/template.h"
#include "platform/resources/resources.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "tests/play/physics/gravity_scene.h"

using namespace gravity_scene;

namespace {

// A floor across the scene with its top at y = -2, a tray surface above it carrying two cups, a
// trash pool well away from both, and the runtime creator.
class HopTest : public GravitySceneTest {
protected:
    void SetUp() override {
        GravitySceneTest::SetUp();
        UseRuntimeCreator();
        res.Write("Templates/Objects/HopCup.json", Cup("HopCup", 0, 0, 0.5f, 0.5f));
        Load(Surface("Floor", 0, -2.1f, "[30, 0.2]") + ", " +
             Surface("Tray", 0, 0.5f, "[2, 0.2]", "",
                     Cup("CupA", -0.5f, 0.35f, 0.5f, 0.5f) + ", " + Cup("CupB", 0.5f, 0.35f, 0.5f, 0.5f)) +
             R"(, {"name": "TrashPool", "pos": [0, 30, 0], "components": [{"type": "ZovObject"}]})");
    }

    ZovDestructionController* Destruction() {
        return dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction));
    }
    ZovRuntimeObjectCreator* Creator() { return Find("Creator")->GetComponent<ZovRuntimeObjectCreator>(); }
    static std::shared_ptr<platform::Template> Tpl(const std::string& name) {
        return platform::Resources::Load<platform::Template>("Templates/Objects/" + name);
    }

    // Runs frames while the object hops or falls (at most four seconds); whether it came to rest.
    bool Rest(ZovObject* o) {
        for (int i = 0; i < 240; ++i) {
            Step(1, dt);
            if (!G(o)->IsJumpReleasing && !G(o)->IsMoving() && !Gravity()->IsFalling(G(o))) return true;
        }
        return false;
    }
    void ExpectOnFloor(ZovObject* o) {
        ASSERT_NE(o, nullptr);
        SCOPED_TRACE(o->ObjectId);
        ASSERT_TRUE(Rest(o));
        EXPECT_EQ(o->node()->parent(), Find("Floor/Parts/FloorTop"));
        EXPECT_NEAR(BottomY(o), -2.0f, 0.02f);
    }
};

TEST_F(HopTest, CupsOfAThrownAwayTrayHopOffAndLandOnTheFloor) {
    ZovObject* cups[] = {Obj("CupA"), Obj("CupB")};
    ASSERT_EQ(cups[0]->node()->parent(), Find("Tray/Parts/TrayTop"));
    Destruction()->ToTrashParentOnly(Obj("Tray"));
    EXPECT_TRUE(Obj("Tray")->Trashed);
    for (ZovObject* cup : cups) {
        EXPECT_FALSE(cup->Trashed);
        EXPECT_TRUE(G(cup)->IsJumpReleasing) << cup->ObjectId << " hops at once";
    }
    for (ZovObject* cup : cups) ExpectOnFloor(cup);
    // Each comes down where it was, not onto one point.
    EXPECT_NEAR(X(cups[0]), -0.5f, 0.3f);
    EXPECT_NEAR(X(cups[1]), 0.5f, 0.3f);
}

TEST_F(HopTest, AnAutoReleasedCopyHopsToARestingPlaceAndAPlainOneStaysWhereItWasMade) {
    ZovObject* hopping = Creator()->CloneZovObject(Tpl("HopCup"), nullptr, {2, 1}, "hop", false, true);
    ZovObject* staying = Creator()->CloneZovObject(Tpl("HopCup"), nullptr, {-2, 1}, "stay", false, false);
    ASSERT_NE(hopping, nullptr);
    ASSERT_NE(staying, nullptr);
    EXPECT_TRUE(G(hopping)->IsJumpReleasing);
    EXPECT_FALSE(G(staying)->IsJumpReleasing);
    ExpectOnFloor(hopping);
    EXPECT_NEAR(X(hopping), 2.0f, 0.3f);
    Step(30, dt);
    EXPECT_EQ(staying->node()->parent(), game->DragLayer());
    EXPECT_NEAR(Y(staying), 1.0f, 1e-4f);
}

}  // namespace
