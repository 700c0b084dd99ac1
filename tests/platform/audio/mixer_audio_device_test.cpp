/*
 * Plays AudioSource components through an AudioEngine whose output is a MixerAudioDevice, then
 * asks SDL_mixer directly whether a channel is playing, paused or at a given volume. The fixture
 * opens the mixer before it creates the device, gives ownership to the engine and keeps a raw
 * pointer for queries. Teardown goes the other way: the engine lets go of the device first, then
 * the mixer is closed. The sound is a generated WAV in a temporary folder, so the resource root
 * has to be set before the clip is loaded.
 */
#include "platform/audio/mixer_audio_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using testing_support::TempDir;

namespace {

// A mono 16-bit WAV of a square wave, long enough never to end during a test.
std::string SquareWav(int frames, int rate) {
    // Appends the low bytes of v, lowest first, because WAV fields are little-endian: 16 in 4
    // bytes becomes 10 00 00 00.
    auto put = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
    };
    std::string s = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data header make 36, plus 2 bytes a frame.
    put(s, uint32_t(36 + frames * 2), 4);
    s += "WAVEfmt ";
    put(s, 16, 4);
    put(s, 1, 2);
    put(s, 1, 2);
    put(s, uint32_t(rate), 4);
    put(s, uint32_t(rate * 2), 4);
    put(s, 2, 2);
    put(s, 16, 2);
    s += "data";
    put(s, uint32_t(frames * 2), 4);
    // Frames 0 to 19 are 0xe000 (-8192), 20 to 39 are 0x2000 (+8192), and so on: a period of 40
    // frames, 200 Hz at a rate of 8000.
    for (int i = 0; i < frames; ++i) put(s, (i / 20) % 2 ? 0x2000u : 0xe000u, 2);
    return s;
}

// The real SDL2_mixer output, on SDL's dummy driver: checks what the mixer is told, never what
// it has played, so the test does not depend on the driver's thread.
class MixerAudioDeviceTest : public AppTest {
protected:
    void SetUp() override {
        // The final 0 keeps a driver that the environment already names.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        NewScene();
        ASSERT_TRUE(MixerAudioDevice::Open());
        auto dev = std::make_unique<MixerAudioDevice>();
        // Taken before the move below, which leaves dev empty.
        device = dev.get();
        AudioEngine::Of(app).SetDevice(std::move(dev));
        Resources::SetRoot(dir.path());
        dir.Write("Audio/square.wav", SquareWav(8000 * 30, 8000));
        clip = Resources::Load<AudioClip>("Audio/square");
        ASSERT_NE(clip, nullptr);
    }
    void TearDown() override {
        AudioEngine::Of(app).SetDevice(nullptr);
        MixerAudioDevice::Close();
    }
    AudioSource* MakeSource() {
        auto* s = Node::Create("Speaker")->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetClip(clip);
        return s;
    }

    TempDir dir;
    // Not owning: the engine holds the device, so this must be set again whenever a test swaps it.
    MixerAudioDevice* device = nullptr;
    std::shared_ptr<AudioClip> clip;
};

TEST_F(MixerAudioDeviceTest, EachSourcePlaysOnItsOwnChannelAndChannelsGrowOnDemand) {
    const int initial = device->channelCount();
    std::vector<AudioSource*> sources;
    std::set<int> channels;
    // Goes well past the starting count, for example 19 sources for 8 channels, so the device has
    // to grow more than once if it only doubles.
    for (int i = 0; i < initial * 2 + 3; ++i) {
        sources.push_back(MakeSource());
        sources.back()->Play();
        const int ch = device->ChannelOf(sources.back()->GetInstanceID());
        ASSERT_GE(ch, 0) << "source " << i << " was dropped";
        EXPECT_TRUE(Mix_Playing(ch));
        channels.insert(ch);
    }
    EXPECT_EQ(channels.size(), sources.size());
    EXPECT_GE(device->channelCount(), static_cast<int>(sources.size()));

    AudioSource* first = sources.front();
    // Noted before Stop, since ChannelOf answers -1 afterwards and the number is needed to check
    // reuse.
    const int ch = device->ChannelOf(first->GetInstanceID());
    first->Stop();
    EXPECT_EQ(device->ChannelOf(first->GetInstanceID()), -1);
    EXPECT_FALSE(Mix_Playing(ch));
    sources[1]->node()->SetActive(false);
    EXPECT_EQ(device->ChannelOf(sources[1]->GetInstanceID()), -1);
    auto* again = MakeSource();
    again->Play();
    EXPECT_EQ(device->ChannelOf(again->GetInstanceID()), ch) << "freed channels are reused first";
}

TEST_F(MixerAudioDeviceTest, ChannelVolumeFollowsSourceVolumeAndGroupDecibels) {
    auto mixer = AudioMixer::FromJson(
        Json::parse(
            R"({"groups": [{"name": "Master"}], "exposedParameters": [{"name": "MasterVolume", "group": "Master"}]})"),
        "mixer");
    AudioSource* s = MakeSource();
    s->SetOutputAudioMixerGroup(mixer->masterGroup());
    s->SetVolume(0.5f);
    s->Play();
    const int ch = device->ChannelOf(s->GetInstanceID());
    ASSERT_GE(ch, 0);
    // A volume of -1 only queries. SDL_mixer's full volume is 128, so 0.5 gives 64.
    EXPECT_EQ(Mix_Volume(ch, -1), 64);
    // 10^(-6.0206 / 20) is 0.5, which halves 64 to 32; -80 dB is a factor of 0.0001, which leaves
    // 0 as a whole number.
    mixer->SetFloat("MasterVolume", -6.0206f);
    Step();
    EXPECT_EQ(Mix_Volume(ch, -1), 32);
    mixer->SetFloat("MasterVolume", -80);
    Step();
    EXPECT_EQ(Mix_Volume(ch, -1), 0);

    s->Pause();
    EXPECT_TRUE(Mix_Paused(ch));
    s->UnPause();
    EXPECT_FALSE(Mix_Paused(ch));
}

TEST_F(MixerAudioDeviceTest, SwitchingOutputsKeepsSourcesPlayingWhereTheyAre) {
    AudioSource* s = MakeSource();
    s->SetLoop(true);
    s->Play();
    Step(30, 0.1f);
    AudioEngine::Of(app).SetDevice(nullptr);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 3.0f, 1e-3f);
    auto dev = std::make_unique<MixerAudioDevice>();
    device = dev.get();
    AudioEngine::Of(app).SetDevice(std::move(dev));
    EXPECT_GE(device->ChannelOf(s->GetInstanceID()), 0);
    s->SetPitch(1.5f);  // a resampled copy, started mid-clip
    EXPECT_GE(device->ChannelOf(s->GetInstanceID()), 0);
    Step(3, 0.1f);
    // Three steps of 0.1 s at pitch 1.5 add 0.45 s to the 3.0 s reached before the switch.
    EXPECT_NEAR(s->time(), 3.45f, 1e-3f);
}

}  // namespace
