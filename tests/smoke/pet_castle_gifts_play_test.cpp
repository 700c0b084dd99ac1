// The pet castle's gift wrapper played through the real App loop: a toy and a paper laid on it
// become a gift box holding the toy; a tap opens the box and the toy hops out.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log_capture.h"
#include "platform/core/node.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/general/zov_gift_box.h"
#include "props/general/zov_gift_wrapper_surface.h"
#include "tests/smoke/location_play_rig.h"

using namespace platform;
using namespace location_play;

namespace {

constexpr const char* kCastle = "ferla_kingdom_petcastle";
constexpr float kTableX = 4.0f, kTableY = -2.0f;

class PetCastleGiftsPlayTest : public LocationPlayTest {
protected:
    ZovGiftWrapperSurface* Wrapper() { return On<ZovGiftWrapperSurface>(Prop("fkpctGiftWrapper")); }
    Node* Output() { return Prop("fkpctGiftWrapper/Parts/WrapperOutputSurfaceCol"); }
    ZovObject* Obj(const std::string& name) { return On<ZovObject>(Anywhere(name)); }
    void OntoTable(const std::string& name, float dx = 0) {
        DropAt(Anywhere(name), kTableX + dx, kTableY);
        Run(40);
    }
    LogCapture log;
};

// Two toys and one paper: the toy laid last is wrapped and the other waits for a paper. The box
// opens at a tap: the toy hops out, the box is gone and is known to have become the toy.
TEST_F(PetCastleGiftsPlayTest, TheLastToyIsWrappedAndTheBoxOpensAtATap) {
    Open(kCastle);
    ASSERT_TRUE(Wrapper());
    OntoTable("fkpctToyBear", -0.6f);
    OntoTable("fkpctToyCar", 0.1f);
    EXPECT_EQ(Wrapper()->ContentCount(), 2u);
    OntoTable("fkpctPaperRed", 0.7f);
    Run(20);
    const std::string box = ObjectsOn(Output());
    ASSERT_TRUE(box.starts_with("GiftBoxRed")) << box;
    ZovGiftBox* gift = On<ZovGiftBox>(Output()->Find(box));
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->Gift(), Obj("fkpctToyCar"));
    EXPECT_TRUE(Obj("fkpctPaperRed")->Trashed);
    EXPECT_EQ(Obj("fkpctPaperRed")->PuffInto, std::vector<std::string>{box});
    EXPECT_EQ(Wrapper()->ContentCount(), 1u) << "the bear waits";
    EXPECT_EQ(Wrapper()->PaperCount(), 0u);

    ZovObject* boxObj = Obj(box);
    const Vector3 at = Output()->Find(box)->position();
    TapWorld(at.x, at.y);
    Run(60);
    EXPECT_TRUE(boxObj->Trashed);
    EXPECT_EQ(boxObj->PuffInto, std::vector<std::string>{"fkpctToyCar"});
    EXPECT_FALSE(Obj("fkpctToyCar")->Trashed);
    EXPECT_TRUE(Anywhere("fkpctToyCar")->activeInHierarchy()) << "out of the box";

    // The blue paper wraps another toy waiting on the table (the car may have hopped back onto it).
    const size_t waiting = Wrapper()->ContentCount();
    ASSERT_GE(waiting, 1u);
    OntoTable("fkpctPaperBlue", 0.7f);
    Run(20);
    EXPECT_TRUE(ObjectsOn(Output()).starts_with("GiftBoxBlue")) << ObjectsOn(Output());
    EXPECT_EQ(Wrapper()->ContentCount(), waiting - 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A box with nothing inside opens too, and became nothing.
TEST_F(PetCastleGiftsPlayTest, AnEmptyBoxOpensIntoNothing) {
    Open(kCastle);
    auto* creator = dynamic_cast<ZovRuntimeObjectCreator*>(testing_support::PlayController(app)->m_runtimeObjectCreator.Get());
    ASSERT_TRUE(creator);
    ZovObject* box = creator->CloneZovObject("Gifts/GiftBoxBlue", On<ZovUnmoveColliderPart>(Prop("Floor/Parts/FloorSurfaceCol")),
                                             {0.3f, 0.3f}, false, false);
    ASSERT_TRUE(box);
    Run(30);
    EXPECT_FALSE(On<ZovGiftBox>(box->node())->Gift());
    TapWorld(box->node()->position().x, box->node()->position().y);
    Run(30);
    EXPECT_TRUE(box->Trashed);
    EXPECT_EQ(box->PuffInto, std::vector<std::string>{""});
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
