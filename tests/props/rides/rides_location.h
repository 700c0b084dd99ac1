#pragma once
// A shipped location opened in the play scene through the real App loop, with world taps, a
// tween trace of the props under test and the sounds they start.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "framework/audio/audio_system.h"
#include "framework/audio/c_sound.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/core/file_system.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/data/project_settings.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "tests/support/game_clocks.h"
#include "tests/support/play_location.h"
#include "tests/support/test_app.h"
#include "tween/chain/c_tween_chainer.h"

namespace rides_testing {

constexpr float kDt = 1.0f / 60.0f;

class RidesLocationTest : public testing_support::AppTest {
protected:
    void TearDown() override { platform::FileSystem::SetPersistentDataPath(""); }

    void Open(const std::string& location) {
        platform::FileSystem::SetPersistentDataPath(data.path());
        ASSERT_TRUE(platform::ProjectSettings::Load());
        app.scenes().SetBuildList(platform::ProjectSettings::buildScenes());
        platform::Screen::SetResolution(1280, 720);
        platform::Renderer::Of(app);
        ASSERT_TRUE(testing_support::OpenLocation(app, location));
        Run(30);
        game = testing_support::PlayController(app);
        ASSERT_TRUE(game);
    }
    // Leaves for the map and comes back, so the location is saved and built again.
    void Revisit(const std::string& location) {
        game->Save();
        ASSERT_TRUE(testing_support::OpenLocation(app, location));
        Run(30);
        game = testing_support::PlayController(app);
        ASSERT_TRUE(game);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            app.Step(kDt);
            clocks.Advance(kDt);
            for (auto& watch : watches) watch();
        }
    }
    // Frames run until done() holds; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int frames = 1200) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Run(1);
        }
        return done();
    }
    platform::Node* Prop(const std::string& path) {
        for (platform::Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (n->name() == "PlayContent") return n->Find("GameplayGroup/" + path);
        return nullptr;
    }
    template <class T>
    T* Get(const std::string& path) {
        platform::Node* n = Prop(path);
        return n ? n->GetComponent<T>() : nullptr;
    }
    // A finger taps the world point under the node's centre (the play camera shows 10 units on
    // 720 pixels).
    void TapAt(platform::Node* node) {
        ASSERT_TRUE(node);
        const platform::Vector3 p = node->position();
        const platform::Vector2 px{640 + 72 * p.x, 360 + 72 * p.y};
        platform::Input::Of(app).PointerDown(0, px);
        Run(1);
        platform::Input::Of(app).PointerUp(0, px);
        Run(1);
    }
    // A finger held on the node's centre for that many frames, then lifted.
    void Hold(platform::Node* node, int frames) {
        ASSERT_TRUE(node);
        const platform::Vector3 p = node->position();
        const platform::Vector2 px{640 + 72 * p.x, 360 + 72 * p.y};
        platform::Input::Of(app).PointerDown(0, px);
        Run(frames);
        platform::Input::Of(app).PointerUp(0, px);
        Run(1);
    }
    // A node of that name anywhere in the scene, movable props included.
    platform::Node* Anywhere(const std::string& name) {
        for (platform::Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (platform::Node* found = n->FindDeep(name)) return found;
        return nullptr;
    }
    // A finger drags the node by its centre until the node itself is at the world point (it
    // trails the finger), and lets go there.
    void DragTo(platform::Node* node, float x, float y) {
        ASSERT_TRUE(node);
        auto screen = [](platform::Vector2 w) { return platform::Vector2{640 + 72 * w.x, 360 + 72 * w.y}; };
        auto at = [node] { return platform::Vector2{node->position().x, node->position().y}; };
        platform::Vector2 finger = at();
        auto moveTo = [&](platform::Vector2 target, int steps) {
            const platform::Vector2 start = finger;
            for (int i = 1; i <= steps; ++i) {
                finger = start + (target - start) * (i / float(steps));
                platform::Input::Of(app).PointerMove(0, screen(finger));
                Run(1);
            }
        };
        platform::Input::Of(app).PointerDown(0, screen(finger));
        Run(1);
        const platform::Vector2 to{x, y};
        moveTo(to, 20);
        Run(20);
        moveTo(to - (at() - finger), 5);
        Run(20);
        platform::Input::Of(app).PointerUp(0, screen(finger));
        Run(40);
    }
    // Records "<label>+<id>" each time a tween id of the chainer starts playing.
    void Trace(const std::string& label, const std::function<CTweenChainer*()>& chainer) {
        auto playingNow = [chainer] {
            std::set<std::string> now;
            if (CTweenChainer* c = chainer())
                for (const auto& t : c->tweens())
                    if (t && t->IsPlaying()) now.insert(std::string(t->TweenId()));
            return now;
        };
        // Ids already playing are not news; starts within one frame come in id order.
        auto playing = std::make_shared<std::set<std::string>>(playingNow());
        watches.push_back([this, label, playingNow, playing] {
            const std::set<std::string> now = playingNow();
            for (const std::string& id : now)
                if (!playing->count(id)) trace.push_back(label + "+" + id);
            *playing = now;
        });
    }
    // Sources playing or waiting with that clip, unpositioned or positioned.
    int Sounding(const std::string& clip) const {
        SfxManager* sfx = Sfx();
        if (!sfx) return 0;
        int n = 0;
        auto count = [&](const std::vector<platform::Ref<CSound>>& list) {
            for (const auto& s : list)
                if (CSound* c = s.Get(); c && c->IsBusy() && c->GetAudioName() == clip) ++n;
        };
        count(sfx->sources());
        for (const auto& g : sfx->soundTransforms()) count(g.m_transformSources);
        return n;
    }
    SfxManager* Sfx() const {
        AudioSystem* audio = RuvoEngine::Instance() ? RuvoEngine::Instance()->GetSystem<AudioSystem>() : nullptr;
        return audio ? audio->GetManager<SfxManager>() : nullptr;
    }

    testing_support::TempDir data;
    testing_support::GameClocks clocks;
    ZovGameController* game = nullptr;
    std::vector<std::function<void()>> watches;
    std::vector<std::string> trace;
};

}  // namespace rides_testing
