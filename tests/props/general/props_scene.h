#pragma once
// A play scene through the real App loop for the general props, with a switch object whose
// event log sends scene events.
#include <filesystem>
#include <initializer_list>
#include <string>

#include "framework/audio/audio_system.h"
#include "framework/audio/bgm_manager.h"
#include "framework/audio/c_sound.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/audio/audio_engine.h"
#include "tests/framework/audio/audio_rig.h"
#include "tests/support/game_scene.h"
#include "tests/support/play_test.h"

namespace props_testing {

// A receiver pattern for an event sent by the "Switch" object.
inline std::string FromSwitch(const std::string& ev, const std::string& extra = "") {
    return R"({"m_type": "Global", "m_senderId": "Switch", "m_eventId": ")" + ev + "\"" + extra + "}";
}

class PropsSceneTest : public game_scene::GameSceneTest {
protected:
    // The play scene with a switch and the given content objects (a JSON list tail).
    ZovGameController* LoadWithSwitch(const std::string& content) {
        game = LoadGameplay(R"({"name": "Switch", "components": [{"type": "ZovObject"}, {"type": "EventLog"}]},)" +
                            content);
        return game;
    }
    // Before loading: a runtime object creator wired to the game controller.
    void WithObjectCreator() {
        gameFields += R"(, "m_runtimeObjectCreator": {"ref": "/Creator", "component": "ZovRuntimeObjectCreator"})";
        extraRoots += R"({"name": "Creator", "components": [{"type": "ZovRuntimeObjectCreator",
            "m_gameController": {"ref": "/Game", "component": "ZovGameController"}}]},)";
    }
    void Send(const std::string& ev) {
        Find("Content")->Find("Switch")->GetComponent<play_testing::EventLog>()->Send(ev);
    }
    template <class T>
    T* Get(const std::string& path) {
        platform::Node* n = Find("Content")->Find(path);
        return n ? n->GetComponent<T>() : nullptr;
    }
    ZovObject* Obj(const std::string& id) { return game->GetObjectById(id); }

    // Before loading: an audio system whose effects pool has `pool` sources and these clips.
    void WithSounds(std::initializer_list<const char*> clips, int pool = 8) {
        platform::AudioEngine::Of(app);
        for (const char* clip : clips) res.Write(std::string("Audio/Sfx/") + clip + ".wav", audio_rig::Wav(0.5f));
        res.Write("Audio/MainMixer.json", R"({"groups": [{"name": "Master"}, {"name": "Sfx"}]})");
        std::string sources, refs;
        for (int i = 0; i < pool; ++i) {
            const std::string n = "S" + std::to_string(i);
            refs += std::string(i ? ", " : "") + R"({"ref": ")" + n + R"(", "component": "CSound"})";
            sources += std::string(i ? ", " : "") + R"({"name": ")" + n +
                       R"(", "components": [{"type": "AudioSource"}, {"type": "CSound", "m_audioSource": {"ref": ".", "component": "AudioSource"}}]})";
        }
        res.Write("Templates/Systems/Audio.json", R"({
          "name": "AudioSystem", "components": [{"type": "AudioSystem", "m_audioMixer": "Audio/MainMixer"}],
          "children": [{"name": "Sfx", "components": [{"type": "SfxManager", "m_pathSfx": "Audio/Sfx/",
                "m_sources": [)" + refs + R"(]}], "children": [)" + sources + R"(]},
            {"name": "Bgm", "components": [{"type": "BgmManager", "m_path": "Audio/Music",
                "m_sourceSound": {"ref": "Music", "component": "CSound"}, "m_allBGM": ["calm"]}],
             "children": [{"name": "Music", "components": [{"type": "AudioSource"}, {"type": "CSound"}]}]}]})");
        res.Write("Audio/Music/calm.wav", audio_rig::Wav(0.5f));
        systemTemplates += R"(, "Templates/Systems/Audio")";
    }
    // WithSounds before a test's first load; later loads keep that audio system, so the sounds
    // still playing from the scene before are cut instead.
    void SoundsForLoad(std::initializer_list<const char*> clips) {
        if (m_soundsWritten) return Sfx()->StopAllAudio();
        WithSounds(clips);
        m_soundsWritten = true;
    }
    BgmManager* Bgm() const { return RuvoEngine::Instance()->GetSystem<AudioSystem>()->GetManager<BgmManager>(); }
    SfxManager* Sfx() const { return RuvoEngine::Instance()->GetSystem<AudioSystem>()->GetManager<SfxManager>(); }
    // Sources taken by that clip, playing or waiting out a delay: the unpositioned pool's, or
    // those of the groups made for positioned sounds.
    int Sounding(const std::string& clip, bool positioned = false) const {
        int n = 0;
        auto count = [&](const std::vector<platform::Ref<CSound>>& list) {
            for (const auto& s : list)
                if (CSound* c = s.Get(); c && c->IsBusy() && c->GetAudioName() == clip) ++n;
        };
        if (positioned)
            for (const auto& g : Sfx()->soundTransforms()) count(g.m_transformSources);
        else
            count(Sfx()->sources());
        return n;
    }

    ZovGameController* game = nullptr;

private:
    bool m_soundsWritten = false;
};

// A static place on its own node with one part; `lying` goes under the part.
inline std::string Place(const std::string& name, const std::string& lying = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "ZovPlaceCollider", "m_unmoveCollideableData":
        [{"m_unmoveColliderPart": {"ref": "Part", "component": "ZovPlaceColliderPart"}}]}], "children": [{"name": "Part",
        "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true}, {"type": "ZovPlaceColliderPart"}],
        "children": [)" + lying + "]}]}";
}

}  // namespace props_testing
