/*
 * Checks which sounds a stop event ends. Each table row loads a prop with its own filter fields,
 * starts the music and four effects, then sends an unrelated event followed by the one the prop
 * listens to, and counts what still sounds under each name. Passing true as the last argument of
 * Sounding counts the positioned sounds instead of the plain ones.
 */
#include "props/general/zov_stop_all_sfx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/props/general/props_scene.h"

using props_testing::FromSwitch;

namespace {

class StopAllSfxTest : public props_testing::PropsSceneTest {
protected:
    void SetUp() override {
        PropsSceneTest::SetUp();
        // "calm" is also the name of the music: an effect of that name counts as the music.
        WithSounds({"boing", "ding", "calm"});
    }
};

TEST_F(StopAllSfxTest, TheStopEventSilencesEffectsButNotTheMusicNorPositionedOnesNorTheFilteredOnes) {
    struct Case {
        const char* fields;
        bool boing, ding;
    };
    const Case cases[] = {
        {"", false, false},
        {R"(, "m_isFiltered": true)", false, false},
        {R"(, "m_isFiltered": true, "m_filteredSounds": ["ding"])", false, true},
        // The filter list counts only when filtering.
        {R"(, "m_filteredSounds": ["ding"])", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        LoadWithSwitch(R"({"name": "Quiet", "components": [{"type": "ZovObject"}, {"type": "ZovStopAllSfx",
            "m_onStopAllSfx": )" + FromSwitch("ev_quiet") + c.fields + "}]}");
        // Survivors of the previous row, such as the positioned boing, would otherwise add to this
        // row's counts.
        Sfx()->StopAllAudio();
        Bgm()->Play("calm");
        Step();
        ASSERT_EQ(Bgm()->CurrentBGM(), "calm");
        Sfx()->PlaySound("boing");
        Sfx()->PlaySound("ding");
        Sfx()->PlaySound("calm");
        Sfx()->PlaySound("boing", Find("Content")->Find("Quiet"));
        Step();
        // Three and not four: the boing played at the Quiet node is positioned and counted apart.
        ASSERT_EQ(Sounding("boing") + Sounding("ding") + Sounding("calm"), 3);
        Send("ev_other");
        Step();
        EXPECT_EQ(Sounding("boing"), 1);
        Send("ev_quiet");
        Step();
        EXPECT_EQ(Sounding("boing"), c.boing ? 1 : 0);
        EXPECT_EQ(Sounding("ding"), c.ding ? 1 : 0);
        EXPECT_EQ(Sounding("calm"), 1);
        EXPECT_EQ(Sounding("boing", true), 1);
    }
}

}  // namespace
