/*
 * Taps a fan, steps fixed frames and compares its speed, blade angle, sprite and sounds with
 * worked-out values. The fixture loads named fans in one of two modes: blades that rotate, or a
 * flip-book that swaps sprites on the same node. Speed changes by a fixed amount per frame while
 * angle and sprite follow elapsed time, so the tests pass the frame length with their steps. Saved
 * records are fed straight to a newly loaded fan.
 */
#include "props/general/zov_fan.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/sprite_renderer.h"
#include "tests/props/general/props_scene.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class FanTest : public props_testing::PropsSceneTest {
protected:
    // Fans named as given: blades turned in rotation mode, or a three-sprite flip-book.
    void Load(std::initializer_list<const char*> names, bool sprites = false) {
        SoundsForLoad({"tap_fan", "fan"});
        std::string content;
        for (const char* name : names) {
            if (!content.empty()) content += ", ";
            content += std::string(R"({"name": ")") + name + R"(", "components": [{"type": "ZovObject"}, {"type": "ZovFan",
                "m_fan": {"ref": "Blades"}, "m_isUsingSprite": )" + (sprites ? "true" : "false") + R"(,
                "m_sprites": ["Sprites/Demo/a", "Sprites/Demo/b", "Sprites/Demo/c"],
                "m_fanSprite": {"ref": "Blades", "component": "SpriteRenderer"}}],
                "children": [{"name": "Blades", "components": [{"type": "SpriteRenderer"}]}]})";
        }
        LoadWithSwitch(content);
    }
    ZovFan* Fan(const char* name = "Fan") { return Get<ZovFan>(name); }
    float Angle(const char* name = "Fan") { return Find("Content")->Find(std::string(name) + "/Blades")->localRotationZ(); }
    std::string Shown(const char* name = "Fan") {
        auto* r = Find("Content")->Find(std::string(name) + "/Blades")->GetComponent<platform::SpriteRenderer>();
        return r->sprite() ? r->sprite()->name() : "";
    }
};

TEST_F(FanTest, ATapSpinsTheBladesUpTenAFrameToFullSpeedWithTheTapAndRunningSounds) {
    Load({"Fan"});
    ZovFan* fan = Fan();
    EXPECT_FALSE(fan->IsOn());
    EXPECT_FALSE(fan->IsAnimating()) << "a fan that never turned stands still";
    EXPECT_EQ(Sounding("tap_fan"), 0) << "starting off makes no sound";

    fan->OnTap(nullptr);
    EXPECT_EQ(Sounding("tap_fan"), 1);
    EXPECT_EQ(Sounding("fan", true), 1);
    Step(1, kDt);
    // The speed starts at 50: the first frame turns the blades by 50/60, about 0.83, and then
    // raises the speed to 60.
    EXPECT_FLOAT_EQ(fan->RotationSpeed(), 60);
    EXPECT_NEAR(Angle(), 50 * kDt, 1e-4) << "a frame turns by the speed it started with";
    Step(3, kDt);
    EXPECT_FLOAT_EQ(fan->RotationSpeed(), 90);
    // From 50 at 10 a frame, 2000 is reached after 195 frames; stepping far beyond that shows the
    // cap.
    Step(300, kDt);
    EXPECT_FLOAT_EQ(fan->RotationSpeed(), 2000) << "held at full speed";
    EXPECT_TRUE(fan->IsAnimating());
}

TEST_F(FanTest, SwitchedOffMidwayItRunsDownThirtyAFrameFromWhereItWas) {
    Load({"Fan"});
    ZovFan* fan = Fan();
    fan->OnTap(nullptr);
    Step(10, kDt);
    ASSERT_FLOAT_EQ(fan->RotationSpeed(), 150);
    fan->OnTap(nullptr);
    EXPECT_EQ(Sounding("fan", true), 0);
    // The one click still counted is that of the first tap, ten frames earlier.
    EXPECT_EQ(Sounding("tap_fan"), 1) << "only switching on clicks";
    Step(1, kDt);
    // 150 falls to 120, 90, 60, 30 and, on the fifth frame, 0. That last frame still turns the
    // blades by 30/60, since the angle moves by the speed held before the drop.
    EXPECT_FLOAT_EQ(fan->RotationSpeed(), 120);
    Step(3, kDt);
    EXPECT_FLOAT_EQ(fan->RotationSpeed(), 30);
    EXPECT_TRUE(fan->IsAnimating());
    const float angle = Angle();
    Step(1, kDt);
    EXPECT_FLOAT_EQ(fan->RotationSpeed(), 0);
    EXPECT_FALSE(fan->IsAnimating());
    EXPECT_NEAR(Angle(), angle + 30 * kDt, 1e-3);
    Step(5, kDt);
    EXPECT_NEAR(Angle(), angle + 30 * kDt, 1e-3) << "stopped";
}

TEST_F(FanTest, SwitchingOneFanOffLeavesTheOtherFansSoundRunning) {
    Load({"FanA", "FanB"});
    Fan("FanA")->OnTap(nullptr);
    Fan("FanB")->OnTap(nullptr);
    ASSERT_EQ(Sounding("fan", true), 2);
    Fan("FanA")->OnTap(nullptr);
    // The running sound is tied to the fan that started it; a stop by clip name would silence
    // both.
    EXPECT_EQ(Sounding("fan", true), 1);
    Fan("FanB")->OnTap(nullptr);
    EXPECT_EQ(Sounding("fan", true), 0);
}

TEST_F(FanTest, TheFlipBookStepsEveryTenthOfASecondAndStopsOnTheSpriteShown) {
    Load({"Fan"}, true);
    ZovFan* fan = Fan();
    EXPECT_EQ(Shown(), "a");
    fan->OnTap(nullptr);
    // Seven frames are about 0.117 s, just past one interval and clear of rounding at exactly six.
    Step(7, kDt);
    EXPECT_EQ(Shown(), "b");
    Step(7, kDt);
    EXPECT_EQ(Shown(), "c");
    Step(7, kDt);
    EXPECT_EQ(Shown(), "a") << "wraps to the first";
    Step(7, kDt);
    // Index 1 is sprite b. Half a second after the tap it must still be shown, so stopping neither
    // advances nor rewinds the book.
    ASSERT_EQ(fan->CurrentSprite(), 1);
    fan->OnTap(nullptr);
    Step(30, kDt);
    EXPECT_EQ(Shown(), "b");
    EXPECT_FALSE(fan->IsAnimating());
}

TEST_F(FanTest, ASavedFanComesBackAsSavedWithoutTheTapSound) {
    struct Case {
        const char* record;
        bool on;
    };
    // A 2 is read as on and saved back as 1; an empty or unreadable record leaves the fan off.
    for (const Case& c : {Case{R"({"m_isOn":1})", true}, Case{R"({"m_isOn":2})", true}, Case{R"({"m_isOn":0})", false},
                          Case{"", false}, Case{"not json", false}}) {
        SCOPED_TRACE(c.record);
        Load({"Fan"});
        ZovFan* fan = Fan();
        fan->ComponentJsonRead(c.record, nullptr);
        EXPECT_EQ(fan->IsOn(), c.on);
        EXPECT_EQ(Sounding("fan", true), c.on ? 1 : 0);
        EXPECT_EQ(Sounding("tap_fan"), 0);
        EXPECT_EQ(fan->ComponentSave(nullptr, nullptr, false), c.on ? R"({"m_isOn":1})" : R"({"m_isOn":0})");
    }
}

}  // namespace
