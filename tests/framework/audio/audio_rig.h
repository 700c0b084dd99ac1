#pragma once
// Shared scaffolding for the audio manager tests: generated clips in a temp resources folder, an
// audio system built in code with a sound-effect pool and a music source, driven once per frame
// like the engine object drives its systems, heard through the platform's null device.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/audio/audio_system.h"
#include "framework/audio/bgm_manager.h"
#include "framework/audio/c_sound.h"
#include "framework/audio/sfx_manager.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/behaviour.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "tests/support/test_app.h"

namespace audio_rig {

// A binary fraction, so frame sums land exactly on clip lengths and fade steps.
constexpr float kDt = 1.0f / 16.0f;

// A silent 16-bit mono WAV file at 8 kHz.
inline std::string Wav(float seconds) {
    const uint32_t samples = static_cast<uint32_t>(seconds * 8000.0f + 0.5f);
    const uint32_t bytes = samples * 2;
    std::string w;
    auto u32 = [&w](uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&w](uint16_t v) {
        w.push_back(static_cast<char>(v & 0xff));
        w.push_back(static_cast<char>(v >> 8));
    };
    w += "RIFF";
    u32(36 + bytes);
    w += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    w += "data";
    u32(bytes);
    w.append(bytes, '\0');
    return w;
}

// Calls the audio system once per frame with the frame time, as the engine object does.
class Driver : public platform::Behaviour {
public:
    platform::Ref<AudioSystem> system;
    void Update() override {
        if (AudioSystem* s = system.Get()) s->UpdateSystem(platform::Time::deltaTime());
    }
};

class AudioRig : public testing_support::AppTest {
protected:
    void SetUp() override {
        NewScene("Gameplay");
        platform::AudioEngine::Of(app);
        // Effects: ding 0.25 s (4 frames), pour 0.5 s (8 frames), hum 4 s; music tracks 4 s.
        dir.Write("Audio/Sfx/ding.wav", Wav(0.25f));
        dir.Write("Audio/Sfx/pour.wav", Wav(0.5f));
        dir.Write("Audio/Sfx/hum.wav", Wav(4.0f));
        dir.Write("Audio/Sfx/Animals/moo.wav", Wav(0.5f));
        dir.Write("Audio/Music/calm.wav", Wav(4.0f));
        dir.Write("Audio/Music/party.wav", Wav(4.0f));
        dir.Write("Audio/Music/storm.wav", Wav(4.0f));
        dir.Write("Audio/MainMixer.json", R"({
            "groups": [{"name": "Master"}, {"name": "Music"}, {"name": "Sfx"}, {"name": "Voice", "volume": -20}],
            "exposedParameters": [{"name": "MasterVolume", "group": "Master"},
                                  {"name": "VoiceVolume", "group": "Voice"}]})");
        platform::Resources::SetRoot(dir.path());
    }

    // The audio system with `poolSize` free-standing effect sources and one music source; with
    // a main camera at the origin seeing 10 × 10 world units (camera distance 5).
    void Build(int poolSize = 4, bool withCamera = true) {
        using namespace platform;
        if (withCamera) {
            Node* c = Node::Create("Main Camera", "MainCamera", nullptr);
            c->SetPosition(Vector3{0, 0, -10});
            auto* cam = c->AddComponent<Camera>();
            cam->SetOrthographicSize(5);
            cam->SetAspect(1);
        }
        mixer = Resources::Load<AudioMixer>("Audio/MainMixer");
        Node* root = Node::Create("Audio");
        system = root->AddComponent<AudioSystem>();
        system->m_audioMixer = mixer;

        Node* sfxNode = Node::Create("Sfx", root);
        sfx = sfxNode->AddComponent<SfxManager>();
        sfx->m_pathSfx = "Audio/Sfx";
        sfx->m_audioMixerGroup = Resources::Load<AudioMixerGroup>("Audio/MainMixer/Sfx");
        sfx->m_defaultClips = {Resources::Load<AudioClip>("Audio/Sfx/ding")};
        for (int i = 0; i < poolSize; ++i) {
            Node* p = Node::Create("Pool" + std::to_string(i), sfxNode);
            p->AddComponent<AudioSource>();
            sfx->m_sources.emplace_back(p->AddComponent<CSound>());
        }

        Node* bgmNode = Node::Create("Bgm", root);
        bgm = bgmNode->AddComponent<BgmManager>();
        bgm->m_path = "Audio/Music";
        bgm->m_gameplaySceneName = "Gameplay";
        bgm->m_audioMixerGroup = Resources::Load<AudioMixerGroup>("Audio/MainMixer/Music");
        bgm->m_allBGM = {"calm", "party", "storm"};
        Node* musicNode = Node::Create("Music", bgmNode);
        musicNode->AddComponent<AudioSource>();
        music = musicNode->AddComponent<CSound>();
        bgm->m_sourceSound = music;

        system->InitSystem();
        Node::Create("Driver")->AddComponent<Driver>()->system = system;
    }

    void Frames(int n = 1) { Step(n, kDt); }

    platform::NullAudioDevice& device() {
        return static_cast<platform::NullAudioDevice&>(platform::AudioEngine::Of(app).device());
    }
    // What the device is playing for a source; null when it is silent.
    const platform::NullAudioDevice::Voice* Voice(CSound* s) { return device().Find(s->Source()->GetInstanceID()); }
    bool Heard(CSound* s) { return Voice(s) != nullptr; }
    float Gain(CSound* s) {
        auto* v = Voice(s);
        return v ? v->voice.gain : 0.0f;
    }
    CSound* Pool(int i) { return sfx->sources()[static_cast<size_t>(i)].Get(); }
    int BusyPool() {
        int n = 0;
        for (auto& s : sfx->sources()) n += s->IsBusy() ? 1 : 0;
        return n;
    }

    testing_support::TempDir dir;
    std::shared_ptr<platform::AudioMixer> mixer;
    AudioSystem* system = nullptr;
    SfxManager* sfx = nullptr;
    BgmManager* bgm = nullptr;
    CSound* music = nullptr;
};

}  // namespace audio_rig
