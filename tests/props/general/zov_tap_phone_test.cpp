/*
 * Tests a phone whose tap starts a ring, made of a sound and a tween, and which refuses further
 * taps until that tween ends. The ring component sits on the phone's own node, hence the "."
 * reference.
 */
#include "props/general/zov_tap_phone.h"

#include <gtest/gtest.h>

#include "tests/props/general/props_scene.h"

namespace {

class TapPhoneTest : public props_testing::PropsSceneTest {};

TEST_F(TapPhoneTest, ATapRingsOnceAndASecondTapWhileRingingDoesNothing) {
    WithSounds({"phone"});
    LoadWithSwitch(R"({"name": "Phone", "components": [{"type": "ZovObject"},
        {"type": "ZovTapPhone", "m_phoneRing": {"ref": ".", "component": "ZovAutoTweenPhoneRing"}},
        {"type": "ZovAutoTweenPhoneRing", "m_totalRotation": 2, "m_rotationSpeed": 0.1, "m_jumpSpeed": 0.1}],
        "children": [{"name": "Parts"}]})");
    ZovTapPhone* phone = Get<ZovTapPhone>("Phone");
    EXPECT_TRUE(phone->IsTappable());
    phone->OnTap(nullptr);
    EXPECT_TRUE(phone->IsRinging());
    EXPECT_FALSE(phone->IsTappable());
    EXPECT_EQ(Sounding("phone", true), 1);
    EXPECT_TRUE(Obj("Phone")->Tweener().IsPlaying());
    phone->OnTap(nullptr);
    EXPECT_EQ(Sounding("phone", true), 1) << "no second ring";
    // Enough steps for the tween to run out.
    Step(120);
    EXPECT_FALSE(phone->IsRinging()) << "the ring ends with its tween";
    EXPECT_TRUE(phone->IsTappable());
    // The phone is idle again here, so only the inactive state can make it untappable.
    phone->SetIsActive(false);
    EXPECT_FALSE(phone->IsTappable());
}

}  // namespace
