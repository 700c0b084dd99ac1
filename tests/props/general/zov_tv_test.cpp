/*
 * Tests a television whose taps step through its channels and then switch it off. Channel -1 is
 * off and hides the screen; from 0 up, a channel shows its own frames and plays a numbered sound,
 * which is left out when the name does not mark the set as a TV. Load builds three channels and
 * keeps the name for the screen helpers. The later tests feed in channels from the default and
 * from records, and check how channels map to sounds.
 */
#include "props/general/zov_tv.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/physics/box_collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "tests/props/general/props_scene.h"

namespace {

class TvTest : public props_testing::PropsSceneTest {
protected:
    // Three channels: two frames, one frame, and none.
    ZovTV* Load(const std::string& name = "LivingTv", int byDefault = -1) {
        SoundsForLoad({"tap_tv", "tv1", "tv2", "tv3", "keyboard1", "keyboard2", "keyboard3", "keyboard4", "keyboard5"});
        LoadWithSwitch(R"({"name": ")" + name + R"(", "components": [{"type": "ZovObject"}, {"type": "ZovTV",
            "m_activeByDefault": )" + std::to_string(byDefault) + R"(,
            "m_display": {"ref": "Screen", "component": "SpriteRenderer"},
            "m_tvData": [{"m_displayAnimation": ["Sprites/Demo/news1", "Sprites/Demo/news2"], "m_interval": 0.5},
                         {"m_displayAnimation": ["Sprites/Demo/cartoon"]}, {"m_displayAnimation": []}]}],
            "children": [{"name": "Screen", "components": [{"type": "SpriteRenderer"}]},
                         {"name": "TapAreaKeyboard", "components": [{"type": "BoxCollider2D"}]}]})");
        tvName = name;
        return Get<ZovTV>(name);
    }
    platform::Node* Screen() { return Find("Content")->Find(tvName + "/Screen"); }
    std::string Shown() {
        auto* r = Screen()->GetComponent<platform::SpriteRenderer>();
        // No sprite reads as an empty name, so a blank screen can be compared like any other.
        return r->sprite() ? r->sprite()->name() : "";
    }
    // The sum covers all three sounds, so 1 means that the previous channel's sound stopped when
    // the next began.
    int ChannelSounds() { return Sounding("tv1", true) + Sounding("tv2", true) + Sounding("tv3", true); }
    // A click may be any of five sounds, so they are counted together.
    int Keyboard() {
        int n = 0;
        for (int i = 1; i <= 5; ++i) n += Sounding("keyboard" + std::to_string(i));
        return n;
    }

    std::string tvName;
};

TEST_F(TvTest, TapsStepFromOffThroughEveryChannelAndBackToOff) {
    ZovTV* tv = Load();
    EXPECT_EQ(tv->Channel(), -1);
    EXPECT_FALSE(Screen()->activeSelf());

    tv->OnTap(nullptr);
    EXPECT_EQ(Sounding("tap_tv"), 1);
    EXPECT_EQ(tv->Channel(), 0);
    EXPECT_TRUE(Screen()->activeSelf());
    EXPECT_EQ(Shown(), "news1");
    EXPECT_EQ(Sounding("tv1", true), 1);
    // The interval is half a second: 31 steps pass one frame change, and 31 more pass the second,
    // which wraps from news2 to news1.
    Step(31);
    EXPECT_EQ(Shown(), "news2") << "frames step by the channel's interval";
    Step(31);
    EXPECT_EQ(Shown(), "news1");

    tv->OnTap(nullptr);
    // The first tap's sound ran out during the 62 steps, so this is the new one alone. No step
    // follows before the next tap, which is why the count there is 2.
    EXPECT_EQ(Sounding("tap_tv"), 1);
    EXPECT_EQ(Shown(), "cartoon");
    EXPECT_EQ(Sounding("tv2", true), 1);
    EXPECT_EQ(ChannelSounds(), 1) << "the last channel's sound stopped";

    tv->OnTap(nullptr);
    EXPECT_EQ(Sounding("tap_tv"), 2);
    EXPECT_EQ(tv->Channel(), 2);
    EXPECT_EQ(Shown(), "") << "a channel without frames shows nothing";
    EXPECT_EQ(Sounding("tv3", true), 1);
    Step(60);
    // A channel with no frames has nothing to step through, so its index must stay at 0 as time
    // passes.
    EXPECT_EQ(tv->FrameIndex(), 0);

    // Both earlier tap sounds must be over by now, or the zero after switching off could not be
    // checked.
    ASSERT_EQ(Sounding("tap_tv"), 0);
    tv->OnTap(nullptr);
    EXPECT_EQ(tv->Channel(), -1);
    EXPECT_FALSE(Screen()->activeSelf());
    EXPECT_EQ(ChannelSounds(), 0);
    EXPECT_EQ(Sounding("tap_tv"), 0) << "switching off makes no tap sound";
}

TEST_F(TvTest, WithoutTvInItsNameItShowsFramesButPlaysNoChannelSound) {
    ZovTV* tv = Load("Monitor");
    tv->OnTap(nullptr);
    EXPECT_EQ(Shown(), "news1");
    EXPECT_EQ(ChannelSounds(), 0);
    EXPECT_EQ(Sounding("tap_tv"), 1);
}

TEST_F(TvTest, TheKeyboardAreaOnlyClicksAndLeavesTheChannel) {
    ZovTV* tv = Load();
    // The area is told apart by the collider passed to OnTap, here the one on TapAreaKeyboard; the
    // other tests pass null, which changes the channel.
    auto* keys = Find("Content")->Find("LivingTv/TapAreaKeyboard")->GetComponent<platform::BoxCollider2D>();
    tv->OnTap(keys);
    EXPECT_EQ(tv->Channel(), -1);
    EXPECT_EQ(Keyboard(), 1);
    EXPECT_EQ(Sounding("tap_tv"), 0);
}

TEST_F(TvTest, AChannelOutsideTheListIsOffWhereverItComesFrom) {
    struct Case {
        int byDefault;
        const char* record;
        int channel;
    };
    // Valid channels are 0 to 2 here. Defaults of 7 and -5 and records of 3 and -2 lie outside and
    // mean off, while a valid record of 2 replaces the default. The largest int would overflow if
    // a range check added one to it.
    for (const Case& c : {Case{1, "", 1}, Case{7, "", -1}, Case{-5, "", -1}, Case{-1, R"({"m_channel":2})", 2},
                          Case{-1, R"({"m_channel":3})", -1}, Case{0, R"({"m_channel":-2})", -1},
                          Case{0, R"({"m_channel":2147483647})", -1}}) {
        SCOPED_TRACE(std::to_string(c.byDefault) + c.record);
        ZovTV* tv = Load("LivingTv", c.byDefault);
        if (*c.record) tv->ComponentJsonRead(c.record, nullptr);
        EXPECT_EQ(tv->Channel(), c.channel);
        EXPECT_EQ(Screen()->activeSelf(), c.channel >= 0);
        EXPECT_EQ(ChannelSounds(), c.channel >= 0 ? 1 : 0);
        EXPECT_EQ(Sounding("tap_tv"), 0) << "a load is silent";
        // A normal save writes the channel after the range check, so a record of 3 comes back as
        // -1. An editor save writes the default as authored, even one out of range: 7 stays 7.
        EXPECT_EQ(tv->ComponentSave(nullptr, nullptr, false), R"({"m_channel":)" + std::to_string(c.channel) + "}");
        EXPECT_EQ(tv->ComponentSave(nullptr, nullptr, true), R"({"m_channel":)" + std::to_string(c.byDefault) + "}")
            << "an editor save keeps the authored default";
        tv->OnTap(nullptr);
        // The last channel, 2, steps to off, and off steps to 0. A rejected value must therefore
        // leave the set plainly off, so that its next tap starts at the first channel.
        EXPECT_EQ(tv->Channel(), c.channel == 2 ? -1 : c.channel + 1);
    }
}

TEST(TvChannelSound, RepeatsOneToThreeOverTheChannels) {
    // The number is the channel modulo 3, plus 1: channel 2 gives 3, channel 3 gives 1 again and
    // channel 4 gives 2.
    const int expected[] = {1, 2, 3, 1, 2, 3, 1};
    for (int channel = 0; channel < 7; ++channel) EXPECT_EQ(ZovTV::ChannelSoundNumber(channel), expected[channel]) << channel;
}

}  // namespace
