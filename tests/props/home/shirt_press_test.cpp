// The studio's shirt press: on with a battery in every slot, its lever presses a sticker sheet's
// design onto the shirt lying on it and uses the sheet up for good.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/drag/zov_draggable.h"
#include "props/home/home_services.h"
#include "props/home/zov_printable_shirt.h"
#include "props/home/zov_printed_paper.h"
#include "props/home/zov_printer_shirt.h"
#include "tests/props/home/home_location.h"
#include "tests/support/tween_ids.h"

using platform::LogLevel;

namespace {

// Opens the studio afresh for each test. `press` is cached by Find() and must be fetched again
// after every Open(), while the other helpers search by name when called.
class ShirtPressTest : public home_testing::HomeLocation {
protected:
    ShirtPressTest() : HomeLocation("ferlastore6") {}
    void SetUp() override {
        HomeLocation::SetUp();
        Open();
        Find();
    }
    void Find() {
        press = Comp<ZovPrinterShirt>("ShirtPress");
        ASSERT_TRUE(press);
    }
    // Lets go of the object `above` units over the place and then steps 30 times so it can drop in
    // and be accepted. A battery uses 0.05 in place of the default 0.3, which releases it almost
    // in its slot.
    void Put(const std::string& object, const std::string& place, float above = 0.3f) {
        Carry(Deep(object), Deep(place)->position() + platform::Vector3{0, above, 0});
        Step(30);
    }
    void PullLever() { TapAt(Deep("LeverArea")->position()); }
    // The lamp's x scale shows which tween ran last: 0.4 after `tw_off`, 1.0 after `tw_on`.
    float Lamp() { return Deep("ShirtPress")->FindDeep("Lamp")->localScale().x; }
    void NoWarnings() {
        for (const auto& line : log.lines())
            if (line.level >= LogLevel::Warning) ADD_FAILURE() << line.text;
    }

    ZovPrinterShirt* press = nullptr;
};

TEST_F(ShirtPressTest, TakingABatteryOutTurnsThePressOffAndPuttingItBackOn) {
    EXPECT_TRUE(testing_support::HasTweenIds(Deep("ShirtPress"), {"tw_on", "tw_off", "tw_press", "tw_unpress"}));
    EXPECT_TRUE(press->IsOn());
    // The battery is dropped well away from its slot, so one empty slot is enough to turn the
    // press off.
    Carry(Deep("fs6Battery1"), {2.2f, -1.0f, 0});
    Step(30);
    EXPECT_FALSE(press->IsOn());
    EXPECT_NEAR(Lamp(), 0.4f, 1e-3) << "tw_off";
    Put("fs6Battery1", "BatterySlot1", 0.05f);
    EXPECT_EQ(Deep("fs6Battery1")->parent()->name(), "BatterySlot1");
    EXPECT_TRUE(press->IsOn());
    EXPECT_NEAR(Lamp(), 1.0f, 1e-3) << "tw_on";
    NoWarnings();
}

TEST_F(ShirtPressTest, WhileOffTheLeverDoesNothing) {
    // The other test takes out battery 1; using battery 2 here shows that the second slot counts
    // as well.
    Carry(Deep("fs6Battery2"), {2.2f, -1.0f, 0});
    Step(30);
    ASSERT_FALSE(press->IsOn());
    Put("fs6Shirt", "PrinterMachineShirtPlace");
    Put("fs6StickerSheet1", "PrinterStickerPlace");
    // With shirt and sticker both known to be in place, the missing battery is the one reason left
    // for the lever to do nothing.
    ASSERT_TRUE(press->PrintableShirt() && press->StickerPaper());
    PullLever();
    EXPECT_FALSE(press->IsBusy());
    EXPECT_FALSE(InTrash(Obj("fs6StickerSheet1")));
}

TEST_F(ShirtPressTest, TheLeverPrintsTheStickersDesignOnTheShirtAndUsesTheStickerUp) {
    // The lever is tried with an empty press, then with a shirt alone, then with both, so each
    // missing piece is refused in turn.
    PullLever();
    EXPECT_FALSE(press->IsBusy()) << "nothing on the press";
    Put("fs6Shirt", "PrinterMachineShirtPlace");
    EXPECT_TRUE(Deep("fs6Shirt")->FindDeep("Flat")->activeSelf()) << "lies flat on the press";
    PullLever();
    EXPECT_FALSE(press->IsBusy()) << "no sticker";
    Put("fs6StickerSheet2", "PrinterStickerPlace");
    // Both pointers are taken before the pull, because the sticker leaves the press and is still
    // inspected afterwards.
    ZovObject* sticker = Obj("fs6StickerSheet2");
    ZovObject* shirt = Obj("fs6Shirt");
    PullLever();
    EXPECT_TRUE(press->IsBusy());
    // The shirt has its design number as soon as the lever is pulled, while the press is still
    // busy and the shirt cannot be dragged.
    EXPECT_EQ(home::ComponentOf<ZovPrintableShirt>(shirt)->m_designNum, 3);
    EXPECT_FALSE(home::ComponentOf<ZovDraggable>(shirt)->IsActive());
    PullLever();  // ignored while busy
    // Two waits split the run: by 0.4 s the sticker is used up and its picture is on the shirt,
    // and by 0.8 s the press is idle and the shirt can be dragged again.
    Seconds(0.4f);
    EXPECT_TRUE(InTrash(sticker));
    ASSERT_EQ(sticker->PuffInto.size(), 1u);
    EXPECT_EQ(sticker->PuffInto[0], shirt->ObjectId);
    EXPECT_FALSE(press->StickerPaper());
    EXPECT_TRUE(Deep("fs6Shirt")->FindDeep("FlatSticker")->GetComponent<platform::SpriteRenderer>()->sprite());
    Seconds(0.4f);
    EXPECT_FALSE(press->IsBusy());
    EXPECT_TRUE(home::ComponentOf<ZovDraggable>(shirt)->IsActive());

    // The design stays on the shirt, and the sticker stays used up, over two more visits.
    for (int visit = 0; visit < 2; ++visit) {
        // Saving at the top of the loop makes the second visit read a save written from an already
        // reloaded studio.
        Game()->Save();
        Open();
        Find();
        EXPECT_FALSE(Deep("fs6StickerSheet2")) << "visit " << visit;
        EXPECT_EQ(Comp<ZovPrintableShirt>("fs6Shirt")->m_designNum, 3);
        EXPECT_TRUE(press->PrintableShirt()) << "found on the press after set-up";
    }
    NoWarnings();
}

}  // namespace
