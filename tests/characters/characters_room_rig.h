#pragma once
// Runs of the whole app in the room of the play scene on one data folder, each ended the way a
// quit ends it and required to log no warning or error. Every move is a touch injected into the
// real App loop.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "characters/panel/character_panel_ui.h"
#include "characters/panel/character_panel_ui_view_slot.h"
#include "characters/zov_character.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/core/app.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/core/log_capture.h"
#include "platform/data/project_settings.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "tests/support/makers_guard.h"
#include "tests/support/play_location.h"
#include "tests/support/test_app.h"

namespace characters_room {

class RoomRunsTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;
    // Where each start opens.
    std::string location = "ferlaroom1";

    void SetUp() override {
        platform::Log::SetEcho(false);
        platform::FileSystem::SetPersistentDataPath(data.path());
        testing_support::AcceptPrivacyNotice();
    }
    void TearDown() override {
        platform::FileSystem::SetPersistentDataPath("");
        platform::Log::SetEcho(true);
    }

    // One start of the app straight into the room, `play`, then a quit. `prepare` runs on the
    // loaded scene before its first frame, that is before its set-up.
    void Run(const std::function<void(platform::App&)>& play, const std::function<void()>& prepare = {}) {
        platform::LogCapture log;
        {
            platform::App app;
            platform::ProjectSettings::ResetToDefaults();
            platform::Resources::SetRoot(std::string(QLLBY_SOURCE_DIR) + "/resources");
            platform::ProjectSettings::Load();
            app.scenes().SetBuildList(platform::ProjectSettings::buildScenes());
            platform::Screen::SetResolution(app, 1280, 720);
            ASSERT_TRUE(testing_support::OpenLocation(app, location));
            if (prepare) prepare();
            Steps(app, 2);
            play(app);
            app.RaiseQuit();
            app.Step(kDt);
        }
        platform::Resources::UnloadAll();
        for (const platform::LogCapture::Line& line : log.lines()) {
            // The shipped engine has no ad or promotion systems; the app system says so at start.
            if (line.text.rfind("QllbyZovSystem: no ", 0) == 0) continue;
            EXPECT_TRUE(line.level != platform::LogLevel::Error && line.level != platform::LogLevel::Warning)
                << line.text;
        }
    }

    static void Steps(platform::App& app, int n) {
        for (int i = 0; i < n; ++i) app.Step(kDt);
    }
    static platform::Node* Find(const std::string& name) {
        for (auto& root : platform::App::Current()->scenes().activeScene()->roots())
            if (platform::Node* n = root->name() == name ? root.get() : root->FindDeep(name)) return n;
        return nullptr;
    }
    static int CountNamed(const std::string& name) {
        int count = 0;
        std::function<void(platform::Node*)> walk = [&](platform::Node* n) {
            if (n->name() == name) ++count;
            for (const platform::Ref<platform::Node>& c : n->children()) walk(c.Get());
        };
        for (auto& root : platform::App::Current()->scenes().activeScene()->roots()) walk(root.get());
        return count;
    }
    static ZovCharacter* Char(const std::string& id) {
        platform::Node* n = Find(id);
        return n ? n->GetComponent<ZovCharacter>() : nullptr;
    }
    static SfxManager* Sfx() { return RuvoEngine::Instance()->GetSystem<AudioSystem>()->GetManager<SfxManager>(); }

    // Screen pixels of a world point, through the scene's main camera.
    static platform::Vector2 Px(platform::Vector2 world) {
        const platform::Vector3 s = platform::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    static platform::Vector2 World(const platform::Node* n) { return {n->position().x, n->position().y}; }

    static void TapPx(platform::App& app, platform::Vector2 px) {
        platform::Input::Of(app).PointerDown(0, px);
        app.Step(kDt);
        platform::Input::Of(app).PointerUp(0, px);
        app.Step(kDt);
    }
    static void Tap(platform::App& app, platform::Vector2 world) { TapPx(app, Px(world)); }

    // A finger pressed on `node` carries it so that the node comes to rest on `to` (a lifted
    // object floats above the finger, so the finger aims that much below), lifts there, and the
    // landing settles.
    // `grab` is where on the node the finger presses, from its centre.
    static void Carry(platform::App& app, platform::Node* node, platform::Vector2 to, int settle = 40,
                      platform::Vector2 grab = {0, 0}) {
        platform::Input& in = platform::Input::Of(app);
        platform::Vector2 finger = World(node) + grab;
        in.PointerDown(0, Px(finger));
        app.Step(kDt);
        auto moveTo = [&](platform::Vector2 target, int steps) {
            const platform::Vector2 start = finger;
            for (int i = 1; i <= steps; ++i) {
                finger = start + (target - start) * (i / float(steps));
                in.PointerMove(0, Px(finger));
                app.Step(kDt);
            }
        };
        moveTo(to, 20);
        Steps(app, 20);
        moveTo(to - (World(node) - finger), 5);
        Steps(app, 20);
        in.PointerUp(0, Px(finger));
        Steps(app, settle);
    }

    // The side panel, played by finger.
    static CharacterPanelUI* Panel() { return Find("CharPanel")->GetComponent<CharacterPanelUI>(); }
    static ZovGameController* Game() { return Find("PlayController")->GetComponent<ZovGameController>(); }

    // The slot holding the character, or null.
    static CharacterPanelUIViewSlot* SlotOf(const ZovCharacter* c) {
        platform::Node* parent = c->node()->parent();
        auto* slot = parent ? parent->GetComponent<CharacterPanelUIViewSlot>() : nullptr;
        return slot && slot->Character() == c ? slot : nullptr;
    }

    // The open button sits on the right edge, half-way up; the panel slides in over it.
    static void OpenPanel(platform::App& app) {
        const auto corners = Find("CharPanelOpen")->GetComponent<platform::RectTransform>()->GetWorldCorners();
        TapPx(app, platform::RectTransformUtility::WorldToScreenPoint(Panel()->UICamera(), (corners[0] + corners[2]) * 0.5f));
        Steps(app, 20);
        ASSERT_TRUE(Panel()->IsShow);
        ASSERT_FALSE(Panel()->IsSliding());
    }

    // A world point over the open panel, well below its close button.
    static platform::Vector2 OverPanel() {
        const auto corners = Find("CharPanel")->GetComponent<platform::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, corners[0].y + (corners[2].y - corners[0].y) * 0.3f};
    }

    // A press on the character's slot, a leftward pull out of the panel, and on into the room to
    // `to`, where the finger lets go.
    static void PullOut(platform::App& app, ZovCharacter* c, platform::Vector2 to) {
        ASSERT_TRUE(SlotOf(c));
        platform::Input& in = platform::Input::Of(app);
        const platform::Vector2 start = World(SlotOf(c)->node());
        in.PointerDown(0, Px(start));
        app.Step(kDt);
        for (int i = 1; i <= 30; ++i) {
            in.PointerMove(0, Px(start + (to - start) * (i / 30.0f)));
            app.Step(kDt);
        }
        Steps(app, 20);
        in.PointerUp(0, Px(to));
        Steps(app, 60);
    }

    game_scene::MakersGuard m_makersGuard;
    testing_support::TempDir data;
};

}  // namespace characters_room
