/*
 * Checks the audio system on its own and then as an authored service. Probe managers note their
 * calls in a shared journal, which shows the order of collection and how the system passes on
 * set-up, frame updates and scene changes. The volume tests use the rig's managers and mixer, and
 * compare the decibels in the mixer, the value read back and the gain at the null device. The last
 * fixture writes a template and a scene, and lets the engine object drive the frames instead of
 * the rig's driver. Nodes are built before InitSystem, which collects the managers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/audio/audio_system.h"
#include "framework/audio/bgm_manager.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/ruvo_engine.h"
#include "tests/framework/audio/audio_rig.h"

using namespace platform;
using audio_rig::AudioRig;

namespace {

// Returned by reference, so a test can clear it between phases and compare just the calls that
// follow.
std::vector<std::string>& J() { return testing_support::Recorder::Journal(); }

// A manager that writes every call it gets into the journal.
class ProbeManager : public Behaviour, public IAudioManager {
public:
    explicit ProbeManager(std::string l) : label(std::move(l)) {}
    std::string label;
    std::shared_ptr<AudioMixer> mixer;
    float Volume() const override { return 1; }
    void SetVolume(float) override {}
    void InitAudioManager(const std::shared_ptr<AudioMixer>& m) override {
        mixer = m;
        J().push_back(label + ".Init");
    }
    void OnChangeScene(int idx) override { J().push_back(label + ".Scene" + std::to_string(idx)); }
    // Multiplying by 16 turns the time into whole rig frames, so 2/16 of a second is written as
    // Update2 and the text stays exact.
    void UpdateAudio(float dt) override { J().push_back(label + ".Update" + std::to_string(static_cast<int>(dt * 16))); }
};
// Adds nothing but a type of its own, so that a lookup by subclass has one particular manager to
// find.
class LoudProbe : public ProbeManager {
public:
    using ProbeManager::ProbeManager;
};

class AudioSystemTest : public AudioRig {};

TEST_F(AudioSystemTest, CollectsManagersInHierarchyOrderInactiveOnesIncluded) {
    Node* root = Node::Create("Audio");
    auto* sys = root->AddComponent<AudioSystem>();
    sys->m_audioMixer = Resources::Load<AudioMixer>("Audio/MainMixer");
    root->AddComponent<ProbeManager>("a");
    // The inactive node holds one manager and has a child with another, so both an inactive node
    // and a node below one are covered. Skipping either would leave a manager without its mixer.
    Node* off = Node::Create("Off", root);
    off->SetActive(false);
    off->AddComponent<LoudProbe>("b");
    Node::Create("Deep", off)->AddComponent<ProbeManager>("c");
    Node::Create("Later", root)->AddComponent<ProbeManager>("d");

    sys->InitSystem();
    // Parents come before their children and siblings follow in order, so c, deeper below Off, is
    // set up before d.
    EXPECT_EQ(J(), (std::vector<std::string>{"a.Init", "b.Init", "c.Init", "d.Init"}));
    EXPECT_EQ(root->GetComponent<ProbeManager>()->mixer, sys->m_audioMixer);
    J().clear();
    // Starting adds nothing to the journal: the list checked below begins with the updates.
    sys->StartSystem(nullptr);
    sys->UpdateSystem(2 * audio_rig::kDt);
    sys->OnChangeScene(3);
    EXPECT_EQ(J(), (std::vector<std::string>{"a.Update2", "b.Update2", "c.Update2", "d.Update2", "a.Scene3",
                                             "b.Scene3", "c.Scene3", "d.Scene3"}));

    EXPECT_EQ(sys->GetManager<ProbeManager>()->label, "a") << "the first in collection order";
    EXPECT_EQ(sys->GetManager<LoudProbe>()->label, "b") << "a subclass counts";
    EXPECT_EQ(sys->GetManager<SfxManager>(), nullptr);
    EXPECT_EQ(sys->managers().size(), 4u);
}

struct VolumeCase {
    float set;
    float db;      // what the mixer holds afterwards
    float cached;  // what GetGroupVolume reads back
};

TEST_F(AudioSystemTest, GroupVolumesAreClampedSetInDecibelsAndCachedAsTheMixerUsesThem) {
    Build();
    const std::vector<VolumeCase> cases = {
        {1, 0, 1}, {0.5f, -6.0206f, 0.5f}, {0.0001f, -80, 0.0001f}, {0, -80, 0.0001f}, {-3, -80, 0.0001f}, {2, 0, 1},
        {0.1f, -20, 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        system->SetVolume(c.set);
        // No row expects 99, so a mixer that left the variable untouched could not pass.
        float db = 99;
        ASSERT_TRUE(mixer->GetFloat("MasterVolume", db));
        EXPECT_NEAR(db, c.db, 1e-3f);
        EXPECT_FLOAT_EQ(system->GetVolume(), c.cached);
        EXPECT_FLOAT_EQ(system->GetGroupVolume("MasterVolume"), c.cached);
    }
}

TEST_F(AudioSystemTest, UncachedGroupVolumesComeFromTheMixerAndUnknownOnesAreFull) {
    Build();
    EXPECT_NEAR(system->GetGroupVolume("VoiceVolume"), 0.1f, 1e-6f) << "authored at -20 dB";
    // Changes the mixer behind the system's back. The read still gives 0.1, from the authored -20
    // dB, and not the 0.01 that -40 dB would mean.
    mixer->SetFloat("VoiceVolume", -40);
    EXPECT_NEAR(system->GetGroupVolume("VoiceVolume"), 0.1f, 1e-6f) << "read once, then cached";

    system->SetGroupVolume(0.5f, "NoSuchParameter");
    EXPECT_EQ(system->GetGroupVolume("NoSuchParameter"), 1.0f) << "a refused value is not cached";

    // Only the system lets go of the mixer. The rig still holds it, which is why its master value
    // can be read below to show that it stayed at 0 dB.
    system->m_audioMixer = nullptr;
    system->SetGroupVolume(0.5f, "MasterVolume");
    EXPECT_EQ(system->GetGroupVolume("MasterVolume"), 1.0f);
    float db = 99;
    mixer->GetFloat("MasterVolume", db);
    EXPECT_EQ(db, 0.0f) << "without a mixer nothing is set";
}

TEST_F(AudioSystemTest, MasterVolumeScalesWhatTheDeviceHears) {
    Build();
    // The 4 second effect outlasts the four frames of this test, so silence at the end comes from
    // the volume and not from the clip ending.
    sfx->PlaySound("hum");
    Frames(2);
    system->SetVolume(0.25f);
    Frames(1);
    EXPECT_NEAR(Gain(Pool(0)), 0.25f, 1e-4f);
    system->SetVolume(0);
    Frames(1);
    EXPECT_EQ(Gain(Pool(0)), 0.0f) << "-80 dB is silence";
    EXPECT_TRUE(Pool(0)->IsPlaying());
}

// The whole service as authored: a template of the audio system under the engine object.
class AuthoredAudioTest : public AudioRig {
protected:
    // The rig's set-up goes first, as it writes the clips and the mixer that this template names
    // and sets the resource root.
    void SetUp() override {
        AudioRig::SetUp();
        dir.Write("Templates/Systems/Audio.json", R"({
          "name": "AudioSystem",
          "components": [{"type": "AudioSystem", "m_audioMixer": "Audio/MainMixer"}],
          "children": [
            {"name": "Sfx",
             "components": [{"type": "SfxManager", "m_pathSfx": "Audio/Sfx/", "m_maxDistance": 2,
                             "m_audioMixerGroup": "Audio/MainMixer/Sfx", "m_defaultClips": ["Audio/Sfx/ding"],
                             "m_sources": [{"ref": "S0", "component": "CSound"}, {"ref": "S1", "component": "CSound"}]}],
             "children": [
               {"name": "S0", "components": [{"type": "AudioSource"},
                 {"type": "CSound", "m_audioSource": {"ref": ".", "component": "AudioSource"}}]},
               {"name": "S1", "components": [{"type": "AudioSource"},
                 {"type": "CSound", "m_audioSource": {"ref": ".", "component": "AudioSource"}}]}]},
            {"name": "Bgm",
             "components": [{"type": "BgmManager", "m_gameplaySceneName": "Gameplay", "m_path": "Audio/Music",
                             "m_audioMixerGroup": "Audio/MainMixer/Music",
                             "m_sourceSound": {"ref": "Music", "component": "CSound"},
                             "m_allBGM": ["calm", "party"], "m_fadeStop": false,
                             "m_sceneBGMData": [{"m_sceneID": "first", "m_bgmName": "party"}]}],
             "children": [{"name": "Music", "components": [{"type": "AudioSource"}, {"type": "CSound"}]}]}]})");
        dir.Write("Scenes/First.json", R"({"name": "First", "children": [
            {"name": "Engine", "components": [{"type": "RuvoEngine", "m_systemTemplates": ["Templates/Systems/Audio"]}]},
            {"name": "Main Camera", "tag": "MainCamera", "pos": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 5}]}]})");
        // The music row is matched by scene name, and ChangeBGM is given just an index, so the
        // scene has to be in the build list.
        app.scenes().SetBuildList({"Scenes/First"});
    }
};

TEST_F(AuthoredAudioTest, EngineObjectDrivesTheAuthoredService) {
    ASSERT_TRUE(app.scenes().LoadSceneNow("First"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // A reference in the template that failed to load would be expected to log something, so a
    // quiet log is checked before the parts are used.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    AudioSystem* audio = RuvoEngine::Instance()->GetSystem<AudioSystem>();
    ASSERT_TRUE(audio);
    SfxManager* effects = audio->GetManager<SfxManager>();
    BgmManager* tunes = audio->GetManager<BgmManager>();
    ASSERT_TRUE(effects && tunes);
    ASSERT_EQ(effects->sources().size(), 2u);
    for (auto& s : effects->sources()) {
        EXPECT_FALSE(s->IsBusy()) << "the pool starts free";
        EXPECT_EQ(s->Source()->outputAudioMixerGroup()->path(), "Master/Sfx");
    }
    EXPECT_TRUE(effects->IsCached("ding"));
    EXPECT_EQ(effects->maxDistance(), 2.0f);

    effects->PlaySound("pour");
    // The active scene is not the gameplay scene, so the empty location does not matter and the
    // row named first is used.
    tunes->ChangeBGM(app.scenes().activeSceneIndex(), "");
    Step(2, audio_rig::kDt);
    CSound* s0 = effects->sources()[0].Get();
    EXPECT_TRUE(Heard(s0));
    EXPECT_EQ(tunes->CurrentBGM(), "party") << "the row of the scene, ignoring case";
    EXPECT_EQ(tunes->CurrentBGMIndex(), 1);
    // The effect lasts 8 frames, and 10 have passed by now. The source becomes free only if
    // something updates its manager, and this scene has no rig driver to do it.
    Step(8, audio_rig::kDt);
    EXPECT_FALSE(s0->IsBusy()) << "updated by the engine object every frame";

    audio->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(audio->GetVolume(), 0.5f);
}

}  // namespace
