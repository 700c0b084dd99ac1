/*
 * Drives the sound effect manager through its play, stop and volume calls and checks the outcome
 * source by source and frame by frame. A request without an object takes a source from a pool
 * whose size Build sets; one with an object goes to a group of sources kept for that object.
 * Frames advances time in steps of 1/16 s, so a duration in seconds turns into an exact number of
 * updates, and a request without a delay starts in the second one. Build has to run before sfx or
 * Pool is used, and the frame counts within a test add up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/audio/sfx_manager.h"
#include "tests/framework/audio/audio_rig.h"

using namespace platform;
using audio_rig::AudioRig;

namespace {

// Adds nothing to AudioRig but the suite name. gtest makes a new fixture object for each test,
// which is why each one calls Build itself.
class SfxManagerTest : public AudioRig {};

// The pour clip lasts 8 frames: it starts in frame 2 and frees its source in frame 10, so the
// checks fall on frame 2, frame 9 (still busy) and frame 10 (free).
TEST_F(SfxManagerTest, PoolDropsRequestsBeyondItsSizeAndReusesAFinishedSource) {
    Build(2);
    sfx->PlaySound("pour");
    sfx->PlaySound("pour");
    sfx->PlaySound("pour");
    EXPECT_EQ(BusyPool(), 2) << "the third request finds no free source";
    Frames(2);  // the delay of 0 holds each start back by one update
    EXPECT_EQ(device().voiceCount(), 2u);
    // Two starts, not three: the request that found no source was dropped and not queued for a
    // later frame.
    EXPECT_EQ(device().startCount(), 2u);
    EXPECT_TRUE(sfx->IsSoundPlaying("pour"));

    Frames(7);
    EXPECT_EQ(BusyPool(), 2) << "still playing in its eighth frame";
    Frames(1);
    EXPECT_EQ(BusyPool(), 0) << "a played-once effect frees its source when it ends";
    EXPECT_FALSE(Pool(0)->node()->activeSelf());
    EXPECT_EQ(device().voiceCount(), 0u);

    sfx->PlaySound("ding");
    Frames(2);
    EXPECT_TRUE(Heard(Pool(0)));
    EXPECT_EQ(Pool(0)->GetAudioName(), "ding");
}

// One row of the loop table. The count means extra repeats in the request form and total plays in
// the name form, so 2 in the one and 3 in the other both give three plays.
struct LoopCase {
    const char* name;
    bool asRequest;  // SfxData (extra repeats) or the name form (plays)
    int count;
    // Counted over at most 40 frames. An endless ding starts in frames 2, 6, 10 and so on up to
    // 38, which makes 10.
    int expectedStarts;
    int freedAtFrame;  // -1: still repeating at the end
};

TEST_F(SfxManagerTest, LoopCountsOfBothFormsGiveTheRightNumberOfPlays) {
    // ding lasts 4 frames: a request made now starts in frame 2, and every further play follows
    // four frames after the one before.
    const std::vector<LoopCase> cases = {
        {"request with no extra repeats plays once", true, 0, 1, 6},
        {"request with 2 extra repeats plays three times", true, 2, 3, 14},
        {"request with a negative count repeats until stopped", true, -1, 10, -1},
        {"name form with 1 plays once", false, 1, 1, 6},
        {"name form with 3 plays three times", false, 3, 3, 14},
        {"name form with 0 is never heard and frees its source after the delay", false, 0, 0, 2},
        {"name form with a negative count repeats until stopped", false, -2, 10, -1},
    };
    // With a single pool source, Pool(0) serves every case, provided the case before has given it
    // back.
    Build(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The device keeps counting across cases, so only the difference belongs to this one.
        const uint64_t before = device().startCount();
        if (c.asRequest)
            sfx->PlaySound(SfxData("ding", c.count));
        else
            sfx->PlaySound("ding", nullptr, c.count);
        int freedAt = -1;
        // Stops in the frame that frees the source; an endless case runs through all 40 and leaves
        // freedAt at -1.
        for (int frame = 1; frame <= 40 && freedAt < 0; ++frame) {
            Frames(1);
            if (!Pool(0)->IsBusy()) freedAt = frame;
        }
        EXPECT_EQ(freedAt, c.freedAtFrame);
        EXPECT_EQ(device().startCount() - before, static_cast<uint64_t>(c.expectedStarts));
        // The endless rows still hold the only source here; without this stop the next case would
        // be dropped.
        sfx->StopAudioByName("ding");
        EXPECT_FALSE(Pool(0)->IsBusy()) << "a stop without fade frees at once";
        EXPECT_FALSE(Heard(Pool(0)));
    }
}

TEST_F(SfxManagerTest, StartDelayHoldsTheEffectBackAndIsNotAudible) {
    Build(1);
    // After the name come the object, the number of plays and the delay in seconds. Four updates
    // bring the timer to exactly 0.25 s, which does not count as past it.
    sfx->PlaySound("pour", nullptr, 1, 0.25f);
    EXPECT_TRUE(Pool(0)->IsBusy());
    // The delay timer runs out in the update where it passes 0.25 s (the fifth); the start
    // follows in the next.
    Frames(5);
    EXPECT_FALSE(Heard(Pool(0)));
    EXPECT_FALSE(sfx->IsSoundPlaying("pour")) << "waiting out a delay is not audible";
    Frames(1);
    EXPECT_TRUE(Heard(Pool(0)));
    EXPECT_TRUE(sfx->IsSoundPlaying("pour"));
}

TEST_F(SfxManagerTest, ReplayIntervalDropsRepeatsUntilItHasRunOut) {
    Build(3);
    // The last two arguments are the fade-in switch and the replay interval in seconds.
    sfx->PlaySound("pour", nullptr, 1, 0, false, 0.3f);
    Frames(2);
    sfx->PlaySound("pour", nullptr, 1, 0, false, 0.3f);
    EXPECT_EQ(BusyPool(), 1) << "dropped within the interval, no source taken";
    // The interval runs from the accepted request, not from its audible start, and the dropped
    // repeat did not restart it: a restart after two updates would leave only 0.1875 s on the
    // clock at the fifth.
    Frames(2);  // four updates: 0.25 s of the interval have passed
    sfx->PlaySound("pour", nullptr, 1, 0, false, 0.3f);
    EXPECT_EQ(BusyPool(), 1);
    sfx->PlaySound("pour");
    EXPECT_EQ(BusyPool(), 2) << "a request without an interval never consults the entries";
    ASSERT_EQ(sfx->intervalData().size(), 1u);

    Frames(1);  // fifth update: 0.3125 s exceed the interval, the entry goes
    EXPECT_TRUE(sfx->intervalData().empty());
    sfx->PlaySound("pour", nullptr, 1, 0, false, 0.3f);
    EXPECT_EQ(BusyPool(), 3);
    Frames(2);
    EXPECT_TRUE(Heard(Pool(2)));
}

TEST_F(SfxManagerTest, IntervalEntriesExpireIndependently) {
    Build(3);
    // The long entry stands between two short ones, so the pass has to remove entries on both
    // sides of it. Two updates make 0.125 s, past 0.1; 0.5 s is reached in the eighth update and
    // passed in the ninth.
    sfx->PlaySound("pour", nullptr, 1, 0, false, 0.1f);  // gone after two updates
    sfx->PlaySound("ding", nullptr, 1, 0, false, 0.5f);  // gone after nine
    sfx->PlaySound("hum", nullptr, 1, 0, false, 0.1f);
    Frames(2);
    ASSERT_EQ(sfx->intervalData().size(), 1u) << "both short entries go in the same pass";
    EXPECT_EQ(sfx->intervalData()[0].m_sfxName, "ding");
    // Had the pass skipped this entry once, its timer would read 0.0625.
    EXPECT_FLOAT_EQ(sfx->intervalData()[0].m_timer->GetCurrentTime(), 0.125f)
        << "the entry that moved into a removed one's place is advanced in the same pass";
}

TEST_F(SfxManagerTest, UniqueRequestCountsAudibleAndWaitingSoundsOfTheSameClip) {
    Build(3);
    // The type of the second argument picks the constructor: a bool asks for a unique sound, an
    // int gives extra repeats.
    SfxData unique("pour", true);
    SfxData uniqueLate("pour", true, 0.25f);

    sfx->PlaySound(uniqueLate);
    sfx->PlaySound(unique);
    EXPECT_EQ(BusyPool(), 1) << "the first still waits in its delay, yet one plays, not two";
    Frames(6);
    EXPECT_TRUE(Heard(Pool(0)));

    sfx->PlaySound(unique);
    EXPECT_EQ(BusyPool(), 1) << "nothing while the clip is audible";
    sfx->PlaySound(SfxData("ding", true));
    EXPECT_EQ(BusyPool(), 2) << "another clip is not the same sound";
    sfx->PlaySound(SfxData("pour"));
    EXPECT_EQ(BusyPool(), 3) << "a plain request overlaps freely";

    // Frame 16 in total. The delayed pour started in frame 6 and ended in 14, the ding ran from 8
    // to 12 and the plain pour from 8 to 16.
    Frames(10);
    EXPECT_EQ(BusyPool(), 0);
    sfx->PlaySound(unique);
    EXPECT_EQ(BusyPool(), 1) << "once it has ended it may play again";
}

TEST_F(SfxManagerTest, StopRequestStopsPoolSourcesAtOnceAndLeavesGroupsPlaying) {
    Build(2);
    Node* oven = Node::Create("Oven");
    sfx->PlaySound("pour");
    sfx->PlaySound("pour", oven);
    Frames(2);
    // With m_shouldStop set, PlaySound frees the pool sources of this clip within the call, so the
    // checks need no frame in between.
    SfxData stop("pour");
    stop.m_shouldStop = true;
    sfx->PlaySound(stop, oven);  // the request's object plays no part in a stop
    EXPECT_FALSE(Pool(0)->IsBusy());
    EXPECT_FALSE(Heard(Pool(0)));
    CSound* grouped = sfx->soundTransforms()[0].m_transformSources[0].Get();
    EXPECT_TRUE(grouped->IsPlaying());
    EXPECT_EQ(BusyPool(), 0) << "a stop entry plays nothing itself";
}

TEST_F(SfxManagerTest, EmptyOrMissingClipsPlayNothing) {
    Build(2);
    sfx->PlaySound("");
    sfx->PlaySound(SfxData(""));
    // The 1 s interval would outlast the three frames below, so an entry recorded for a missing
    // clip would show. The object in the next request does the same for a group.
    sfx->PlaySound("nope", nullptr, 1, 0, false, 1.0f);
    sfx->PlaySound(SfxData("nope"), Node::Create("Prop"));
    Frames(3);
    EXPECT_EQ(BusyPool(), 0);
    EXPECT_TRUE(sfx->soundTransforms().empty());
    EXPECT_TRUE(sfx->intervalData().empty());
    EXPECT_FALSE(sfx->IsCached("nope"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(device().startCount(), 0u);
}

TEST_F(SfxManagerTest, RequestArraysPlayEveryEntryInOrder) {
    Build(3);
    // The first tag is spelled as std::string because a bare literal converts to bool ahead of a
    // class type and could pick the constructor for unique sounds. The empty entry in the middle
    // takes no source, so pour lands in Pool(1).
    std::vector<SfxData> list = {SfxData("ding", std::string("a")), SfxData(""), SfxData("pour", 1, "b")};
    sfx->PlaySound(list);
    EXPECT_EQ(Pool(0)->GetAudioName(), "ding");
    EXPECT_EQ(Pool(0)->Tag(), "a");
    EXPECT_EQ(Pool(1)->GetAudioName(), "pour");
    EXPECT_EQ(Pool(1)->LoopCount(), 2) << "one extra repeat is two plays";
    EXPECT_EQ(BusyPool(), 2);
}

TEST_F(SfxManagerTest, SubfolderNamesLoadThereAndAreKnownByTheClipsOwnName) {
    Build(2);
    sfx->PlaySound("Animals/moo");
    Frames(2);
    EXPECT_TRUE(sfx->IsCached("Animals/moo"));
    // The cache knows the clip by the path it was requested with, while the clip itself is called
    // moo; both spellings have to find the same source.
    EXPECT_TRUE(sfx->IsSoundPlaying("moo"));
    EXPECT_TRUE(sfx->IsSoundPlaying("Animals/moo"));
    sfx->StopAudioByName("Animals/moo");
    EXPECT_EQ(BusyPool(), 0);
}

TEST_F(SfxManagerTest, GroupOwnsAtMostTenSourcesAndIsRebuiltAfterASceneChange) {
    Build(1);
    Node* oven = Node::Create("Oven");
    // No update runs between these requests, so none of the first ten sources can come free for
    // the eleventh.
    for (int i = 0; i < 11; ++i) sfx->PlaySound("hum", oven);
    ASSERT_EQ(sfx->soundTransforms().size(), 1u);
    const auto& group = sfx->soundTransforms()[0];
    ASSERT_EQ(group.m_transformSources.size(), 10u) << "the eleventh simultaneous request is dropped";
    EXPECT_EQ(group.m_activeTransformSources.size(), 10u);
    // Held as a Ref because it is tested again after the source has been destroyed, when it has to
    // read as false.
    Ref<CSound> first = group.m_transformSources[0];
    EXPECT_EQ(first->node()->name(), "AudioSource_Oven");
    EXPECT_EQ(first->node()->parent(), sfx->node());
    EXPECT_EQ(first->Source()->outputAudioMixerGroup(), sfx->m_audioMixerGroup);
    Frames(2);
    EXPECT_EQ(device().voiceCount(), 10u);
    EXPECT_EQ(BusyPool(), 0) << "grouped effects never use the pool";

    // A pool effect started before the change plays on; groups and loaded clips go.
    sfx->PlaySound("pour");
    Frames(2);
    // The list of groups is empty once this call returns; the destroyed sources are checked one
    // frame later. The reference named group points into that list and must not be used from here
    // on.
    system->OnChangeScene(0);
    EXPECT_TRUE(sfx->soundTransforms().empty());
    EXPECT_TRUE(Heard(Pool(0)));
    EXPECT_FALSE(sfx->IsCached("hum"));
    EXPECT_TRUE(sfx->IsCached("ding")) << "default clips stay";
    Frames(1);
    EXPECT_FALSE(first) << "the group's sources are destroyed with it";
    EXPECT_EQ(sfx->node()->childCount(), 1) << "only the pool is left under the manager";
    EXPECT_EQ(device().voiceCount(), 1u);

    sfx->PlaySound("hum", oven);
    ASSERT_EQ(sfx->soundTransforms().size(), 1u);
    EXPECT_EQ(sfx->soundTransforms()[0].m_transformSources.size(), 1u) << "a new group";
}

TEST_F(SfxManagerTest, GroupReusesAFreeSourceBeforeCreatingAnother) {
    Build(1);
    Node* oven = Node::Create("Oven");
    sfx->PlaySound("ding", oven);
    Frames(6);  // played out and freed
    // Stays valid through the next requests: they name the same object, so they change this group
    // and add no other.
    const auto& group = sfx->soundTransforms()[0];
    EXPECT_TRUE(group.m_activeTransformSources.empty()) << "seen free in the update";
    sfx->PlaySound("pour", oven);
    sfx->PlaySound("pour", oven);
    EXPECT_EQ(group.m_transformSources.size(), 2u) << "the free one, then one new";
    EXPECT_EQ(group.m_activeTransformSources.size(), 2u);
}

// A position and its expected factor: 1 up to 5 units from the camera, then falling in a straight
// line to 0 at 10. A distance of 7.5 gives 1 - 2.5 / 5 = 0.5, and 6 gives 0.8.
struct DistanceCase {
    float x, y;
    float factor;
};

TEST_F(SfxManagerTest, GroupVolumeFallsOffBeyondTheCameraDistance) {
    Build(1);
    ASSERT_FLOAT_EQ(sfx->cameraDistance(), 5.0f) << "half of the 10-unit view";
    const std::vector<DistanceCase> cases = {
        {0, 0, 1}, {3, 4, 1}, {7.5f, 0, 0.5f}, {0, -6, 0.8f}, {10, 0, 0}, {40, 40, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Node* n = Node::Create("Prop");
        n->SetPosition(Vector3{c.x, c.y, 3});  // z plays no part
        EXPECT_NEAR(sfx->CountDistanceMod(n), c.factor, 1e-5f);
        // Each pass uses a new object and so adds a new group at the end, which is why back() is
        // the group of this case.
        sfx->PlaySound("hum", n);
        Frames(2);
        CSound* s = sfx->soundTransforms().back().m_transformSources[0].Get();
        EXPECT_NEAR(s->RangeModVolume(), c.factor, 1e-5f) << "taken when the group is made";
        if (c.factor > 0) {
            EXPECT_NEAR(Gain(s), c.factor, 1e-5f) << "what the device hears";
        }
    }
}

TEST_F(SfxManagerTest, DistanceFactorFollowsAMovingObjectUntilItIsDestroyed) {
    Build(1);
    Node* car = Node::Create("Car");
    car->SetPosition(Vector3{7.5f, 0, 0});
    sfx->PlaySound("hum", car);
    Frames(2);
    CSound* s = sfx->soundTransforms()[0].m_transformSources[0].Get();
    EXPECT_NEAR(Gain(s), 0.5f, 1e-5f);
    car->SetPosition(Vector3{2, 0, 0});
    Frames(1);
    EXPECT_NEAR(Gain(s), 1.0f, 1e-5f);
    // Nine units are 4 beyond the limit of 5, so the factor is 1 - 4 / 5 = 0.2.
    car->SetPosition(Vector3{9, 0, 0});
    Frames(1);
    EXPECT_NEAR(Gain(s), 0.2f, 1e-5f);

    // The group's sources hang under the manager and not under the car, so they do not go with it.
    Object::DestroyImmediate(car);
    Frames(1);
    EXPECT_NEAR(s->RangeModVolume(), 0.2f, 1e-5f) << "a destroyed object's group keeps its last factor";
    EXPECT_TRUE(s->IsPlaying()) << "and its sources until the scene changes";
}

TEST_F(SfxManagerTest, WithoutACameraEveryGroupPlaysAtFullVolume) {
    Build(1, /*withCamera=*/false);
    Node* far = Node::Create("Far");
    // With the rig's camera this distance would give a factor of 0.
    far->SetPosition(Vector3{100, 0, 0});
    sfx->PlaySound("hum", far);
    Frames(2);
    EXPECT_NEAR(Gain(sfx->soundTransforms()[0].m_transformSources[0].Get()), 1.0f, 1e-5f);
}

TEST_F(SfxManagerTest, StopsByNameAndTagSelectPoolOrEveryGroup) {
    Build(3);
    Node* oven = Node::Create("Oven");
    Node* sink = Node::Create("Sink");
    sfx->PlaySound("hum", nullptr, 1, 0, false, 0, "kitchen");
    sfx->PlaySound("pour", nullptr, 1, 0, false, 0, "kitchen");
    sfx->PlaySound("ding", nullptr, -1, 0, false, 0, "bell");
    sfx->PlaySound("hum", oven, 1, 0, false, 0, "kitchen");
    sfx->PlaySound("hum", sink, 1, 0, false, 0, "bath");
    Frames(2);
    // Groups stand in the order in which their objects were first used: oven, then sink.
    CSound* ovenHum = sfx->soundTransforms()[0].m_transformSources[0].Get();
    CSound* sinkHum = sfx->soundTransforms()[1].m_transformSources[0].Get();

    sfx->StopAudioByName("hum", sink);  // any object: every group
    EXPECT_FALSE(ovenHum->IsBusy());
    EXPECT_FALSE(sinkHum->IsBusy());
    EXPECT_TRUE(Pool(0)->IsPlaying()) << "the pool is not touched with an object";

    // Without an object the stop goes to the pool, where hum and pour carry this tag and ding does
    // not.
    sfx->StopAudioByTag("kitchen");
    EXPECT_FALSE(Pool(0)->IsBusy());
    EXPECT_FALSE(Pool(1)->IsBusy());
    EXPECT_TRUE(Pool(2)->IsBusy());
    sfx->StopAllAudio();
    EXPECT_EQ(BusyPool(), 0);
    EXPECT_EQ(device().voiceCount(), 0u);
}

TEST_F(SfxManagerTest, FadedStopRunsOverItsDurationThenFrees) {
    Build(2);
    Node* oven = Node::Create("Oven");
    sfx->PlaySound("hum");
    sfx->PlaySound("hum", oven, 1, 0, false, 0, "t");
    Frames(2);
    CSound* grouped = sfx->soundTransforms()[0].m_transformSources[0].Get();
    sfx->StopAudioByName("hum", nullptr, true, 1.0f);
    sfx->StopAudioByTag("t", oven, true, 0.5f);
    // The pool source loses 1/16 per frame and stands at half; the grouped one loses 1/8 and has
    // just reached 0. Silence and release are separate updates, hence the single frames further
    // down.
    Frames(8);
    EXPECT_NEAR(Gain(Pool(0)), 0.5f, 1e-5f) << "1 s fade, half way";
    EXPECT_NEAR(grouped->Volume(), 0.0f, 1e-6f) << "0.5 s fade, silent";
    EXPECT_TRUE(grouped->IsBusy());
    Frames(1);
    EXPECT_FALSE(grouped->IsBusy()) << "freed in the update after silence";
    Frames(7);
    EXPECT_EQ(Pool(0)->Volume(), 0.0f);
    Frames(1);
    EXPECT_FALSE(Pool(0)->IsBusy());
    EXPECT_EQ(Pool(0)->Volume(), 1.0f) << "back at full for the next request";
}

TEST_F(SfxManagerTest, FadedStopOverNoTimeOrBeforeTheStartStopsAtOnce) {
    Build(3);
    sfx->PlaySound("hum");
    sfx->PlaySound("pour");
    sfx->PlaySound("ding", nullptr, 1, 2.0f);
    Frames(2);
    sfx->StopAudioByName("hum", nullptr, true, 0);
    sfx->StopAudioByName("pour", nullptr, true, -1);
    sfx->StopAudioByName("ding", nullptr, true, 1);  // still in its delay: nothing to fade
    EXPECT_EQ(BusyPool(), 0);
    EXPECT_EQ(device().voiceCount(), 0u);
    // A delay of 2 s would let the ding start in frame 34 after its request; this runs to frame
    // 42, so a late start would be counted.
    Frames(40);
    EXPECT_EQ(device().startCount(), 2u) << "the delayed one never starts";
}

TEST_F(SfxManagerTest, StopAllAudioFadeSilencesAudibleEffectsInHalfASecond) {
    Build(2);
    Node* oven = Node::Create("Oven");
    sfx->PlaySound("hum");
    sfx->PlaySound("ding", nullptr, -1);
    sfx->PlaySound("hum", oven);
    Frames(2);
    const uint64_t starts = device().startCount();
    CSound* grouped = sfx->soundTransforms()[0].m_transformSources[0].Get();
    sfx->StopAllAudioFade();
    // The ding started in frame 2 and runs out in frame 6, in the middle of this 8-frame fade, so
    // its endless loop has to be held back.
    Frames(8);
    EXPECT_EQ(Pool(0)->Volume(), 0.0f);
    EXPECT_EQ(grouped->Volume(), 0.0f);
    EXPECT_EQ(device().startCount(), starts) << "the endless ding ended during the fade and was not restarted";
    Frames(1);
    EXPECT_EQ(BusyPool(), 0);
    EXPECT_FALSE(grouped->IsBusy());
}

TEST_F(SfxManagerTest, VolumeReachesEverySourceAndFadesStayWithinIt) {
    Build(2);
    Node* oven = Node::Create("Oven");
    sfx->PlaySound("hum", oven);
    sfx->SetVolume(0.7f);
    CSound* grouped = sfx->soundTransforms()[0].m_transformSources[0].Get();
    EXPECT_FLOAT_EQ(grouped->MaxVolume(), 0.7f);
    EXPECT_FLOAT_EQ(Pool(1)->MaxVolume(), 0.7f) << "free pool sources too";
    EXPECT_FLOAT_EQ(sfx->Volume(), 0.7f);

    sfx->PlaySound("hum", nullptr, 1, 0, true);  // fades in at 0.5 per second
    float highest = 0;
    // Each step adds 1/32: after 22 steps the volume is 0.6875, and the 23rd would give 0.71875
    // but is cut to 0.7. Forty frames leave room for the whole rise.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        highest = std::max(highest, Pool(0)->Volume());
        EXPECT_LE(Gain(Pool(0)), 0.7f + 1e-6f);
    }
    EXPECT_FLOAT_EQ(highest, 0.7f) << "rises to full volume, never past it";
    EXPECT_EQ(Pool(0)->FadeState(), AudioFadeType::NONE);
    EXPECT_NEAR(Gain(grouped), 0.7f, 1e-5f);

    sfx->SetVolume(2.0f);
    EXPECT_FLOAT_EQ(Pool(0)->Volume(), 1.0f) << "clamped to full";
}

TEST_F(SfxManagerTest, SettingVolumeDuringAFadeInEndsTheFadeAtTheNewValue) {
    Build(1);
    sfx->PlaySound("hum", nullptr, 1, 0, true);
    Frames(6);  // the delay, the start from silence, then four steps of 1/32
    EXPECT_NEAR(Pool(0)->Volume(), 0.125f, 1e-6f);
    sfx->SetVolume(0.4f);
    EXPECT_FLOAT_EQ(Pool(0)->Volume(), 0.4f);
    // The volume already stands at its new limit, so the next update finds the fade complete and
    // ends it.
    Frames(1);
    EXPECT_EQ(Pool(0)->FadeState(), AudioFadeType::NONE);
    Frames(3);
    EXPECT_FLOAT_EQ(Pool(0)->Volume(), 0.4f);
}

TEST_F(SfxManagerTest, EveryStartOfAFadingEffectRisesFromSilence) {
    Build(1);
    // One extra repeat makes two plays, starting in frames 2 and 6.
    SfxData fading("ding", 1);
    fading.m_isFadeOnPlay = true;
    sfx->PlaySound(fading);
    Frames(5);
    EXPECT_NEAR(Pool(0)->Volume(), 0.09375f, 1e-6f) << "three steps into the first play";
    Frames(1);  // the second play starts
    EXPECT_NEAR(Pool(0)->Volume(), 0.0f, 1e-6f);
    EXPECT_EQ(Pool(0)->FadeState(), AudioFadeType::IN);
}

TEST_F(SfxManagerTest, StopCallbackRunsOnceAtTheEndAndMayTakeTheSameSource) {
    Build(1);
    std::vector<std::string> seen;
    // Two plays end in frame 10. With a pool of one, the request made inside the callback succeeds
    // only if the source has been freed before the callback runs.
    sfx->PlaySound("ding", nullptr, 2, 0, false, 0, "", [&] {
        seen.push_back("done");
        sfx->PlaySound("pour");
    });
    Frames(9);
    EXPECT_TRUE(seen.empty());
    Frames(1);
    EXPECT_EQ(seen, std::vector<std::string>{"done"});
    EXPECT_EQ(Pool(0)->GetAudioName(), "pour") << "the one source was free for the follow-up";
    // Long enough for the pour to end too: the finished callback must not stay on the source and
    // run again for the next effect.
    Frames(20);
    EXPECT_EQ(seen.size(), 1u);

    sfx->PlaySound("ding", nullptr, 1, 0, false, 0, "", [&] { seen.push_back("stopped?"); });
    Frames(2);
    sfx->StopAudioByName("ding");
    Frames(10);
    EXPECT_EQ(seen.size(), 1u) << "a stopped effect has not ended: no callback";
}

}  // namespace
