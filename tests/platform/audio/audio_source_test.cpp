/*
 * Drives an AudioSource frame by frame against the null device and compares the source's own clock
 * and state with the voice the device holds. Most tests make a source with MakeSource, start it,
 * step frames of 0.125 s, then look the voice up by the source's instance ID. Order matters:
 * playback time moves on after a frame's Update, and mixer changes reach a voice's gain once a
 * frame has run. A routing fixture adds a mixer on top, and the last test loads the demo assets
 * instead of built clips.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;

namespace {

// Exact binary fractions, so frame sums land on the clip lengths without rounding slop.
constexpr float kDt = 0.125f;

// Rounds to whole samples at 8000 Hz, so 0.3 s gives 2400; truncating could lose a sample when the
// float product lands just under a whole number.
std::shared_ptr<AudioClip> ClipOf(float seconds) {
    return AudioClip::Create("tone", static_cast<int64_t>(std::lround(seconds * 8000)), 1, 8000);
}

// Starts its source from its first Update, as game code does, and samples what the source
// reports in every Update.
class Probe : public Behaviour {
public:
    // Must be set before the first frame, since Update uses it unchecked.
    AudioSource* source = nullptr;
    std::optional<float> delay;
    // Doubles as the first-run flag: while it is empty, Update still has to start the source.
    std::vector<std::pair<bool, float>> seen;
    void Update() override {
        if (seen.empty()) {
            if (delay)
                source->PlayDelayed(*delay);
            else
                source->Play();
        }
        seen.emplace_back(source->isPlaying(), source->time());
    }
};

class AudioSourceTest : public AppTest {
protected:
    void SetUp() override { NewScene(); }

    // Play-on-awake is turned off so that a source starts only when a test asks, which keeps times
    // and start counts predictable.
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool loop = false) {
        Node* n = Node::Create("Speaker");
        auto* s = n->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetClip(std::move(clip));
        s->SetLoop(loop);
        return s;
    }
    // The cast is unchecked and holds only while the test app runs on a NullAudioDevice.
    NullAudioDevice& device() { return static_cast<NullAudioDevice&>(AudioEngine::Of(app).device()); }
    void Frames(int n) { Step(n, kDt); }
};

struct TimingCase {
    const char* name;
    float length;
    bool loop;
    std::optional<float> delay;
    std::vector<std::pair<bool, float>> perUpdate;  // (isPlaying, time) seen in each Update
};

TEST_F(AudioSourceTest, NullDeviceTimingMatchesTheClip) {
    // In the loop case 0.25 + 0.125 = 0.375 passes the 0.3 s length, and the next Update sees the
    // 0.075 left over rather than 0. In the last case half of the first 0.125 s frame goes to the
    // delay and the other 0.0625 s to playback.
    const std::vector<TimingCase> cases = {
        {"one-shot stops in the frame its time reaches the length",
         0.5f,
         false,
         std::nullopt,
         {{true, 0}, {true, 0.125f}, {true, 0.25f}, {true, 0.375f}, {false, 0}, {false, 0}}},
        {"a loop wraps and goes on",
         0.3f,
         true,
         std::nullopt,
         {{true, 0}, {true, 0.125f}, {true, 0.25f}, {true, 0.075f}, {true, 0.2f}, {true, 0.025f}}},
        {"a delayed start is playing at time 0 until the delay has passed",
         0.5f,
         false,
         0.25f,
         {{true, 0}, {true, 0}, {true, 0}, {true, 0.125f}, {true, 0.25f}, {true, 0.375f}, {false, 0}}},
        {"a delay ending mid-frame counts the rest of the frame",
         0.5f,
         false,
         0.0625f,
         {{true, 0}, {true, 0.0625f}, {true, 0.1875f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* s = MakeSource(ClipOf(c.length), c.loop);
        auto* probe = s->node()->AddComponent<Probe>();
        probe->source = s;
        probe->delay = c.delay;
        Frames(static_cast<int>(c.perUpdate.size()));
        ASSERT_EQ(probe->seen.size(), c.perUpdate.size());
        for (size_t i = 0; i < c.perUpdate.size(); ++i) {
            EXPECT_EQ(probe->seen[i].first, c.perUpdate[i].first) << "update " << i;
            EXPECT_NEAR(probe->seen[i].second, c.perUpdate[i].second, 1e-4f) << "update " << i;
        }
        Object::DestroyImmediate(s->node());
    }
}

TEST_F(AudioSourceTest, TheDeviceHearsADelayedSourceOnlyOnceTheDelayIsOver) {
    AudioSource* s = MakeSource(ClipOf(1));
    s->PlayDelayed(0.25f);
    EXPECT_TRUE(s->isPlaying());
    // After one frame 0.125 s of the delay is left, so there is no voice yet; the second frame
    // uses it up exactly and the voice begins at offset 0.
    Frames(1);
    EXPECT_EQ(device().Find(s->GetInstanceID()), nullptr);
    Frames(1);
    ASSERT_NE(device().Find(s->GetInstanceID()), nullptr);
    EXPECT_DOUBLE_EQ(device().Find(s->GetInstanceID())->voice.offset, 0.0);
}

TEST_F(AudioSourceTest, StopRewindsAndPlayRestartsFromTheBeginning) {
    AudioSource* s = MakeSource(ClipOf(1));
    s->Play();
    Frames(3);
    EXPECT_FLOAT_EQ(s->time(), 0.375f);
    // Play on a source that is already playing starts over instead of being ignored: the clock
    // returns to 0 at once and the device counts a second start.
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0);
    EXPECT_EQ(device().startCount(), 2u);
    Frames(1);
    EXPECT_FLOAT_EQ(s->time(), 0.125f);

    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0);
    EXPECT_EQ(device().Find(s->GetInstanceID()), nullptr);
    Frames(2);
    EXPECT_FLOAT_EQ(s->time(), 0) << "a stopped source does not advance";
    EXPECT_EQ(AudioEngine::Of(app).activeSourceCount(), 0u);
}

TEST_F(AudioSourceTest, PauseHoldsTheClockAndPitchScalesIt) {
    AudioSource* s = MakeSource(ClipOf(2));
    s->Play();
    Frames(2);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // A paused voice stays on the device with its flag set, unlike a stopped one, and the clock is
    // held at 0.25 s.
    EXPECT_TRUE(device().Find(s->GetInstanceID())->paused);
    Frames(3);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    s->UnPause();
    s->SetPitch(2);
    // Two frames at pitch 2 add 2 * 0.125 * 2 = 0.5 s to the 0.25 s held during the pause.
    Frames(2);
    EXPECT_FLOAT_EQ(s->time(), 0.75f);
    EXPECT_FLOAT_EQ(device().Find(s->GetInstanceID())->voice.pitch, 2);
}

TEST_F(AudioSourceTest, SeekingMovesTheVoiceAndClampsIntoTheClip) {
    AudioSource* s = MakeSource(ClipOf(1));
    s->Play();
    s->SetTime(0.5f);
    EXPECT_DOUBLE_EQ(device().Find(s->GetInstanceID())->voice.offset, 0.5);
    // A seek past the end lands just short of the length, so the next frame carries the source
    // over the end and stops it.
    s->SetTime(7);
    EXPECT_LT(s->time(), 1.0f);
    EXPECT_GT(s->time(), 0.99f);
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    s->SetTime(-3);
    EXPECT_FLOAT_EQ(s->time(), 0);
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingStopsPlayback) {
    enum class How { Disable, Deactivate, Destroy };
    for (How how : {How::Disable, How::Deactivate, How::Destroy}) {
        SCOPED_TRACE(static_cast<int>(how));
        AudioSource* s = MakeSource(ClipOf(1), true);
        // Taken early because the Destroy case leaves no source to ask, while the device still has
        // to be searched for its ID.
        const uint64_t id = s->GetInstanceID();
        s->Play();
        Frames(1);
        ASSERT_NE(device().Find(id), nullptr);
        if (how == How::Disable) {
            s->SetEnabled(false);
            EXPECT_FALSE(s->isPlaying());
            EXPECT_FLOAT_EQ(s->time(), 0);
        } else if (how == How::Deactivate) {
            s->node()->SetActive(false);
            EXPECT_FALSE(s->isPlaying());
        } else {
            // Unlike DestroyImmediate, Destroy takes effect as a frame runs, hence the step before
            // the checks.
            Object::Destroy(s->node());
            Frames(1);
        }
        EXPECT_EQ(device().Find(id), nullptr);
        EXPECT_EQ(AudioEngine::Of(app).activeSourceCount(), 0u);
    }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWheneverTheSourceIsEnabled) {
    Node* n = Node::Create("Music");
    // Set up while inactive, so the clip and the loop flag are in place before activation triggers
    // the automatic start.
    n->SetActive(false);
    auto* s = n->AddComponent<AudioSource>();
    s->SetClip(ClipOf(1));
    s->SetLoop(true);
    EXPECT_FALSE(s->isPlaying());
    n->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    s->SetEnabled(false);
    s->SetEnabled(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, AMissingClipIsLoggedOnceThenSilent) {
    AudioSource* s = MakeSource(nullptr);
    s->Play();
    s->Play();
    s->PlayDelayed(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "no clip"), 1);
    EXPECT_EQ(device().voiceCount(), 0u);
    Frames(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AudioSourceTest, PlayingAnInactiveSourceIsRefused) {
    AudioSource* s = MakeSource(ClipOf(1));
    s->SetEnabled(false);
    s->Play();
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "inactive or disabled"), 1);
}

// A mixer as the audio system authors it: master with music and effects below it.
class AudioMixerRoutingTest : public AudioSourceTest {
protected:
    void SetUp() override {
        AudioSourceTest::SetUp();
        // The Music level of -6.0206 dB is a gain of 0.5, so a source at volume 0.8 is heard at
        // 0.4.
        mixer = AudioMixer::FromJson(Json::parse(R"({
            "groups": [ {"name": "Master"}, {"name": "Music", "parent": "Master", "volume": -6.0206},
                        {"name": "Effects", "parent": "Master"} ],
            "exposedParameters": [ {"name": "MasterVolume", "group": "Master"},
                                   {"name": "MusicVolume", "group": "Music"} ] })"),
                                     "test mixer");
        ASSERT_NE(mixer, nullptr);
    }
    std::shared_ptr<AudioMixer> mixer;
};

TEST_F(AudioMixerRoutingTest, GroupVolumesInDbScaleWhatTheDeviceHears) {
    AudioSource* music = MakeSource(ClipOf(4), true);
    music->SetOutputAudioMixerGroup(mixer->FindGroup("Music"));
    music->SetVolume(0.8f);
    AudioSource* sfx = MakeSource(ClipOf(4));
    sfx->SetOutputAudioMixerGroup(mixer->FindGroup("Effects"));
    music->Play();
    sfx->Play();
    // Reads the gain last handed to the device. Find is dereferenced, so the source must still
    // have a voice; the 4 s clips outlast the six frames run here.
    auto heard = [&](AudioSource* s) { return device().Find(s->GetInstanceID())->voice.gain; };
    EXPECT_NEAR(heard(music), 0.4f, 1e-4f) << "-6 dB halves the source volume";
    EXPECT_NEAR(heard(sfx), 1.0f, 1e-6f);

    struct Row {
        float masterDb;
        float music;
        float sfx;
    };
    // The expected gain is the source volume times the gain of each group above it: at -20 dB, 0.8
    // * 0.5 * 0.1 = 0.04. At 6.0206 dB the master doubles, so music gives 0.8, while the effects
    // source would reach 2 and is held at 1.
    for (Row r : {Row{0, 0.4f, 1}, Row{-20, 0.04f, 0.1f}, Row{-80, 0, 0}, Row{-200, 0, 0}, Row{6.0206f, 0.8f, 1}}) {
        SCOPED_TRACE(r.masterDb);
        ASSERT_TRUE(mixer->SetFloat("MasterVolume", r.masterDb));
        Frames(1);  // gains reach the device after LateUpdate
        EXPECT_NEAR(heard(music), r.music, 1e-4f);
        EXPECT_NEAR(heard(sfx), r.sfx, 1e-4f);
        EXPECT_NEAR(music->effectiveVolume(), r.music, 1e-4f);
    }
    float db = 0;
    ASSERT_TRUE(mixer->GetFloat("MasterVolume", db));
    EXPECT_NEAR(db, 6.0206f, 1e-4f);
    mixer->SetFloat("MasterVolume", -200);
    mixer->GetFloat("MasterVolume", db);
    EXPECT_FLOAT_EQ(db, -80) << "values are clamped into [-80, 20] dB";
    // Drops the set value, after which the parameter reads 0 dB, the level of a Master group
    // written without a volume.
    ASSERT_TRUE(mixer->ClearFloat("MasterVolume"));
    mixer->GetFloat("MasterVolume", db);
    EXPECT_FLOAT_EQ(db, 0);

    music->SetMute(true);
    Frames(1);
    EXPECT_FLOAT_EQ(heard(music), 0);
}

TEST_F(AudioMixerRoutingTest, UnknownParametersReportFailureAndChangeNothing) {
    float db = 123;
    EXPECT_FALSE(mixer->GetFloat("Volume", db));
    EXPECT_FLOAT_EQ(db, 123);
    EXPECT_FALSE(mixer->SetFloat("Effects", -10)) << "a group name is not a parameter";
    EXPECT_FALSE(mixer->ClearFloat("Nope"));
    EXPECT_FLOAT_EQ(mixer->FindGroup("Effects")->volumeDb(), 0);
    EXPECT_EQ(mixer->exposedParameters(), (std::vector<std::string>{"MasterVolume", "MusicVolume"}));
}

}  // namespace

namespace {

TEST_F(AudioSourceTest, TheDemoSoundsAndMixerLoad) {
    auto music = Resources::Load<AudioClip>("Audio/Demo/music");
    auto click = Resources::Load<AudioClip>("Audio/Demo/click");
    auto mixer = Resources::Load<AudioMixer>("Audio/Demo/DemoMixer");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(click, nullptr);
    ASSERT_NE(mixer, nullptr);
    EXPECT_FLOAT_EQ(music->length(), 4.0f);
    EXPECT_NEAR(click->length(), 0.12f, 1e-4f);
    float db = 0;
    EXPECT_TRUE(mixer->GetFloat("MasterVolume", db));
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, -6);

    // Callback lists reach a source through its registered operations.
    AudioSource* s = MakeSource(click);
    // Operations are found by type name and method name, and a null result means that none is
    // registered. The call passes the component itself and a default callback argument.
    const auto* play = ComponentRegistry::FindMethod(*s, "AudioSource", "Play");
    ASSERT_NE(play, nullptr);
    (*play)(*s, CallbackArg{});
    EXPECT_TRUE(s->isPlaying());
    // Eight frames of 1/60 s are 0.133 s; seven would be 0.117 s, just short of the clip.
    Step(8, 1.0f / 60);
    EXPECT_FALSE(s->isPlaying()) << "0.12 s is over within eight frames";
}

}  // namespace
