#include "play/engine/motion/zov_object_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/ext/scene/transform_ext.h"
#include "tests/support/play_test.h"

using namespace platform;
using play_testing::PlayTest;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class ZovObjectMotionTest : public PlayTest {
protected:
    // A lamp with two swinging parts, and a hat (an object of its own) whose sway is not the lamp's.
    void SetUp() override {
        PlayTest::SetUp();
        Node* root = Load(R"({"name": "Lamp", "components": [{"type": "ZovObject"}], "children": [
            {"name": "Parts", "children": [
              {"name": "Shade", "components": [{"type": "ZovMotion"}]},
              {"name": "Tassel", "rot": 350, "components": [{"type": "ZovMotion", "m_minAngleRange": 5, "m_maxAngleRange": 60}]}]},
            {"name": "Hat", "components": [{"type": "ZovObject"}, {"type": "ZovMotion"}]}]})");
        lamp = root->GetComponent<ZovObject>();
        lamp->Setup();
        shade = root->Find("Parts/Shade")->GetComponent<ZovMotion>();
        tassel = root->Find("Parts/Tassel")->GetComponent<ZovMotion>();
    }
    ZovObjectMotion& M() { return lamp->Motion(); }
    // Frames until the sways switch off, at most `limit`.
    int RunUntilStill(int limit = 600) {
        int frames = 0;
        while (M().IsinMotion && frames < limit) {
            M().UpdateMotion(kDt);
            ++frames;
        }
        return frames;
    }

    ZovObject* lamp = nullptr;
    ZovMotion* shade = nullptr;
    ZovMotion* tassel = nullptr;
};

TEST_F(ZovObjectMotionTest, CollectsOnlyItsOwnPartsAndStartsSwitchedOff) {
    EXPECT_EQ(M().Motions(), (std::vector<ZovMotion*>{shade, tassel}));
    EXPECT_FALSE(M().IsinMotion);
    EXPECT_FALSE(shade->IsEnabled());
    EXPECT_NEAR(tassel->DefaultRotation(), 350.0f, 1e-3f);
    EXPECT_EQ(shade->ActualSensitivity().value, 10);
    EXPECT_EQ(shade->ActualSensitivity().angle, 180);
    EXPECT_FLOAT_EQ(shade->ActualSensitivity().recover, 1.2f);
    // An authored range that leaves out 0 is widened, so the part can come to rest.
    EXPECT_TRUE(log.Contains("leaves out 0"));
    EXPECT_EQ(tassel->AngleRange().min, 0);
    EXPECT_EQ(tassel->AngleRange().max, 60);
}

TEST_F(ZovObjectMotionTest, ASmallHorizontalDragPushesAtNinetyDegreesPerSecond) {
    M().OnStartDrag({0, 0});
    EXPECT_TRUE(M().IsinMotion);
    M().OnDrag({0.05f, 0});
    M().UpdateMotion(kDt);
    EXPECT_NEAR(shade->CurrentAngle(), -1.5f, 1e-4f);
    EXPECT_NEAR(TransformExt::LocalRotation(shade->node()), -1.5f, 1e-3f);
}

TEST_F(ZovObjectMotionTest, ASwingSettlesAtTheRecoverRateAndThenSwitchesOff) {
    M().OnStartDrag({0, 0});
    M().OnDrag({-1, 0});  // 1800 deg/s for one frame: +30 degrees
    M().UpdateMotion(kDt);
    ASSERT_NEAR(shade->CurrentAngle(), 30.0f, 1e-3f);
    M().OnEndDrag();
    const int frames = RunUntilStill();
    // 30 degrees at 216 degrees per second.
    EXPECT_GE(frames * kDt, 30.0f / 216.0f - 1e-4f);
    EXPECT_LE(frames * kDt, 30.0f / 216.0f + kDt);
    EXPECT_FALSE(M().IsinMotion);
    EXPECT_FALSE(shade->IsEnabled());
    EXPECT_NEAR(TransformExt::LocalRotation(shade->node()), 0.0f, 1e-3f);
}

TEST_F(ZovObjectMotionTest, AnOverrideBlendsTheShortWayRound) {
    tassel->SetEnable(true, false);
    tassel->SetOverride(10);
    tassel->UpdateMotion(0.25f);
    // Half way from 350 to 10 is 0, not 180.
    const float half = std::fmod(tassel->node()->localRotationZ() + 360.0f, 360.0f);
    EXPECT_TRUE(half < 1e-3f || half > 360.0f - 1e-3f) << half;
    tassel->UpdateMotion(0.25f);
    EXPECT_NEAR(TransformExt::LocalRotation(tassel->node()), 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(tassel->OverrideAmount(), 1.0f);
}

TEST_F(ZovObjectMotionTest, APartDisabledMeanwhileDoesNotHoldTheSwaysOn) {
    M().OnStartDrag({0, 0});
    M().OnDrag({-1, 0});
    M().UpdateMotion(kDt);
    ASSERT_GT(tassel->CurrentAngle(), 0.0f);
    tassel->SetEnable(false, false);  // still off rest, but no longer swinging
    M().OnEndDrag();
    RunUntilStill();
    EXPECT_FALSE(M().IsinMotion);
    EXPECT_GT(tassel->CurrentAngle(), 0.0f);
    EXPECT_FALSE(tassel->InOriginalPosition());
}

TEST_F(ZovObjectMotionTest, ALockedPartIsNotSwitchedButStillSteps) {
    // Locked while off: a drag start leaves it off.
    M().SetPartLocked(tassel->node(), true);
    EXPECT_TRUE(M().IsPartLocked(tassel->node()));
    M().OnStartDrag({0, 0});
    EXPECT_TRUE(shade->IsEnabled());
    EXPECT_FALSE(tassel->IsEnabled());
    M().OnEndDrag();
    RunUntilStill();
    M().ClearPartsLocked();

    // Locked while on: the stop leaves it on, and it settles because it is still updated.
    M().OnStartDrag({0, 0});
    M().SetPartLocked(tassel->node(), true);
    M().OnDrag({-0.5f, 0});
    M().UpdateMotion(kDt);
    ASSERT_GT(tassel->CurrentAngle(), 0.0f);
    M().OnEndDrag();
    RunUntilStill();
    EXPECT_FALSE(shade->IsEnabled());
    EXPECT_TRUE(tassel->IsEnabled());
    EXPECT_TRUE(tassel->InOriginalPosition());

    // Per-part switching leaves a locked part alone and snaps an unlocked one to rest.
    M().SetEnableMotionPart(tassel->node(), false);
    EXPECT_TRUE(tassel->IsEnabled());
    M().SetEnableMotionPart(lamp->node()->Find("Hat"), true);  // no motion of this object there
}

TEST_F(ZovObjectMotionTest, ASharedSensitivityReplacesTheDefaults) {
    auto s = std::make_shared<SensitivityData>();
    s->m_value = 2;
    s->m_angle = 90;
    s->m_recover = 3;
    shade->m_overrideSensitivity = s;
    shade->Init();
    EXPECT_EQ(shade->ActualSensitivity().value, 2);
    shade->SetEnable(true, false);
    shade->Moved({-0.1f, 0});  // 0.1 * 90 * 2 = 18 deg/s
    shade->UpdateMotion(0.5f);
    EXPECT_NEAR(shade->CurrentAngle(), 9.0f, 1e-4f);
    shade->UpdateMotion(0.01f);  // recovers 90 * 3 * 0.01 = 2.7
    EXPECT_NEAR(shade->CurrentAngle(), 6.3f, 1e-4f);
}

// Sensitivities are shared resources named by the parts that use them.
TEST_F(PlayTest, PartsReadTheirSensitivityFromAResource) {
    UseFixtureResources("play");
    Node* n = Load(R"({"name": "Ear", "children": [
        {"name": "Soft", "components": [{"type": "ZovMotion", "m_overrideSensitivity": "Sensitivity/Soft"}]},
        {"name": "Broken", "components": [{"type": "ZovMotion", "m_overrideSensitivity": "Sensitivity/Broken"}]}]})");
    auto* soft = n->Find("Soft")->GetComponent<ZovMotion>();
    auto* broken = n->Find("Broken")->GetComponent<ZovMotion>();
    ASSERT_NE(soft->m_overrideSensitivity, nullptr);
    soft->Init();
    EXPECT_EQ(soft->ActualSensitivity().value, 4);
    EXPECT_EQ(soft->ActualSensitivity().angle, 90);
    EXPECT_EQ(soft->ActualSensitivity().recover, 2);
    // A file that is not a sensitivity is logged; the part keeps the defaults.
    EXPECT_EQ(broken->m_overrideSensitivity, nullptr);
    EXPECT_TRUE(log.Contains("a sensitivity must be a JSON object"));
    broken->Init();
    EXPECT_EQ(broken->ActualSensitivity().value, 10);
}

}  // namespace
