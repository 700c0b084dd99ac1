/*
 * Checks how the music manager changes tracks on a single source by stepping frames of 1/16 second
 * and reading volume, track name and playback time. A request made while music is heard fades the
 * source out, and the next update starts the new track or calls the stop callback; with nothing
 * audible, or no usable fade rate, it happens within the call. Rates are volume units per second,
 * so rate 1 needs 16 updates and rate 2 needs 8. A later request replaces the waiting track, but
 * callbacks already given are still called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/audio/bgm_manager.h"
#include "tests/framework/audio/audio_rig.h"

using namespace platform;
using audio_rig::AudioRig;

namespace {

class BgmManagerTest : public AudioRig {
protected:
    // A track playing at full volume, its fade-in done.
    void PlayToFull(const std::string& track) {
        // 19 frames are one more than needed: the source is heard at volume 0 after 2 frames, and
        // 16 further updates of 1/16 bring it to 1. The checks end just this helper when they
        // fail, not the test that called it.
        bgm->Play(track);
        Frames(19);
        ASSERT_EQ(music->Volume(), 1.0f);
        ASSERT_EQ(music->FadeState(), AudioFadeType::NONE);
    }
    float Time() { return music->Source()->time(); }
    std::vector<std::string> calls;
};

TEST_F(BgmManagerTest, FirstTrackStartsFromSilenceAndReachesFullVolumeInOneSecond) {
    Build();
    EXPECT_FALSE(music->IsBusy()) << "free until the first track";
    bgm->Play("calm");
    EXPECT_EQ(bgm->CurrentBGM(), "calm");
    Frames(2);
    ASSERT_TRUE(Heard(music));
    EXPECT_EQ(Gain(music), 0.0f);
    Frames(8);
    EXPECT_NEAR(Gain(music), 0.5f, 1e-6f);
    Frames(8);
    EXPECT_EQ(bgm->Volume(), 1.0f) << "16 updates of 1/16 after the start";
    // 80 frames are 5 seconds, longer than the 4 second track, so it can still be heard only if it
    // loops.
    Frames(80);
    EXPECT_TRUE(Heard(music)) << "a 4 s track loops on";
    EXPECT_EQ(bgm->Volume(), 1.0f);
    EXPECT_EQ(Voice(music)->voice.clip->name(), "calm");
}

TEST_F(BgmManagerTest, NewTrackWaitsForTheOldOneToFadeOutThenFadesIn) {
    Build();
    PlayToFull("calm");
    bgm->Play("party");
    // 16 updates bring the volume to 0, but the old track is still the current one. The switch
    // belongs to the update after that, so the two states are checked one frame apart.
    Frames(16);
    EXPECT_EQ(bgm->CurrentBGM(), "calm");
    EXPECT_NEAR(bgm->Volume(), 0.0f, 1e-6f);
    Frames(1);  // the update in which the old one is found silent starts the new one
    EXPECT_EQ(bgm->CurrentBGM(), "party");
    ASSERT_TRUE(Heard(music));
    EXPECT_EQ(Voice(music)->voice.clip->name(), "party");
    EXPECT_EQ(Time(), 0.0f);
    Frames(17);
    EXPECT_EQ(bgm->Volume(), 1.0f);
    EXPECT_EQ(bgm->CurrentBGMIndex(), 1);
}

TEST_F(BgmManagerTest, PlayingTheCurrentTrackFadesItOutAndRestartsIt) {
    Build();
    PlayToFull("calm");
    Frames(10);
    EXPECT_GT(Time(), 1.0f);
    bgm->Play("calm", 2);  // 2 units per second: silent after 8 updates
    // The volume falls by 2/16 per update and reaches 0 after 8, while the track runs on past 1
    // second. One more update restarts it, which the time of 0 shows, since the name stays the
    // same.
    Frames(8);
    EXPECT_GT(Time(), 1.0f);
    Frames(1);
    EXPECT_EQ(Time(), 0.0f);
    EXPECT_EQ(bgm->CurrentBGM(), "calm");
    EXPECT_EQ(music->FadeState(), AudioFadeType::IN);
}

TEST_F(BgmManagerTest, LastTrackAskedForDuringAFadeIsTheOneThatFollows) {
    Build();
    PlayToFull("calm");
    bgm->Play("party");
    Frames(4);
    bgm->Play("storm");
    // The fade began 4 frames earlier, so these 20 take it past the 17 it needs. Only one request
    // can wait, and storm has taken party's place.
    Frames(20);
    EXPECT_EQ(bgm->CurrentBGM(), "storm");
    EXPECT_EQ(bgm->CurrentBGMIndex(), 2);
}

TEST_F(BgmManagerTest, PlayStartsAtOnceWhenNothingIsHeardOrThereIsNoFadeTime) {
    Build();
    bgm->Play("calm");
    bgm->Play("party");  // the first is not audible yet
    EXPECT_EQ(bgm->CurrentBGM(), "party");
    // Brings party to full volume first, so that the rate of 0 has an audible track to cut off.
    Frames(19);
    bgm->Play("storm", 0);
    EXPECT_EQ(bgm->CurrentBGM(), "storm") << "a fade rate of 0 would never end: switch now";
    EXPECT_EQ(music->FadeState(), AudioFadeType::IN);
    Frames(19);
    bgm->Play("calm", -1);
    EXPECT_EQ(bgm->CurrentBGM(), "calm");
}

TEST_F(BgmManagerTest, MissingTrackLeavesTheMusicAsItIs) {
    Build();
    PlayToFull("calm");
    bgm->Play("nope");
    bgm->Play("");
    // A fade started by mistake would have ended and switched within 17 frames, so 30 leave time
    // for it to show.
    Frames(30);
    EXPECT_EQ(bgm->CurrentBGM(), "calm");
    EXPECT_EQ(bgm->Volume(), 1.0f);
    EXPECT_FALSE(bgm->IsCached("nope"));
    EXPECT_TRUE(bgm->IsCached("calm"));
}

// One stop speed and the number of frames until its callback.
struct StopCase {
    const char* name;
    int speed;
    int framesToCallback;  // 0: within the call
};

TEST_F(BgmManagerTest, StopSilencesAtItsSpeedThenCallsBack) {
    const std::vector<StopCase> cases = {
        {"-1 stops at once", -1, 0},
        {"0 stops at once rather than never", 0, 0},
        {"any other negative speed stops at once", -5, 0},
        {"speed 4 is silent after 4 updates, called back in the next", 4, 5},
        {"speed 1 takes a second", 1, 17},
    };
    Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting the track again for each row also shows that a stopped source can be used once
        // more.
        PlayToFull("calm");
        int called = 0;
        bgm->Stop(c.speed, [&] { ++called; });
        int frames = 0;
        // The limit of 40 ends the loop if the callback never comes, so the test fails instead of
        // hanging. Speed 4 takes off 0.25 per update: 4 updates to silence and a fifth for the
        // callback.
        while (called == 0 && frames < 40) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(called, 1);
        EXPECT_EQ(frames, c.framesToCallback);
        EXPECT_FALSE(Heard(music));
        EXPECT_FALSE(music->IsBusy());
        EXPECT_EQ(bgm->CurrentBGM(), "");
        EXPECT_EQ(bgm->CurrentBGMIndex(), -1);
        Frames(5);
        EXPECT_EQ(called, 1) << "once only";
    }
}

TEST_F(BgmManagerTest, StopWithNothingAudibleCallsBackAtOnce) {
    Build();
    bgm->Stop(1, [this] { calls.push_back("free"); });
    EXPECT_EQ(calls, std::vector<std::string>{"free"}) << "a free source is never updated: no fade could end";
    bgm->Play("calm");
    bgm->Stop(1, [this] { calls.push_back("waiting"); });
    EXPECT_EQ(calls.back(), "waiting");
    Frames(5);
    EXPECT_FALSE(Heard(music)) << "the track that had not started never does";
}

TEST_F(BgmManagerTest, StopCallbackReplacedByALaterPlayOrStopIsStillCalled) {
    Build();
    PlayToFull("calm");
    // Notes the current track at the moment of the call, which tells whether the callback ran
    // before or after the next track began.
    bgm->Stop(1, [this] { calls.push_back("leave:" + bgm->CurrentBGM()); });
    Frames(8);
    // The fade is half done and goes on from there: 8 more updates reach silence, and one more
    // starts party and calls the waiting callback.
    bgm->Play("party");
    Frames(8);
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"leave:party"}) << "called at silence, after the next track began";
    Frames(20);
    EXPECT_EQ(bgm->CurrentBGM(), "party");
    EXPECT_EQ(calls.size(), 1u);

    bgm->Stop(1, [this] { calls.push_back("first"); });
    Frames(2);
    // The volume is 0.875 here after two updates at speed 1, and three at speed 2 leave 0.5. Each
    // stop thus arrives during a fade that has not ended, and the last one silences at once. The
    // callbacks must still come once each, in the order given.
    bgm->Stop(2, [this] { calls.push_back("second"); });
    Frames(3);
    bgm->Stop(-1, [this] { calls.push_back("third"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"leave:party", "first", "second", "third"}));
}

TEST_F(BgmManagerTest, CallbackCutShortByAnImmediatePlayIsCalledAndTheNewTrackStays) {
    Build();
    PlayToFull("calm");
    bgm->Stop(2, [this] {
        calls.push_back("done");
        bgm->Play("storm");  // a caller that moves on from inside its callback
    });
    Frames(3);
    // Three updates at speed 2 leave the volume at 0.625, so the stop is still waiting. The
    // immediate switch to party calls it, and the callback asks for storm while party is not yet
    // audible, so storm starts at once. The outer call must not put party back afterwards.
    bgm->Play("party", 0);
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
    EXPECT_EQ(bgm->CurrentBGM(), "storm") << "the request made last wins";
    Frames(30);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(bgm->CurrentBGM(), "storm");
}

TEST_F(BgmManagerTest, VolumeIsTheMusicSourcesFullAndCurrentVolume) {
    Build();
    PlayToFull("calm");
    bgm->SetVolume(0.6f);
    EXPECT_FLOAT_EQ(bgm->Volume(), 0.6f);
    Frames(1);
    EXPECT_NEAR(Gain(music), 0.6f, 1e-6f);
    bgm->Play("party", 4);
    // The fade takes off a fixed amount per second, not a share of the set volume: two updates at
    // rate 4 remove 0.5 from 0.6 and leave 0.1.
    Frames(2);
    EXPECT_NEAR(bgm->Volume(), 0.1f, 1e-6f) << "the read is the faded value";
    Frames(40);
    EXPECT_FLOAT_EQ(bgm->Volume(), 0.6f) << "the next track fades in to the set volume";
    EXPECT_EQ(bgm->CurrentBGM(), "party");

    system->SetVolume(0.5f);  // the master group carries the music group
    Frames(1);
    // The set 0.6 is multiplied by the master's 0.5, which gives 0.3 at the device.
    EXPECT_NEAR(Gain(music), 0.3f, 1e-4f);
}

TEST_F(BgmManagerTest, FadeSetsTheSourcesFadeDirectly) {
    Build();
    PlayToFull("calm");
    bgm->Fade(AudioFadeType::OUT, 4.0f);
    Frames(2);
    EXPECT_NEAR(bgm->Volume(), 0.5f, 1e-6f);
    // The default rate is 1, so 4 updates add 0.25 to the 0.5 left by the fade out. The 10 after
    // that would reach 1.375 without the upper limit.
    bgm->Fade(AudioFadeType::IN);
    Frames(4);
    EXPECT_NEAR(bgm->Volume(), 0.75f, 1e-6f);
    Frames(10);
    EXPECT_EQ(bgm->Volume(), 1.0f) << "never above full";
}

TEST_F(BgmManagerTest, ChangeBgmPicksTheRowOfTheLocationOrOfTheScene) {
    Build();
    // The order gives the indexes used below: 0 is Menu, 1 is the gameplay scene and 2 is Map.
    // Index 9 lies past the end.
    app.scenes().SetBuildList({"Scenes/Menu", "Scenes/Gameplay", "Scenes/Map"});
    // The gameplay row would start storm if the play scene went by its own name, so a wrong lookup
    // shows. The Map row names a track that has no clip.
    bgm->m_sceneBGMData = {{"Kitchen", "party"}, {"MENU", "calm"}, {"gameplay", "storm"}, {"Map", "nope"}};

    bgm->ChangeBGM(1, "kitchen");
    EXPECT_EQ(bgm->CurrentBGM(), "party") << "the play scene goes by the location, ignoring case";
    Frames(20);
    bgm->ChangeBGM(1, "beach");
    // 20 frames are more than a fade and a switch need, so a change made by mistake would be
    // visible in the name or the volume.
    Frames(20);
    EXPECT_EQ(bgm->CurrentBGM(), "party") << "a location without a row keeps the music";
    EXPECT_EQ(bgm->Volume(), 1.0f);

    bgm->ChangeBGM(0, "kitchen");
    Frames(20);
    EXPECT_EQ(bgm->CurrentBGM(), "calm") << "other scenes go by their own name, ignoring case";

    bgm->ChangeBGM(2, "");
    bgm->ChangeBGM(9, "kitchen");
    Frames(20);
    EXPECT_EQ(bgm->CurrentBGM(), "calm") << "a row without a clip, or no scene, changes nothing";
    EXPECT_EQ(bgm->Volume(), 1.0f);
}

}  // namespace
